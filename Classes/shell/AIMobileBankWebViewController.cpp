/*
 * Drives one web view through a load: the request is judged first, then start, finish or failure
 * update the overlay and a watchdog timer. The first load begins in viewDidLoad, once the web view
 * has its delegate. A timeout, a web error and an unusable address all end in showErrorMessage
 * with didFailLoad_ set, and that flag is not cleared again for this controller. Closing goes
 * through the delegate, whether by the button or by reaching the front page. The pending BankID
 * hand-off is shared by all instances.
 */
#include "shell/AIMobileBankWebViewController.h"

#include <algorithm>
#include <utility>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "net/URLError.h"
#include "shell/BizSettings.h"
#include "shell/ShellOutsideLinks.h"
#include "shell/ShellLoadingOverlay.h"
#include "shell/ShellWebHosts.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"

namespace {

std::string localized(const std::string& key) {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key, "");
}

// The size test comes first because the subtraction would wrap around for a text shorter than the
// ending.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The part must not be empty: an empty one is found at once and erases nothing, so the loop would
// not end.
std::string removingAll(std::string text, const std::string& part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
    return text;
}

}  // namespace

AIMobileBankWebViewController::AIMobileBankWebViewController()
    : AIAppletBaseViewController("AIMobileBankWebViewController") {}

AIMobileBankWebViewController::AIMobileBankWebViewController(std::string interfaceName)
    : AIAppletBaseViewController(std::move(interfaceName)) {}

AIMobileBankWebViewController::~AIMobileBankWebViewController() {
    if (timeoutTimer_) timeoutTimer_->cancel();
}

void AIMobileBankWebViewController::bindInterface(ui::InterfaceBindings& b) {
    AIAppletBaseViewController::bindInterface(b);
    b.outlet("webView", webView_);
    b.outlet("errorMessageLabel", errorMessageLabel_);
    b.outlet("loadingOverlayView", loadingOverlayView_);
    b.outlet("loadingActivity", loadingActivity_);
    b.outlet("closeButton", closeButton_);
    b.action("didPressCloseButton", *this, &AIMobileBankWebViewController::didPressCloseButton);
}

void AIMobileBankWebViewController::viewDidLoad() {
    AIAppletBaseViewController::viewDidLoad();
    // Falls back to the view tagged 50 when the interface file bound no web view.
    if (!webView_) webView_ = std::dynamic_pointer_cast<ui::WebView>(view()->viewWithTag(kWebViewTag));
    setNavigationIdent(std::string(kNavigationIdent));
    if (errorMessageLabel_) errorMessageLabel_->setText(localized("WebViewErrorMessageKey"));
    if (webView_) webView_->setDelegate(std::dynamic_pointer_cast<ui::WebViewDelegate>(sharedController()));
    startLoadingURL(stringURL_);
    // Inside a navigation controller the applet's own bar goes, and the error label moves up by
    // its height: with a bar of 44, a label at y 200 ends at 156. The height has to be read before
    // the bar is removed.
    if (navigationController()) {
        if (auto bar = appletNavigationBar()) {
            if (errorMessageLabel_) {
                gfx::Rect frame = errorMessageLabel_->frame();
                frame.origin.y -= bar->frame().height();
                errorMessageLabel_->setFrame(frame);
            }
            bar->removeFromSuperview();
        }
    }
}

void AIMobileBankWebViewController::viewDidUnload() {
    webView_.reset();
    errorMessageLabel_.reset();
    loadingOverlayView_.reset();
    loadingActivity_.reset();
    AIAppletBaseViewController::viewDidUnload();
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
}

void AIMobileBankWebViewController::viewDidLayoutSubviews() {
    AIAppletBaseViewController::viewDidLayoutSubviews();
    // While a transition scales the view its frame is not its size; the size stays as it is.
    if (!view()->transform().isIdentity()) return;
    // Down to the bottom of the screen: the screen's whole height for a view at its top, less
    // the status bar for one laid out below it.
    gfx::Rect frame = view()->frame();
    // On a screen 568 high, a view at y 20 gets 548; one at y 0 or above the top edge gets the
    // full 568.
    double height = ui::Screen::main().bounds().height() - std::max(0.0, frame.y());
    if (height <= 0) return;
    frame.size.height = height;
    view()->setFrame(frame);
}

// An address that cannot be loaded takes the same path as a failed load, so the error state is the
// same for both.
void AIMobileBankWebViewController::startLoadingURL(const std::string& address) {
    if (!webView_) return;
    if (!ShellWebHosts::loadAddress(*webView_, address))
        webViewDidFailLoadWithError(*webView_, ShellWebHosts::notAnAddressError());
}

void AIMobileBankWebViewController::showLoadingSpinner(bool show) {
    ShellLoadingOverlay::show(*view(), loadingOverlayView_, loadingActivity_, closeButton_, show);
}

// Code 204 leaves the web view visible. A null error, as from the timeout, counts as 0 and hides
// it.
void AIMobileBankWebViewController::showErrorMessage(const core::Error* error) {
    showLoadingSpinner(false);
    long code = error ? error->code() : 0;
    if (code != kNoContentErrorCode && webView_) webView_->setHidden(true);
}

void AIMobileBankWebViewController::invalidateTimer() {
    if (timeoutTimer_) timeoutTimer_->cancel();
    timeoutTimer_.reset();
}

void AIMobileBankWebViewController::timedOut() {
    invalidateTimer();
    didFailLoad_ = true;
    showErrorMessage(nullptr);
}

// The delegate does the actual closing; if it is gone, nothing happens.
void AIMobileBankWebViewController::popMobileBank() {
    if (auto d = delegate()) d->popMobileBankViewController();
}

void AIMobileBankWebViewController::didPressCloseButton(ui::InterfaceObject&) { popMobileBank(); }

// Dropping the target keeps the link in this web view, where the request check can see the marker:
// a link ending in /help then ends in /helpOpenLinkInSafari. A second run changes nothing, as the
// targets are already gone.
std::string AIMobileBankWebViewController::openLinksInSafariScript() {
    return std::string("var links = document.getElementsByTagName('a');"
                       "for (var i = 0; i < links.length; i++) {"
                       " if (links[i].getAttribute('target') == '_blank') {"
                       "  links[i].removeAttribute('target');"
                       "  links[i].href = links[i].href + '") +
           kOpenLinkInSafariMarker + "'; } }";
}

namespace {

bool& bankIDHandOffPending() {
    static bool pending = false;
    return pending;
}

}  // namespace

bool AIMobileBankWebViewController::takeBankIDHandOff() { return std::exchange(bankIDHandOffPending(), false); }

// The hand-off is noted only when the app can be opened, and before the switch to it. Otherwise an
// alert offers to install it, and its answer comes back to alertViewClickedButtonAtIndex.
void AIMobileBankWebViewController::openBankID(const core::URL& url) {
    auto& application = ui::Application::shared();
    if (application.canOpenURL(url)) {
        bankIDHandOffPending() = true;
        application.openURL(url);
        return;
    }
    auto alert = std::make_shared<ui::AlertView>(
        localized("BankIDNotInstalledTitleKey"), localized("BankIDNotInstalledMessageKey"),
        std::dynamic_pointer_cast<ui::AlertViewDelegate>(sharedController()), localized("BankIDNotInstalledCancelKey"),
        std::vector<std::string>{localized("BankIDNotInstalledInstallKey")});
    alert->show();
}

// Judges the page now in the web view, not the address being asked for; before any page has a
// request the answer is false.
bool AIMobileBankWebViewController::isShowingBankPage(const ui::WebView& webView) {
    const auto& shown = webView.request();
    return shown && shown->url() && ShellWebHosts::isSecureOnHost(*shown->url(), ShellWebHosts::bankHosts());
}

// The order matters: the front page, BankID and marked links are handled before the didFailLoad_
// test, so they still work after a failure. A true answer lets the web view load the request
// itself.
bool AIMobileBankWebViewController::webViewShouldStartLoadWithRequestNavigationType(ui::WebView& webView,
                                                                                   const net::URLRequest& request,
                                                                                   ui::WebViewNavigationType) {
    if (!request.url()) return false;
    const core::URL& url = *request.url();
    const std::string& address = url.absoluteString();
    // A prefix match, so the front page with a path or query added also closes the screen.
    if (address.rfind(ShellWebHosts::kontolukeFrontPageURL(), 0) == 0) {
        popMobileBank();
        return false;
    }
    if (url.scheme() == BizSettings::stringForKey("BankIDAppScheme")) {
        // Only the bank's own page hands over to BankID.
        if (isShowingBankPage(webView)) openBankID(url);
        return false;
    }
    // An address that no longer parses without its marker is dropped, and the page shown stays
    // either way.
    if (endsWith(address, kOpenLinkInSafariMarker)) {
        if (auto unmarked = core::URL::parse(removingAll(address, kOpenLinkInSafariMarker)))
            ShellOutsideLinks::openOutside(*unmarked);
        return false;
    }
    if (didFailLoad_) return false;
    // Inside the frame only the bank's own https pages; the rest leaves it by its scheme.
    if (ShellWebHosts::isSecureOnHost(url, ShellWebHosts::bankHosts())) return true;
    return ShellOutsideLinks::handOn(url);
}

void AIMobileBankWebViewController::webViewDidStartLoad(ui::WebView& webView) {
    // Each start replaces the running timer, so the 35 seconds count from the latest start.
    invalidateTimer();
    // A weak pointer, so a waiting timer does not keep a closed screen alive.
    std::weak_ptr<ui::ViewController> weak = sharedController();
    timeoutTimer_ = core::dispatchMainAfter(kLoadTimeout, [weak] {
        if (auto self = std::dynamic_pointer_cast<AIMobileBankWebViewController>(weak.lock())) self->timedOut();
    });
    webView.setHidden(false);
    showLoadingSpinner(true);
}

void AIMobileBankWebViewController::webViewDidFinishLoad(ui::WebView& webView) {
    invalidateTimer();
    showLoadingSpinner(false);
    // Run only after the load, when the page's links exist to be rewritten.
    webView.stringByEvaluatingJavaScriptFromString(openLinksInSafariScript());
    // Catches a front page that loaded without being stopped at its request; here the whole
    // address must match, not just its beginning.
    if (webView.request() && webView.request()->url() &&
        webView.request()->url()->absoluteString() == ShellWebHosts::kontolukeFrontPageURL())
        popMobileBank();
}

void AIMobileBankWebViewController::webViewDidFailLoadWithError(ui::WebView&, const core::Error& error) {
    // A load cut short by the next one (a link tapped while a page loads), or ended because a
    // redirect was refused, is not a failure: the page shown stays, and a new load has its own
    // watchdog.
    if (error.domain() == net::URLError::kDomain && error.code() == net::URLError::Cancelled) {
        invalidateTimer();
        showLoadingSpinner(false);
        return;
    }
    // A timer left running would later call timedOut, which hides the web view even where code 204
    // had kept it visible.
    invalidateTimer();
    didFailLoad_ = true;
    showErrorMessage(&error);
}

void AIMobileBankWebViewController::alertViewClickedButtonAtIndex(ui::AlertView&, int buttonIndex) {
    // Any other button just dismisses the alert.
    if (buttonIndex == kInstallButtonIndex) ShellWebHosts::openExternally(BizSettings::stringForKey("BankIDAppStoreURL"));
}
