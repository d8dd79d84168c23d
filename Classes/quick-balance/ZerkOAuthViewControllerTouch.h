/*
 * Declares a web sign-in screen that is the delegate of both its web view and the sign-in it owns,
 * so navigations and sign-in results meet in one object. Screens are to be created with make,
 * which joins the two; the bare constructor leaves signIn_ null, while appearing, cancelling and
 * authentication() need it. The state lies in four flags that start false and are not reset, so a
 * screen serves one sign-in.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/URL.h"
#include "net/URLRequest.h"
#include "oauth/Client.h"
#include "quick-balance/ZerkOAuthSignIn.h"
#include "quick-balance/ZerkOAuthSignInDelegate.h"
#include "quick-balance/ZerkOAuthViewControllerTouchDelegate.h"
#include "security/Keychain.h"
#include "shell/AIAppletBaseViewController.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/WebView.h"
#include "ui/WebViewDelegate.h"

// The sign-in screen: shows the bank's authorize page, hands every navigation to the sign-in
// until the callback, keeps the token in the keychain and reports the result once.
class ZerkOAuthViewControllerTouch : public AIAppletBaseViewController,
                                     public ui::WebViewDelegate,
                                     public ZerkOAuthSignInDelegate {
public:
    // The account part of each token item; the service name tells the items apart.
    static constexpr const char* kKeychainAccountName = "OAuth";
    static constexpr const char* kCancelDomain = "Cancel";
    static constexpr long kCancelCode = 199;
    // Seconds between a first leg that failed to start and the closing of the screen.
    static constexpr double kPopDelay = 0.5;
    // 1 January 2011, 00:00 UTC: a device clock before it cannot sign requests.
    static constexpr double kEarliestValidClock = 1293840000;

    // auth must not be null, and its scope is overwritten with the one given. An empty
    // appServiceName means that the token is not stored.
    static std::shared_ptr<ZerkOAuthViewControllerTouch> make(
        const std::string& scope, const core::URL& requestTokenURL, const core::URL& authorizeTokenURL,
        const core::URL& accessTokenURL, std::shared_ptr<oauth::Client> auth, const std::string& appServiceName,
        std::shared_ptr<ZerkOAuthViewControllerTouchDelegate> delegate);

    static std::string authNibName() { return "AIMobileBankWebViewController"; }
    // The keychain the token items live in (the desktop's unless set).
    static std::shared_ptr<security::Keychain> keychain();
    static void setKeychain(std::shared_ptr<security::Keychain> keychain);
    // Loads the stored token into auth; on false, auth has been cleared.
    static bool authorizeFromKeychainForName(const std::string& name, oauth::Client& auth);
    // True also when there was nothing to remove.
    static bool removeParamsFromKeychainForName(const std::string& name);
    static bool saveParamsToKeychainForName(const std::string& name, const oauth::Client& auth);
    // The page shown when the device clock is before kEarliestValidClock.
    static std::string clockPageHTML(const std::string& now);

    ZerkOAuthViewControllerTouch();
    ~ZerkOAuthViewControllerTouch() override;
    std::string className() const override { return "ZerkOAuthViewControllerTouch"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    const std::shared_ptr<ZerkOAuthSignIn>& signIn() const { return signIn_; }
    // Goes through signIn_, so it works only on a screen that came from make.
    const std::shared_ptr<oauth::Client>& authentication() const { return signIn_->authentication(); }
    // The last request given to the web view by the sign-in; stays empty when the clock page was
    // shown instead.
    const std::optional<net::URLRequest>& request() const { return request_; }
    const std::string& keychainApplicationServiceName() const { return keychainApplicationServiceName_; }
    bool shouldUseKeychain() const { return !keychainApplicationServiceName_.empty(); }
    const std::shared_ptr<ui::WebView>& webView() const { return webView_; }
    const std::shared_ptr<ui::View>& loadingOverlayView() const { return loadingOverlayView_; }
    const std::shared_ptr<ui::Label>& errorMessageLabel() const { return errorMessageLabel_; }
    // True after a result, a cancel report or a silent cancelSigningIn.
    bool hasCalledFinished() const { return hasCalledFinished_; }
    // True once the callback was seen or the sign-in was cancelled; navigations are then no longer
    // offered to the sign-in.
    bool hasDoneFinalRedirect() const { return hasDoneFinalRedirect_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Does nothing before the view is loaded.
    void showLoadingSpinner(bool show);
    void popView();
    // Stops without telling the delegate; closeApplet is the variant that reports the cancel.
    void cancelSigningIn();
    void closeApplet() override;
    void didPressCloseButton(ui::InterfaceObject& sender) override;

    void signInDisplayRequest(ZerkOAuthSignIn& signIn, const std::optional<net::URLRequest>& request) override;
    void signInFinishedWithAuthError(ZerkOAuthSignIn& signIn, const std::shared_ptr<oauth::Client>& auth,
                                     const std::optional<core::Error>& error) override;

    bool webViewShouldStartLoadWithRequestNavigationType(ui::WebView& webView, const net::URLRequest& request,
                                                         ui::WebViewNavigationType type) override;
    void webViewDidStartLoad(ui::WebView& webView) override;
    void webViewDidFinishLoad(ui::WebView& webView) override;
    void webViewDidFailLoadWithError(ui::WebView& webView, const core::Error& error) override;

private:
    // Reports the cancel code once and ends the sign-in.
    void finishCancelled();

    // Holds this screen as its delegate in turn, until it reports or is cancelled.
    std::shared_ptr<ZerkOAuthSignIn> signIn_;
    // Released at the report or cancel, which also breaks a cycle if the delegate holds the
    // screen.
    std::shared_ptr<ZerkOAuthViewControllerTouchDelegate> delegate_;
    std::optional<net::URLRequest> request_;
    std::string keychainApplicationServiceName_;
    std::shared_ptr<ui::WebView> webView_;
    std::shared_ptr<ui::View> loadingOverlayView_;
    std::shared_ptr<ui::ActivityIndicatorView> loadingActivity_;
    std::shared_ptr<ui::Label> errorMessageLabel_;
    std::shared_ptr<ui::Button> closeButton_;
    // Set only when the first leg did not start; cancelled by the destructor.
    std::shared_ptr<core::Timer> popTimer_;
    // Keeps a second appearance from starting the sign-in again.
    bool isViewShown_ = false;
    bool hasCalledFinished_ = false;
    bool hasDoneFinalRedirect_ = false;
    // Tells viewWillDisappear that popView closed the screen, so it is not taken for a closed
    // window.
    bool didDismissSelf_ = false;
};
