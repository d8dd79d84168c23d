#pragma once

#include <memory>
#include <string>

#include "shell/AIBaseViewController.h"
#include "ui/ImageView.h"
#include "ui/WebView.h"
#include "ui/WebViewDelegate.h"

// A help text, given as HTML, in a web view inside a framed box that shrinks to a short text.
// Made from its interface file, given its text, wrapped in a base navigation controller and
// presented modally; plain "http" links go to the browser.
class AIHelpViewController : public AIBaseViewController, public ui::WebViewDelegate {
public:
    static constexpr const char* kInterfaceName = "AIHelpViewController";
    static constexpr const char* kPagePrefix =
        "<html><body style='background-color: transparent; font-size: 14px; color: #333333;'><div id='page'>"
        "<font face='Arial'>";
    static constexpr const char* kPageSuffix = "</font></div></body></html>";

    AIHelpViewController() : AIBaseViewController(kInterfaceName) {}
    ~AIHelpViewController() override;

    std::string className() const override { return "AIHelpViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    // Keeps the text wrapped in the page template.
    void setHTMLString(const std::string& text);
    const std::string& HTMLString() const { return HTMLString_; }
    const std::shared_ptr<ui::WebView>& helpWebView() const { return helpWebView_; }
    const std::shared_ptr<ui::ImageView>& textBoxBackgroundImageView() const { return textBoxBackgroundImageView_; }

    void viewDidLoad() override;
    void didPressCloseButton(ui::InterfaceObject& sender) override;
    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }

    void webViewDidFinishLoad(ui::WebView& webView) override;
    bool webViewShouldStartLoadWithRequestNavigationType(ui::WebView& webView, const net::URLRequest& request,
                                                         ui::WebViewNavigationType type) override;

    // Opens a plain "http" address in the browser; answers whether the request may load here.
    static bool loadsInside(const net::URLRequest& request);

private:
    std::string HTMLString_;
    std::shared_ptr<ui::WebView> helpWebView_;
    std::shared_ptr<ui::ImageView> textBoxBackgroundImageView_;
};
