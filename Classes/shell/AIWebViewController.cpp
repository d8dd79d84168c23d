/*
 * Shows one web address and decides for each request whether it loads in the page, is handed on,
 * or closes the applet. viewDidLoad() connects the web view and loads the stored address; after
 * that the web view's callbacks drive the spinner, the network indicator and the page's
 * visibility. Back and forward are enabled from the web view's history, at once when a load
 * finishes and through a single delayed timer after a button press or an accepted request.
 */
#include "shell/AIWebViewController.h"

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "net/URLError.h"
#include "shell/BizSettings.h"
#include "shell/ShellOutsideLinks.h"
#include "shell/ShellWebHosts.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"

AIWebViewController::AIWebViewController() : AIAppletBaseViewController("AIWebViewController") {}

AIWebViewController::~AIWebViewController() {
    if (buttonStateTimer_) buttonStateTimer_->cancel();
    // The indicator belongs to the whole application, so a controller destroyed during a load
    // would otherwise leave it on.
    ui::Application::shared().setNetworkActivityIndicatorVisible(false);
}

void AIWebViewController::bindInterface(ui::InterfaceBindings& b) {
    AIAppletBaseViewController::bindInterface(b);
    b.outlet("webView", webView_);
    b.outlet("errorMessageLabel", errorMessageLabel_);
    b.outlet("backButton", backButton_);
    b.outlet("forwardButton", forwardButton_);
    b.outlet("refreshButton", refreshButton_);
    b.outlet("stopButton", stopButton_);
    b.outlet("activityIndicator", activityIndicator_);
    b.action("navigationButtonPressed", *this, &AIWebViewController::navigationButtonPressed);
    b.action("refreshButtonPressed", *this, &AIWebViewController::refreshButtonPressed);
    b.action("stopButtonPressed", *this, &AIWebViewController::stopButtonPressed);
}

void AIWebViewController::viewDidLoad() {
    AIAppletBaseViewController::viewDidLoad();
    // A tagged view of another type gives null, and the controller then runs without a page.
    if (!webView_) webView_ = std::dynamic_pointer_cast<ui::WebView>(view()->viewWithTag(kWebViewTag));
    setNavigationIdent(std::string(kNavigationIdent));
    if (errorMessageLabel_)
        errorMessageLabel_->setText(RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey("WebViewErrorMessageKey", ""));
    // The delegate is set before the first load starts, so that the first request is checked and
    // its start is reported.
    if (webView_) webView_->setDelegate(std::dynamic_pointer_cast<ui::WebViewDelegate>(sharedController()));
    updateNavigationButtonState();
    startLoadingURL(stringURL_);
    if (auto navigation = navigationController(); navigation && navigation->navigationBar()) {
        if (auto item = navigation->navigationBar()->topItem()) {
            item->setLeftBarButtonItem(closeBarButtonItem());
            item->setTitleView(titleLabelWithText(title()));
        }
    }
    // A hide asked for before the view loaded was only recorded, because the buttons and the web
    // view were still null. It is applied here.
    if (isHidingNavControllers_) setNavigationButtonsHidden(true);
}

void AIWebViewController::viewWillAppear(bool animated) {
    if (webView_) webView_->setScalesPageToFit(true);
    AIAppletBaseViewController::viewWillAppear(animated);
}

void AIWebViewController::viewDidDisappear(bool animated) {
    if (animated && webView_) {
        // The delegate is cleared first, so stopping the load cannot call back into this
        // controller. A disappearance without animation leaves the web view in place and loading.
        webView_->setDelegate({});
        webView_->stopLoading();
        webView_->removeFromSuperview();
    }
    AIAppletBaseViewController::viewDidDisappear(animated);
}

void AIWebViewController::startLoadingURL(const std::string& address) {
    if (!webView_) return;
    // An address that cannot be loaded takes the same path as a failed load, so the spinner is
    // handled in one place.
    if (!ShellWebHosts::loadAddress(*webView_, address))
        webViewDidFailLoadWithError(*webView_, ShellWebHosts::notAnAddressError());
}

void AIWebViewController::setNavigationButtonsHidden(bool hidden) {
    isHidingNavControllers_ = hidden;
    applyNavigationButtonsHidden();
}

void AIWebViewController::applyNavigationButtonsHidden() {
    for (const auto& button : {backButton_, forwardButton_, refreshButton_, stopButton_})
        if (button) button->setHidden(isHidingNavControllers_);
    // The page takes the buttons' place once, however often this runs.
    if (!webView_ || isHidingNavControllers_ == buttonsHiddenApplied_) return;
    gfx::Rect frame = webView_->frame();
    // A page 356 high becomes 416 when the buttons go and 356 again when they return.
    frame.size.height += isHidingNavControllers_ ? kNavigationButtonsHeight : -kNavigationButtonsHeight;
    webView_->setFrame(frame);
    buttonsHiddenApplied_ = isHidingNavControllers_;
}

void AIWebViewController::scheduleButtonStateUpdate() {
    // Replacing the pending timer makes a burst of calls end in one update, counted from the last
    // call. The delay is there because goBack() or an accepted request only begins a load, so the
    // history may not have changed yet.
    if (buttonStateTimer_) buttonStateTimer_->cancel();
    // The weak pointer lets the controller be destroyed while the timer is pending; the callback
    // then does nothing.
    std::weak_ptr<ui::ViewController> weak = sharedController();
    buttonStateTimer_ = core::dispatchMainAfter(kButtonStateDelay, [weak] {
        if (auto self = std::dynamic_pointer_cast<AIWebViewController>(weak.lock())) self->updateNavigationButtonState();
    });
}

void AIWebViewController::navigationButtonPressed(ui::InterfaceObject& sender) {
    if (webView_) {
        // One action serves both buttons, and any sender other than the back button goes forward.
        if (&sender == backButton_.get()) webView_->goBack();
        else webView_->goForward();
    }
    scheduleButtonStateUpdate();
}

void AIWebViewController::refreshButtonPressed(ui::InterfaceObject&) {
    if (webView_) webView_->reload();
    ui::Application::shared().setNetworkActivityIndicatorVisible(false);
}

void AIWebViewController::stopButtonPressed(ui::InterfaceObject&) {
    if (!webView_) return;
    webView_->stopLoading();
    // A stopped load reports a cancelled error, which webViewDidFailLoadWithError() ignores, so
    // the finish handler is called by hand to take the spinner down.
    webViewDidFinishLoad(*webView_);
}

void AIWebViewController::updateNavigationButtonState() {
    if (!webView_) return;
    if (backButton_) backButton_->setEnabled(webView_->canGoBack());
    if (forwardButton_) forwardButton_->setEnabled(webView_->canGoForward());
}

// The spinner goes into the controller's own navigation item when there is a navigation
// controller, otherwise into the top item of the applet's bar. With neither, only the network
// indicator changes.
void AIWebViewController::showLoadingSpinner(bool show) {
    std::shared_ptr<ui::NavigationItem> item;
    if (navigationController()) item = navigationItem();
    else if (appletNavigationBar()) item = appletNavigationBar()->topItem();
    // The qualified name is needed because this function hides the base's two-argument one.
    if (item) AIBaseViewController::showLoadingSpinner(show, *item);
    ui::Application::shared().setNetworkActivityIndicatorVisible(show);
}

// A presented controller dismisses itself; otherwise the delegate has to pop it, and without a
// delegate nothing happens.
void AIWebViewController::popViewController() {
    if (presentingViewController()) {
        dismissModalViewControllerAnimated(true);
        return;
    }
    if (auto d = delegate()) d->popViewController();
}

bool AIWebViewController::webViewShouldStartLoadWithRequestNavigationType(ui::WebView&, const net::URLRequest& request,
                                                                         ui::WebViewNavigationType) {
    if (!request.url()) return false;
    const std::string& address = request.url()->absoluteString();
    // A prefix test, since the search may match only at position 0. It comes before the host test,
    // which would either load the address or hand it on, but not close the applet.
    if (address.rfind(ShellWebHosts::kontolukeFrontPageURL(), 0) == 0) {
        closeApplet();
        return false;
    }
    // Inside the page only https to the three hosts; the rest leaves it by its scheme.
    const std::vector<std::string> inside = {BizSettings::stringForKey("FacebookTouchHost"),
                                             BizSettings::stringForKey("TwitterMobileHost"),
                                             ShellWebHosts::mobileBankHost()};
    // The answer of handOn() becomes the verdict for the web view. These requests leave the login
    // flag and the button timer alone.
    if (!ShellWebHosts::isSecureOnHost(*request.url(), inside)) return ShellOutsideLinks::handOn(*request.url());
    // A request to the login host sets the flag and goes ahead. The next inside request is
    // refused, and the stored address is loaded instead. The flag is cleared before that load,
    // because its request comes through here too and would be turned back again.
    if (isLoggingInToFacebook_) {
        isLoggingInToFacebook_ = false;
        startLoadingURL(stringURL_);
        return false;
    }
    if (address.find(BizSettings::stringForKey("FacebookLoginHost")) != std::string::npos) isLoggingInToFacebook_ = true;
    scheduleButtonStateUpdate();
    return true;
}

void AIWebViewController::webViewDidStartLoad(ui::WebView& webView) {
    // A failed load may have hidden the page; a new start brings it back.
    webView.setHidden(false);
    showLoadingSpinner(true);
}

void AIWebViewController::webViewDidFinishLoad(ui::WebView&) {
    if (stopButton_) stopButton_->setEnabled(true);
    showLoadingSpinner(false);
    updateNavigationButtonState();
}

void AIWebViewController::webViewDidFailLoadWithError(ui::WebView& webView, const core::Error& error) {
    // A load cut short (Stop, or a link tapped while a page loads) is not a failure: the page stays.
    if (error.domain() == net::URLError::kDomain && error.code() == net::URLError::Cancelled) return;
    showLoadingSpinner(false);
    // The page stays visible for a no-content answer, which brings nothing to replace it. After
    // other failures it stays hidden until the next load starts.
    if (error.code() != kNoContentErrorCode) webView.setHidden(true);
}
