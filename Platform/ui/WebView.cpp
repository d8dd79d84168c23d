/*
 * Runs a web view's loads, one at a time, and keeps its history. The load calls, reload, back,
 * forward and link taps build a page and go through start, which asks the delegate, cancels the
 * current load and then picks a source: given bytes, a bundle file, the engine itself or a URL
 * connection. A load ends in complete, fail or cancelCurrent, which take loadEnd_ out before
 * calling it, so the delegate hears one end. The load_ number marks queued work and loader reports
 * of a replaced load as outdated, and the history changes only in complete.
 */
#include "ui/WebView.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Bundle.h"
#include "core/RunLoop.h"
#include "net/ConnectToSettings.h"
#include "net/URLError.h"
#include "net/URLProtocolRegistry.h"
#include "ui/InterfaceValues.h"
#include "ui/TextWebEngine.h"
#include "ui/WebDocumentView.h"
#include "ui/WebViewLoader.h"

namespace ui {

namespace {
// The file-not-found code of the URL error domain.
constexpr long kFileDoesNotExist = -1100;

// Only the app's own pages are read from disk: files inside the main bundle. The path is
// taken as written, with "." and ".." worked out.
bool isBundleFile(const core::URL& url) {
    namespace fs = std::filesystem;
    auto bundle = core::Bundle::main();
    if (!bundle) return false;
    fs::path root = fs::absolute(bundle->bundlePath()).lexically_normal();
    if (!root.has_filename()) root = root.parent_path();
    const fs::path file = fs::path(url.fileSystemPath()).lexically_normal();
    if (!file.is_absolute()) return false;
    // With the root /Apps/Demo.app, the file /Apps/Demo.app/web/../index.html becomes "index.html"
    // and passes, while /Apps/Demo.app/../other.html becomes "../other.html" and is refused. The
    // root itself gives ".", which is no file.
    const fs::path inside = file.lexically_relative(root);
    return !inside.empty() && *inside.begin() != ".." && inside != ".";
}

// Whether the app's connection mapping sends this plain http address's connections elsewhere.
// The engine reaches mapped https hosts itself, through a proxy that follows the mapping.
bool isMappedPlainHTTP(const core::URL& url) {
    if (url.scheme() != "http") return false;
    return net::ConnectToSettings::maps({url.host(), std::to_string(url.port().value_or(80))});
}

// The extension is compared as written, in lower case; a path with no dot or an unknown extension
// counts as HTML.
std::string mimeTypeForPath(const std::string& path) {
    auto dot = path.rfind('.');
    std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
    if (ext == "txt") return "text/plain";
    if (ext == "xml" || ext == "xhtml") return "application/xhtml+xml";
    return "text/html";
}
WebView::EngineFactory& engineFactory() {
    static WebView::EngineFactory factory;
    return factory;
}

// Runs once per view, in its constructor, so a factory set later affects only views made after it.
// No factory, or one that returns null, gives the text engine.
std::unique_ptr<WebEngine> makeEngine() {
    if (auto& factory = engineFactory())
        if (auto engine = factory()) return engine;
    return std::make_unique<TextWebEngine>();
}
}  // namespace

void WebView::setEngineFactory(EngineFactory factory) { engineFactory() = std::move(factory); }

WebView::WebView() : WebView(gfx::Rect(0, 0, 320, 460)) {}

// The scroll view is made here but attached in the first layoutSubviews: the document view needs a
// weak pointer to this view, and no shared pointer owns it while the constructor runs.
WebView::WebView(const gfx::Rect& frame)
    : View(frame), engine_(makeEngine()), scrollView_(std::make_shared<ScrollView>(bounds())) {
    setBackgroundColor(gfx::Color::white());
    scrollView_->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    scrollView_->setAlwaysBounceVertical(true);
}

WebView::~WebView() {
    if (connection_) connection_->cancel();
    // A view that goes away mid-load tells its delegate nothing more.
    loadEnd_.drop();
}

std::shared_ptr<WebView> WebView::self() { return std::static_pointer_cast<WebView>(sharedView()); }

// A null engine leaves the current one in place. Resetting laidOutWidth_ makes the next layout
// measure with the new engine even at an unchanged width.
void WebView::setEngine(std::unique_ptr<WebEngine> engine) {
    if (!engine) return;
    engine_ = std::move(engine);
    laidOutWidth_ = -1;
    setNeedsLayout();
}

void WebView::loadRequest(const net::URLRequest& request) {
    start(Page{request, std::nullopt, {}, {}}, WebViewNavigationType::Other, HistoryStep::Push, 0);
}

void WebView::loadHTMLString(const std::string& html, const std::optional<core::URL>& baseURL) {
    net::URLRequest request(baseURL.value_or(*core::URL::parse("about:blank")));
    start(Page{request, html, "text/html", "UTF-8"}, WebViewNavigationType::Other, HistoryStep::Push, 0);
}

void WebView::loadData(const core::Data& data, const std::string& mimeType, const std::string& encoding,
                       const std::optional<core::URL>& baseURL) {
    net::URLRequest request(baseURL.value_or(*core::URL::parse("about:blank")));
    start(Page{request, std::string(data.begin(), data.end()), mimeType, encoding}, WebViewNavigationType::Other,
          HistoryStep::Push, 0);
}

// Reloads the history entry being shown, so after a failed navigation it is the last finished page
// that comes back. The bare request is used only while no load has finished yet.
void WebView::reload() {
    if (!history_.empty()) start(history_[index_], WebViewNavigationType::Reload, HistoryStep::Stay, index_);
    else if (request_) start(Page{*request_, std::nullopt, {}, {}}, WebViewNavigationType::Reload, HistoryStep::Stay, 0);
}

// Only the target index is passed along; index_ moves in complete, so a refused, failed or
// cancelled step back leaves the position as it was.
void WebView::goBack() {
    if (canGoBack()) start(history_[index_ - 1], WebViewNavigationType::BackForward, HistoryStep::Move, index_ - 1);
}

void WebView::goForward() {
    if (canGoForward()) start(history_[index_ + 1], WebViewNavigationType::BackForward, HistoryStep::Move, index_ + 1);
}

void WebView::followLink(const core::URL& url) {
    start(Page{net::URLRequest(url), std::nullopt, {}, {}}, WebViewNavigationType::LinkClicked, HistoryStep::Push, 0);
}

void WebView::stopLoading() { cancelCurrent(); }

void WebView::cancelCurrent() {
    if (!isLoading()) return;
    auto keep = self();
    if (connection_) connection_->cancel();
    connection_.reset();
    // A navigation of the page replacing this load goes on in the engine.
    if (engine_->loadsPages() && !engineNavigating_) engine_->stopLoading();
    // The end is moved out and the number raised before the delegate is called, because the
    // delegate may start a new load from inside that call. The new load then installs its own
    // loadEnd_, which this function no longer touches.
    LoadEnd end = std::move(loadEnd_);
    ++load_;
    std::string url = request_ && request_->url() ? request_->url()->absoluteString() : std::string();
    end(net::URLError::make(net::URLError::Cancelled, url));
}

// Returns false when the load did not begin: the delegate refused it, or began another while
// hearing of the cancel. Returning true does not promise that this load is still the current one.
bool WebView::start(const Page& page, WebViewNavigationType type, HistoryStep step, std::size_t target) {
    auto keep = self();
    engine_->setClient(keep);
    engine_->setDrawsBackground(isOpaque());
    // The delegate is asked before the running load is cancelled, so a refusal lets that load go
    // on.
    if (auto delegate = delegate_.lock();
        delegate && !delegate->webViewShouldStartLoadWithRequestNavigationType(*this, page.request, type))
        return false;
    cancelCurrent();
    // A delegate that started a load of its own on hearing of the cancel keeps that one.
    if (isLoading()) return false;
    std::uint64_t load = ++load_;
    // The callback holds a plain this, which is why the destructor drops loadEnd_ instead of
    // letting it run.
    loadEnd_ = LoadEnd([this](const std::optional<core::Error>& error) { tellDelegateEnd(error); });
    request_ = page.request;
    pending_ = page;
    step_ = step;
    target_ = target;
    if (auto delegate = delegate_.lock()) delegate->webViewDidStartLoad(*this);
    // If this load is number 5 and the delegate calls stopLoading here, load_ becomes 6; going on
    // would fetch a page nobody waits for.
    if (load != load_) return true;  // the delegate started or stopped another load
    std::weak_ptr<WebView> weak = keep;
    // Queues the outcome for the main loop and checks again when it runs: the view must still
    // exist, be loading and have the same load number. A load stopped or replaced in between
    // therefore drops its queued step.
    auto later = [weak, load](std::function<void(WebView&)> next) {
        core::dispatchMain([weak, load, next = std::move(next)] {
            auto view = weak.lock();
            if (view && view->isLoading() && view->load_ == load) next(*view);
        });
    };
    const auto& url = page.request.url();
    if (page.html) {
        std::optional<core::URL> base;
        // The about:blank request that stands in for a missing base URL is not passed on as a base
        // for relative links.
        if (url && url->scheme() != "about") base = url;
        later([html = *page.html, mime = page.mimeType, encoding = page.encoding, base](WebView& v) {
            v.finish(html, mime, encoding, base);
        });
        return true;
    }
    if (!url) {
        later([](WebView& v) { v.fail(net::URLError::make(net::URLError::BadURL)); });
        return true;
    }
    if (url->scheme() == "about") {
        later([](WebView& v) { v.finish({}, "text/html", {}, std::nullopt); });
        return true;
    }
    if (url->isFileURL()) {
        // Checked before engineTakes, so the bundle rule holds for engines that read files
        // themselves as well as for the reading below.
        if (!isBundleFile(*url)) {
            later([u = *url](WebView& v) {
                v.fail(net::URLError::make(net::URLError::UnsupportedURL, u.absoluteString(),
                                           "only the app's own pages are read from files"));
            });
            return true;
        }
        if (engineTakes(page.request)) return true;
        later([u = *url](WebView& v) {
            std::ifstream file(u.fileSystemPath(), std::ios::binary);
            if (!file) {
                v.fail(core::Error::make(net::URLError::kDomain, kFileDoesNotExist, "The requested file does not exist.",
                                         {{net::URLError::kFailingURLKey, u.absoluteString()}}));
                return;
            }
            std::ostringstream bytes;
            bytes << file.rdbuf();
            v.finish(bytes.str(), mimeTypeForPath(u.path()), {}, u);
        });
        return true;
    }
    // Registered protocol handlers get the request before any network loading.
    const bool handled = net::URLProtocolRegistry::handlerFor(page.request) != nullptr;
    if (!handled && engineTakes(page.request)) return true;
    if (!handled && engineNavigating_ && page.request.method() != net::HTTPMethod::Get) {
        // The engine keeps the fields of the page's form: the app's loading cannot send them.
        later([u = *url](WebView& v) {
            v.fail(net::URLError::make(net::URLError::UnsupportedURL, u.absoluteString(),
                                       "a form cannot be sent to a host the app maps elsewhere"));
        });
        return true;
    }
    // The loader gets a weak view and the load number, and hands the number back with its reports
    // so that late ones can be told apart.
    connection_ = net::URLConnection::start(page.request, std::make_shared<WebViewLoader>(weak, load));
    return true;
}

bool WebView::engineTakes(const net::URLRequest& request) {
    if (!engine_->loadsPages()) return false;
    // For plain http the engine does not follow the app's connection mapping: such pages come
    // through the app's own loading and the engine shows what arrives.
    if (request.url() && isMappedPlainHTTP(*request.url())) return false;
    // During a navigation the page asked for, the engine is waiting for an answer, so the choice
    // is only noted and engineWillNavigate returns it. Calling loadRequest here would start the
    // same page a second time.
    if (engineNavigating_) engineCarries_ = true;
    else engine_->loadRequest(request);
    return true;
}

void WebView::loaderDidFinish(std::uint64_t load, const std::string& bytes, const std::string& mimeType,
                              const std::string& encoding, const core::URL& url) {
    if (!isLoading() || load != load_) return;
    finish(bytes, mimeType, encoding, url);
}

void WebView::loaderDidFail(std::uint64_t load, const core::Error& error) {
    if (!isLoading() || load != load_) return;
    fail(error);
}

// False stops the redirect. The load is checked again after the delegate call, since the delegate
// may have stopped or replaced it even while allowing the redirect.
bool WebView::loaderWillRedirect(std::uint64_t load, const net::URLRequest& request) {
    if (!isLoading() || load != load_) return false;
    auto keep = self();
    if (auto delegate = delegate_.lock();
        delegate && !delegate->webViewShouldStartLoadWithRequestNavigationType(*this, request, WebViewNavigationType::Other)) {
        // The delegate may have started another load meanwhile; then that one goes on.
        if (isLoading() && load == load_) cancelCurrent();
        return false;
    }
    if (!isLoading() || load != load_) return false;
    // The pending page follows the redirect too, so the history entry made in complete holds the
    // final address and a reload goes straight there.
    request_ = request;
    pending_.request = request;
    return true;
}

void WebView::finish(const std::string& bytes, const std::string& mimeType, const std::string& encoding,
                     const std::optional<core::URL>& base) {
    connection_.reset();
    engine_->loadDocument(bytes, mimeType, encoding, base);
    // An engine that loads pages finishes the load when it has shown the document.
    if (!engine_->loadsPages()) complete();
}

void WebView::complete() {
    auto keep = self();
    LoadEnd end = std::move(loadEnd_);
    switch (step_) {
        case HistoryStep::Push:
            // A new page discards the entries ahead of the current one: with four entries and
            // index_ 1, the list shrinks to two, the page is added as the third and index_ becomes
            // 2.
            if (!history_.empty()) history_.resize(index_ + 1);
            history_.push_back(pending_);
            index_ = history_.size() - 1;
            break;
        case HistoryStep::Move: index_ = target_; break;
        case HistoryStep::Stay:
            if (history_.empty()) history_.push_back(pending_);
            break;
    }
    // A new document can have another height at the same width, so the cached width is dropped.
    // Layout runs before the end is reported, and the delegate finds the page already laid out.
    laidOutWidth_ = -1;
    scrollView_->setContentOffset({0, 0});
    setNeedsLayout();
    layoutIfNeeded();
    end(std::nullopt);
}

// The history and its index stay untouched, so back, forward and reload still work from the last
// finished page.
void WebView::fail(const core::Error& error) {
    auto keep = self();
    LoadEnd end = std::move(loadEnd_);
    connection_.reset();
    end(error);
}

void WebView::tellDelegateEnd(const std::optional<core::Error>& error) {
    auto delegate = delegate_.lock();
    if (!delegate) return;
    if (error) delegate->webViewDidFailLoadWithError(*this, *error);
    else delegate->webViewDidFinishLoad(*this);
}

WebEngineClient::Navigation WebView::engineWillNavigate(const net::URLRequest& request, WebViewNavigationType type,
                                                        bool mainFrame, bool redirect) {
    auto keep = self();
    // A redirect belongs to the load already running, so it is judged against the current number
    // and starts no new load or history entry.
    if (redirect) return loaderWillRedirect(load_, request) ? Navigation::EngineLoads : Navigation::Refuse;
    if (!mainFrame) {
        auto delegate = delegate_.lock();
        bool allowed = !delegate || delegate->webViewShouldStartFrameLoadWithRequestNavigationType(*this, request, type);
        return allowed ? Navigation::EngineLoads : Navigation::Refuse;
    }
    // These flags hold only during the start call. They keep cancelCurrent from stopping the
    // engine's own navigation and let engineTakes report through engineCarries_; if it stays
    // false, the view does the loading and the engine must not.
    engineNavigating_ = true;
    engineCarries_ = false;
    bool begun = start(Page{request, std::nullopt, {}, {}}, type, HistoryStep::Push, 0);
    bool carried = engineCarries_;
    engineNavigating_ = engineCarries_ = false;
    if (!begun) return Navigation::Refuse;
    return carried ? Navigation::EngineLoads : Navigation::ViewLoads;
}

// A report that arrives when nothing is loading, such as after stopLoading, is ignored and adds no
// history entry.
void WebView::engineDidFinishLoad() {
    if (isLoading()) complete();
}

void WebView::engineDidFailLoad(const core::Error& error) {
    if (isLoading()) fail(error);
}

void WebView::engineNeedsDisplay() {
    if (documentView_) documentView_->setNeedsDisplay();
}

// Pending layout is done first so that the script sees the page at its current width. The script
// may change the document, so the page is measured again in the next layout pass.
std::string WebView::stringByEvaluatingJavaScriptFromString(const std::string& script) {
    layoutIfNeeded();
    std::string answer = engine_->evaluateScript(script);
    laidOutWidth_ = -1;
    setNeedsLayout();
    return answer;
}

std::string WebView::displayedText() const { return engine_->documentText(); }

void WebView::layoutSubviews() {
    // True on the first layout only, as long as the scroll view stays attached. Until then
    // documentView_ is null, which engineNeedsDisplay allows for.
    if (scrollView_->superview().get() != this) {
        addSubview(scrollView_);
        documentView_ = std::make_shared<WebDocumentView>(self());
        scrollView_->addSubview(documentView_);
    }
    scrollView_->setFrame(bounds());
    if (engine_->loadsPages()) {
        // The page scrolls itself.
        engine_->setClient(self());
        engine_->setViewportSize(bounds().size);
        engine_->setDrawsBackground(isOpaque());
        scrollView_->setScrollEnabled(false);
        documentView_->setFrame(bounds());
        scrollView_->setContentSize(bounds().size);
        return;
    }
    double width = bounds().width();
    // Measuring is skipped while the width is unchanged; -1 matches no real width and so forces
    // it.
    if (laidOutWidth_ == width) return;
    laidOutWidth_ = width;
    gfx::Size size = engine_->layout(width);
    // In a view 460 high, a page 200 high gets a document view of 460, so it covers the whole
    // visible area, while the content size stays 200.
    documentView_->setFrame(gfx::Rect(0, 0, width, std::max(size.height, bounds().height())));
    documentView_->setNeedsDisplay();
    scrollView_->setContentSize({width, size.height});
}

// Handles the two properties of its own and leaves other names to View.
core::Result<void> WebView::setProperty(const std::string& name, const core::Value& value) {
    using V = InterfaceValues;
    if (name == "scalesPageToFit")
        return V::apply(V::boolean(value), name, [&](auto b) { setScalesPageToFit(b); });
    if (name == "bounces")
        return V::apply(V::boolean(value), name, [&](auto b) { scrollView_->setBounces(b); });
    return View::setProperty(name, value);
}

}  // namespace ui
