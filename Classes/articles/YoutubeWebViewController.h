#pragma once

#include <memory>
#include <string>

#include "articles/YoutubeItem.h"
#include "shell/AIBaseViewController.h"
#include "ui/Button.h"
#include "ui/WebView.h"
#include "ui/WebViewDelegate.h"

// Plays one video of the video list in a small embedded player page. The one screen that
// turns with the device.
class YoutubeWebViewController : public AIBaseViewController, public ui::WebViewDelegate {
public:
    // Below this system version the player is started as soon as its page has loaded.
    static constexpr double kAutoplayBelowVersion = 6.0;

    explicit YoutubeWebViewController(std::shared_ptr<YoutubeItem> item) : item_(std::move(item)) {}
    ~YoutubeWebViewController() override;

    std::string className() const override { return "YoutubeWebViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    void viewDidLoad() override;
    void webViewDidFinishLoad(ui::WebView& webView) override;
    bool shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation) const override { return true; }

    // The first view of the tree, itself first and then depth first, whose class is exactly
    // the button class (a subclass does not count); none when there is no such view.
    static std::shared_ptr<ui::Button> findTheButton(const std::shared_ptr<ui::View>& view);

    const std::shared_ptr<YoutubeItem>& item() const { return item_; }
    const std::shared_ptr<ui::WebView>& theWebView() const { return theWebView_; }
    void setTheWebView(std::shared_ptr<ui::WebView> webView) { theWebView_ = std::move(webView); }

private:
    std::shared_ptr<YoutubeItem> item_;
    std::shared_ptr<ui::WebView> theWebView_;
};
