/*
 * Loads the calculator page and switches the screen between loading, page and error. viewDidLoad
 * starts the request with the page and the error text hidden; the web view's callbacks then show
 * the overlay, and either reveal the page or put the error text in its place. Both endings pass
 * through stopLoadingIndicators.
 */
#include "insurance-and-pension/YourPensionViewController.h"

#include "ZIRaradoroz/RMLocalizedString.h"
#include "shell/BizSettings.h"
#include "ui/Application.h"
#include "ui/NamedImages.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationController.h"

// The web view is shared and may outlive this controller, so it is left without a delegate to
// report to.
YourPensionViewController::~YourPensionViewController() {
    if (webView_) webView_->setDelegate({});
}

void YourPensionViewController::bindInterface(ui::InterfaceBindings& b) {
    AIAppletBaseViewController::bindInterface(b);
    b.outlet("webView", webView_);
    b.outlet("overLayView", overLayView_);
    b.outlet("activityIndicator", activityIndicator_);
    b.outlet("errorMessageLabel", errorMessageLabel_);
}

void YourPensionViewController::viewDidLoad() {
    AIAppletBaseViewController::viewDidLoad();
    prepareViewController();
    auto navigation = navigationController();
    if (navigation) navigation->setNavigationBarHidden(true, false);
    if (webView_) {
        // The delegate is set before the request starts, so that the first callback already has a
        // receiver.
        webView_->setDelegate(std::dynamic_pointer_cast<YourPensionViewController>(sharedController()));
        webView_->loadRequest(net::URLRequest::withURLString(BizSettings::stringForKey(kCalculatorURLSetting), kRequestTimeout));
        webView_->setHidden(true);
    }
    if (errorMessageLabel_) {
        errorMessageLabel_->setText(rmLocalizedString("WebViewErrorMessageKey"));
        gfx::Rect frame = errorMessageLabel_->frame();
        // Moves the label up by the bar's height: a label at y 200 with a bar 44 high ends at 156.
        if (const auto& bar = appletNavigationBar()) frame.origin.y -= bar->frame().height();
        errorMessageLabel_->setFrame(frame);
        errorMessageLabel_->setHidden(true);
    }
}

void YourPensionViewController::prepareViewController() {
    if (auto navigation = navigationController())
        navigation->navigationBar()->setBackgroundImage(ui::NamedImages::image("navigationbar.png"));
    setTitle(rmLocalizedString("MainMenuPensionKey"));
    navigationItem()->setTitleView(titleLabelWithText(rmLocalizedString("YourPensionTitleKey")));
}

void YourPensionViewController::viewDidUnload() {
    // Detach before the reset: afterwards the pointer is null and the destructor can no longer
    // reach the web view.
    if (webView_) webView_->setDelegate({});
    webView_.reset();
    overLayView_.reset();
    activityIndicator_.reset();
    errorMessageLabel_.reset();
    AIAppletBaseViewController::viewDidUnload();
}

void YourPensionViewController::didPressBackButton(ui::InterfaceObject&) {
    if (webView_) webView_->goBack();
}

void YourPensionViewController::didPressCloseButton(ui::InterfaceObject& sender) {
    // The local pointer keeps the receiver alive during the call. Closing is left to it; without a
    // receiver nothing happens.
    if (auto d = delegate()) d->closePension(sender);
}

void YourPensionViewController::webViewDidStartLoad(ui::WebView&) {
    ui::Application::shared().setNetworkActivityIndicatorVisible(true);
    if (activityIndicator_) activityIndicator_->startAnimating();
    if (overLayView_) overLayView_->setHidden(false);
}

void YourPensionViewController::webViewDidFinishLoad(ui::WebView&) {
    stopLoadingIndicators();
    if (webView_) webView_->setHidden(false);
}

void YourPensionViewController::webViewDidFailLoadWithError(ui::WebView& webView, const core::Error&) {
    stopLoadingIndicators();
    webView.setHidden(true);
    if (errorMessageLabel_) errorMessageLabel_->setHidden(false);
}

void YourPensionViewController::stopLoadingIndicators() {
    // This indicator belongs to the whole application, so a load that ends either way has to
    // switch it off.
    ui::Application::shared().setNetworkActivityIndicatorVisible(false);
    if (activityIndicator_) activityIndicator_->stopAnimating();
    if (overLayView_) overLayView_->setHidden(true);
}
