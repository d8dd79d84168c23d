#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "articles/YoutubeItem.h"
#include "ui/WebView.h"
#include "ui/ViewController.h"

// A second video screen, with a plug-in player that starts by itself each time the screen has
// appeared. Nothing in the app opens it.
class YoutubeVideoViewController : public ui::ViewController {
public:
    static constexpr double kPlayerWidth = 320;
    static constexpr double kPlayerHeight = 416;
    static constexpr double kBackButtonWidth = 45;
    static constexpr double kBackButtonHeight = 30;

    std::string className() const override { return "YoutubeVideoViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidUnload() override;
    void popViewController();

    // The plug-in page of the item's player address.
    static std::string playerPage(const YoutubeItem& item);

    std::shared_ptr<YoutubeItem> item() const;
    void setItem(std::shared_ptr<YoutubeItem> item);
    const std::shared_ptr<ui::WebView>& videoWebView() const { return videoWebView_; }
    void setVideoWebView(std::shared_ptr<ui::WebView> webView) { videoWebView_ = std::move(webView); }

private:
    mutable std::mutex itemLock_;
    std::shared_ptr<YoutubeItem> item_;
    std::shared_ptr<ui::WebView> videoWebView_;
};
