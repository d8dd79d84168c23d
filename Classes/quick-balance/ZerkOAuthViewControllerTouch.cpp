/*
 * Runs an OAuth sign-in inside a web view and reports its outcome to the delegate at most once.
 * The first appearance starts the request-token leg; the sign-in answers through
 * signInDisplayRequest, navigations are passed back to it until it recognises the callback, and
 * signInFinishedWithAuthError updates the keychain before telling the delegate. Closing by the
 * user goes through finishCancelled instead, which reports a cancel error and stops the sign-in.
 * Both paths test and set hasCalledFinished_, so the first one wins. The static keychain functions
 * need no screen.
 */
#include "quick-balance/ZerkOAuthViewControllerTouch.h"

#include <mutex>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "core/Clock.h"
#include "core/Date.h"
#include "core/DateFormatter.h"
#include "core/Format.h"
#include "oauth/TokenKeychain.h"
#include "shell/ShellLoadingOverlay.h"
#include "shell/ShellWebHosts.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"

namespace {

// Guards sharedKeychain, so that reading and replacing it may happen on different threads.
std::mutex keychainMutex;
std::shared_ptr<security::Keychain> sharedKeychain;

// Built anew for each call, so a keychain given to setKeychain is used from the next load, save or
// remove on.
oauth::TokenKeychain tokenKeychain(const std::string& name) {
    return oauth::TokenKeychain(ZerkOAuthViewControllerTouch::keychain(), name,
                                ZerkOAuthViewControllerTouch::kKeychainAccountName);
}

}  // namespace

// Hands out a shared pointer made under the lock; a caller keeps its keychain even if another is
// set meanwhile.
std::shared_ptr<security::Keychain> ZerkOAuthViewControllerTouch::keychain() {
    std::lock_guard lock(keychainMutex);
    return sharedKeychain ? sharedKeychain : security::Keychain::standard();
}

// Null brings the standard keychain back.
void ZerkOAuthViewControllerTouch::setKeychain(std::shared_ptr<security::Keychain> keychain) {
    std::lock_guard lock(keychainMutex);
    sharedKeychain = std::move(keychain);
}

bool ZerkOAuthViewControllerTouch::authorizeFromKeychainForName(const std::string& name, oauth::Client& auth) {
    auto status = tokenKeychain(name).load(auth);
    if (status != security::KeychainStatus::Success) {
        // Any status but Success, a missing item included, clears the token, so auth does not go
        // on with an earlier one after a false answer.
        auth.clearToken();
        return false;
    }
    return true;
}

// A missing item counts as removed, because the wanted state is already reached.
bool ZerkOAuthViewControllerTouch::removeParamsFromKeychainForName(const std::string& name) {
    auto status = tokenKeychain(name).remove();
    return status == security::KeychainStatus::Success || status == security::KeychainStatus::ItemNotFound;
}

bool ZerkOAuthViewControllerTouch::saveParamsToKeychainForName(const std::string& name, const oauth::Client& auth) {
    return tokenKeychain(name).save(auth) == security::KeychainStatus::Success;
}

std::string ZerkOAuthViewControllerTouch::clockPageHTML(const std::string& now) {
    return core::format(
        "<html><body><div align=center><font size='7'>&#x231A; ?<br><i>System Clock Incorrect</i><br>%@</font>"
        "</div></body></html>",
        now);
}

std::shared_ptr<ZerkOAuthViewControllerTouch> ZerkOAuthViewControllerTouch::make(
    const std::string& scope, const core::URL& requestTokenURL, const core::URL& authorizeTokenURL,
    const core::URL& accessTokenURL, std::shared_ptr<oauth::Client> auth, const std::string& appServiceName,
    std::shared_ptr<ZerkOAuthViewControllerTouchDelegate> delegate) {
    SOLVRA_ASSERT(auth != nullptr, "auth object required");
    // The screen must exist before the sign-in, which takes it as its delegate. The two then hold
    // each other until the sign-in lets its delegate go.
    auto screen = std::make_shared<ZerkOAuthViewControllerTouch>();
    screen->delegate_ = std::move(delegate);
    auth->setScope(scope);
    screen->signIn_ = std::make_shared<ZerkOAuthSignIn>(std::move(auth), requestTokenURL, authorizeTokenURL,
                                                        accessTokenURL, screen);
    screen->keychainApplicationServiceName_ = appServiceName;
    return screen;
}

ZerkOAuthViewControllerTouch::ZerkOAuthViewControllerTouch() : AIAppletBaseViewController(authNibName()) {}

ZerkOAuthViewControllerTouch::~ZerkOAuthViewControllerTouch() {
    if (popTimer_) popTimer_->cancel();
}

void ZerkOAuthViewControllerTouch::bindInterface(ui::InterfaceBindings& b) {
    AIAppletBaseViewController::bindInterface(b);
    b.outlet("webView", webView_);
    b.outlet("errorMessageLabel", errorMessageLabel_);
    b.outlet("loadingOverlayView", loadingOverlayView_);
    b.outlet("loadingActivity", loadingActivity_);
    b.outlet("closeButton", closeButton_);
    b.action("didPressCloseButton", *this, &ZerkOAuthViewControllerTouch::didPressCloseButton);
}

void ZerkOAuthViewControllerTouch::viewDidLoad() {
    AIAppletBaseViewController::viewDidLoad();
    if (webView_) webView_->setDelegate(std::dynamic_pointer_cast<ui::WebViewDelegate>(sharedController()));
    // No page is loading yet while the request token is fetched, so the spinner is started here
    // and not left to webViewDidStartLoad.
    showLoadingSpinner(true);
    if (errorMessageLabel_)
        errorMessageLabel_->setText(RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey("WebViewErrorMessageKey"));
}

void ZerkOAuthViewControllerTouch::viewWillAppear(bool animated) {
    AIAppletBaseViewController::viewWillAppear(animated);
    // The screen can appear more than once; only the first time may start the sign-in.
    if (isViewShown_) return;
    isViewShown_ = true;
    if (signIn_->startSigningIn()) return;
    std::weak_ptr<ZerkOAuthViewControllerTouch> weak =
        std::static_pointer_cast<ZerkOAuthViewControllerTouch>(sharedController());
    // Without a running fetch no page will come, so the screen leaves after kPopDelay. The weak
    // pointer keeps the timer from holding the screen alive.
    popTimer_ = core::dispatchMainAfter(kPopDelay, [weak] {
        if (auto self = weak.lock()) self->popView();
    });
}

void ZerkOAuthViewControllerTouch::viewWillDisappear(bool animated) {
    AIAppletBaseViewController::viewWillDisappear(animated);
    // A disappearance that popView did not cause means that the window was closed from outside,
    // and the sign-in has to hear of it.
    if (!didDismissSelf_) signIn_->windowWasClosed();
}

void ZerkOAuthViewControllerTouch::showLoadingSpinner(bool show) {
    if (!isViewLoaded()) return;
    ShellLoadingOverlay::show(*view(), loadingOverlayView_, loadingActivity_, closeButton_, show);
}

void ZerkOAuthViewControllerTouch::popView() {
    auto navigation = navigationController();
    // Pops only while this screen is on top, so no other screen is removed by mistake. A hidden
    // view marks an earlier pop and makes a repeated call do nothing.
    if (!navigation || navigation->topViewController() != sharedController() || !isViewLoaded() || view()->isHidden())
        return;
    // Set before the pop, since viewWillDisappear reads it.
    didDismissSelf_ = true;
    navigation->popViewControllerAnimated(true);
    view()->setHidden(true);
}

void ZerkOAuthViewControllerTouch::signInDisplayRequest(ZerkOAuthSignIn&, const std::optional<net::URLRequest>& request) {
    if (!request) return popView();
    if (!webView_) return;
    double now = core::Clock::shared()->now();
    // The bound itself is refused: 1293840000 gives the clock page, 1293840001 loads the request.
    if (now > kEarliestValidClock) {
        request_ = request;
        webView_->loadRequest(*request);
    } else {
        core::DateFormatter formatter("yyyy-MM-dd HH:mm:ss");
        webView_->loadHTMLString(clockPageHTML(formatter.stringFromDate(core::Date(now))), std::nullopt);
    }
}

void ZerkOAuthViewControllerTouch::signInFinishedWithAuthError(ZerkOAuthSignIn&,
                                                               const std::shared_ptr<oauth::Client>& auth,
                                                               const std::optional<core::Error>& error) {
    if (hasCalledFinished_) return;
    hasCalledFinished_ = true;
    // The delegate may release the screen during its callback, yet members are still used after
    // it.
    auto keepAlive = sharedController();
    // An error leaves the stored item as it was. Success without a client that can sign removes
    // it, so no outdated token stays behind.
    if (!error && shouldUseKeychain()) {
        if (auth->canSign()) saveParamsToKeychainForName(keychainApplicationServiceName_, *auth);
        else removeParamsFromKeychainForName(keychainApplicationServiceName_);
    }
    // Moved out first, so the delegate is let go after this one call.
    auto delegate = std::move(delegate_);
    if (delegate) delegate->viewControllerFinishedWithAuthError(*this, auth, error);
    showLoadingSpinner(false);
    if (webView_) webView_->setHidden(true);
}

void ZerkOAuthViewControllerTouch::finishCancelled() {
    auto keepAlive = sharedController();
    if (!hasCalledFinished_) {
        // Set before the call, so a delegate that closes the screen from its callback causes no
        // second report.
        hasCalledFinished_ = true;
        auto delegate = std::move(delegate_);
        if (delegate) delegate->viewControllerFinishedWithAuthError(*this, authentication(), core::Error(kCancelDomain, kCancelCode));
    }
    cancelSigningIn();
}

// Ends silently. The flag is set and the delegate dropped before the sign-in is stopped, so
// nothing it might still report gets through.
void ZerkOAuthViewControllerTouch::cancelSigningIn() {
    hasCalledFinished_ = true;
    delegate_.reset();
    signIn_->cancelSigningIn();
    hasDoneFinalRedirect_ = true;
}

void ZerkOAuthViewControllerTouch::closeApplet() { finishCancelled(); }

void ZerkOAuthViewControllerTouch::didPressCloseButton(ui::InterfaceObject&) { closeApplet(); }

bool ZerkOAuthViewControllerTouch::webViewShouldStartLoadWithRequestNavigationType(ui::WebView&,
                                                                                   const net::URLRequest& request,
                                                                                   ui::WebViewNavigationType) {
    std::string address = request.url() ? request.url()->absoluteString() : std::string();
    // A prefix test: any address that begins with the front page's, such as one with a query
    // added, counts as leaving the sign-in.
    if (address.starts_with(ShellWebHosts::kontolukeFrontPageURL())) {
        finishCancelled();
        return false;
    }
    if (hasDoneFinalRedirect_) return true;
    // True means the callback address, which carries the answer and is no page to show, so the
    // load is refused. Later navigations pass unchecked.
    hasDoneFinalRedirect_ = signIn_->requestRedirectedToRequest(request);
    return !hasDoneFinalRedirect_;
}

void ZerkOAuthViewControllerTouch::webViewDidStartLoad(ui::WebView&) { showLoadingSpinner(true); }

void ZerkOAuthViewControllerTouch::webViewDidFinishLoad(ui::WebView& webView) {
    showLoadingSpinner(false);
    auto loaded = webView.request();
    // Compares the whole address, unlike the test before loading. Closing twice is harmless, as
    // finishCancelled reports once.
    if (loaded && loaded->url() && loaded->url()->absoluteString() == ShellWebHosts::kontolukeFrontPageURL()) closeApplet();
}

// A failed page does not end the sign-in; no result is reported from here.
void ZerkOAuthViewControllerTouch::webViewDidFailLoadWithError(ui::WebView&, const core::Error&) {
    showLoadingSpinner(false);
    if (webView_) webView_->setHidden(true);
}
