#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CompletionHandler.h"
#include "core/Value.h"
#include "net/URLConnection.h"
#include "ui/ScrollView.h"
#include "ui/WebEngine.h"
#include "ui/WebEngineClient.h"
#include "ui/WebViewDelegate.h"

namespace ui {

// Shows web pages: loads a request (custom schemes through the registered URL protocol
// handlers first, file addresses from disk), an HTML string or data with a base address; keeps
// a back and forward history; and shows the page through its engine inside a scroll view. A
// tapped link loads as a link click. Every load the delegate allows gets did start and then
// exactly one did finish or did fail, on later turns of the main loop. Each redirect of a load
// is put to the delegate as a new request (navigation type Other); a refused one ends the load
// with the cancelled code and the page shown stays. Files are read only from the app's bundle.
// With an engine that loads pages itself, the page's own navigations are put to the delegate
// the same way and become the view's loads.
class WebView : public View, public WebEngineClient {
public:
    using EngineFactory = std::function<std::unique_ptr<WebEngine>()>;
    // The engine new web views get; the text engine when none is set.
    static void setEngineFactory(EngineFactory factory);

    WebView();
    explicit WebView(const gfx::Rect& frame);
    ~WebView() override;

    std::string className() const override { return "WebView"; }

    std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<WebViewDelegate> delegate) { delegate_ = std::move(delegate); }
    // The factory's engine (or the text engine) unless replaced.
    WebEngine& engine() { return *engine_; }
    void setEngine(std::unique_ptr<WebEngine> engine);
    const std::shared_ptr<ScrollView>& scrollView() const { return scrollView_; }
    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool on) { scalesPageToFit_ = on; }

    void loadRequest(const net::URLRequest& request);
    void loadHTMLString(const std::string& html, const std::optional<core::URL>& baseURL);
    void loadData(const core::Data& data, const std::string& mimeType, const std::string& encoding,
                  const std::optional<core::URL>& baseURL);
    void reload();
    void stopLoading();
    void goBack();
    void goForward();
    bool canGoBack() const { return history_.size() > 1 && index_ > 0; }
    bool canGoForward() const { return index_ + 1 < history_.size(); }
    bool isLoading() const { return loadEnd_.isPending(); }
    // The request of the page shown, or of the one loading.
    const std::optional<net::URLRequest>& request() const { return request_; }

    // Runs a script in the page, as the engine answers it.
    std::string stringByEvaluatingJavaScriptFromString(const std::string& script);
    // What a tap on a link does.
    void followLink(const core::URL& url);

    std::string displayedText() const override;
    void layoutSubviews() override;
    core::Result<void> setProperty(const std::string& name, const core::Value& value) override;

    // From the loader.
    void loaderDidFinish(std::uint64_t load, const std::string& bytes, const std::string& mimeType,
                         const std::string& encoding, const core::URL& url);
    void loaderDidFail(std::uint64_t load, const core::Error& error);
    // False when the delegate refuses the redirect (the load has then ended).
    bool loaderWillRedirect(std::uint64_t load, const net::URLRequest& request);

    // From an engine that loads pages.
    Navigation engineWillNavigate(const net::URLRequest& request, WebViewNavigationType type, bool mainFrame,
                                  bool redirect) override;
    void engineDidFinishLoad() override;
    void engineDidFailLoad(const core::Error& error) override;
    void engineNeedsDisplay() override;

private:
    // How the current load ends: finished (no error) or failed.
    using LoadEnd = core::CompletionHandler<void(const std::optional<core::Error>&)>;
    enum class HistoryStep { Push, Stay, Move };
    struct Page {
        net::URLRequest request;
        std::optional<std::string> html;  // for pages loaded from a string
        std::string mimeType;
        std::string encoding;
    };

    // False when the delegate refused the load.
    bool start(const Page& page, WebViewNavigationType type, HistoryStep step, std::size_t target);
    // Hands a network or bundle load to an engine that loads pages; false for other engines.
    bool engineTakes(const net::URLRequest& request);
    void cancelCurrent();
    void finish(const std::string& bytes, const std::string& mimeType, const std::string& encoding,
                const std::optional<core::URL>& base);
    void complete();
    void fail(const core::Error& error);
    void tellDelegateEnd(const std::optional<core::Error>& error);
    std::shared_ptr<WebView> self();

    std::weak_ptr<WebViewDelegate> delegate_;
    std::unique_ptr<WebEngine> engine_;
    std::shared_ptr<ScrollView> scrollView_;
    std::shared_ptr<View> documentView_;
    bool scalesPageToFit_ = false;
    std::vector<Page> history_;
    std::size_t index_ = 0;
    std::optional<net::URLRequest> request_;
    LoadEnd loadEnd_;  // pending while a load is in progress
    std::uint64_t load_ = 0;
    Page pending_;
    HistoryStep step_ = HistoryStep::Push;
    std::size_t target_ = 0;
    std::shared_ptr<net::URLConnection> connection_;
    double laidOutWidth_ = -1;
    bool engineNavigating_ = false;  // a navigation of the page's own is being started
    bool engineCarries_ = false;     // ... and the engine goes on with it
};

}  // namespace ui
