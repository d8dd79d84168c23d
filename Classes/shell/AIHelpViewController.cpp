/*
 * Shows a help text as an HTML page in a web view, with a spinner while it loads, and opens http
 * links outside the screen. The text has to be set before the view loads, because it is handed to
 * the web view only then. When the page has finished, the spinner goes and the text box image is
 * fitted to it.
 */
#include "shell/AIHelpViewController.h"

#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/Format.h"
#include "shell/HelpTextBox.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"

AIHelpViewController::~AIHelpViewController() {
    if (helpWebView_) {
        // The web view is shared and may outlive this controller; clearing the delegate keeps it
        // from calling a destroyed object.
        helpWebView_->setDelegate({});
        helpWebView_->removeFromSuperview();
    }
}

void AIHelpViewController::bindInterface(ui::InterfaceBindings& bindings) {
    AIBaseViewController::bindInterface(bindings);
    bindings.outlet("helpWebView", helpWebView_);
    bindings.outlet("textBoxBackgroundImageView", textBoxBackgroundImageView_);
}

void AIHelpViewController::setHTMLString(const std::string& text) {
    // Keeps the whole page, not the bare text. A later call replaces the string but not a page
    // already loaded.
    HTMLString_ = core::format("%@%@%@", kPagePrefix, text, kPageSuffix);
}

void AIHelpViewController::viewDidLoad() {
    setNavigationIdent(std::string("HelpViewController"));
    // The screen is the root of its navigation controller: its item is the bar's top item.
    auto item = navigationItem();
    item->setLeftBarButtonItem(closeBarButtonItem());
    item->setTitleView(titleLabelWithText(rmLocalizedString("SettlementHelpTitleKey")));
    if (helpWebView_) {
        helpWebView_->setOpaque(false);
        helpWebView_->setBackgroundColor(gfx::Color::clear());
        helpWebView_->setDelegate(std::dynamic_pointer_cast<ui::WebViewDelegate>(sharedController()));
    }
    // The delegate and spinner come before the load, so that a quick finish can't be missed and
    // leave the spinner running.
    showLoadingSpinner(true, *item);
    if (helpWebView_) helpWebView_->loadHTMLString(HTMLString_, std::nullopt);
    AIBaseViewController::viewDidLoad();
    if (auto navigation = navigationController()) navigation->navigationBar()->setTranslucent(false);
}

void AIHelpViewController::didPressCloseButton(ui::InterfaceObject&) { dismissModalViewControllerAnimated(true); }

void AIHelpViewController::webViewDidFinishLoad(ui::WebView& webView) {
    showLoadingSpinner(false, *navigationItem());
    if (textBoxBackgroundImageView_) HelpTextBox::fit(webView, *textBoxBackgroundImageView_);
}

bool AIHelpViewController::loadsInside(const net::URLRequest& request) {
    const auto& url = request.url();
    // Requests without a URL or with another scheme stay in the web view, as the help page's own
    // load must.
    if (!url || url->scheme() != "http") return true;
    ui::Application::shared().openURL(*url);
    // False stops the web view from loading the link as well.
    return false;
}

bool AIHelpViewController::webViewShouldStartLoadWithRequestNavigationType(ui::WebView&, const net::URLRequest& request,
                                                                           ui::WebViewNavigationType) {
    return loadsInside(request);
}
