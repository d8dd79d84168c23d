#pragma once

#include <memory>
#include <string>

#include "core/RunLoop.h"
#include "shell/AIAppletBaseViewController.h"
#include "shell/AIMobileBankWebViewControllerDelegate.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/AlertViewDelegate.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/WebView.h"
#include "ui/WebViewDelegate.h"

// The mobile bank's web site inside the app: a full-screen page with a loading overlay and a
// close button. Only https pages of the bank's own hosts load inside; other addresses leave by
// their scheme (ShellOutsideLinks), BankID links act only on a bank page, and every redirect is
// put to the same rules. A load that neither finishes nor fails within 35 seconds counts as
// failed; after a failure only the front-page link, BankID links and links marked for a new
// window act.
class AIMobileBankWebViewController : public AIAppletBaseViewController,
                                      public ui::WebViewDelegate,
                                      public ui::AlertViewDelegate {
public:
    static constexpr const char* kNavigationIdent = "WebViewController";
    static constexpr const char* kOpenLinkInSafariMarker = "OpenLinkInSafari";
    static constexpr int kWebViewTag = 50;
    static constexpr double kLoadTimeout = 35;
    static constexpr int kNoContentErrorCode = 204;
    static constexpr int kInstallButtonIndex = 1;

    AIMobileBankWebViewController();
    explicit AIMobileBankWebViewController(std::string interfaceName);
    ~AIMobileBankWebViewController() override;

    std::string className() const override { return "AIMobileBankWebViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    const std::string& stringURL() const { return stringURL_; }
    void setStringURL(std::string address) { stringURL_ = std::move(address); }
    std::shared_ptr<AIMobileBankWebViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<AIMobileBankWebViewControllerDelegate>& delegate) { delegate_ = delegate; }
    bool didFailLoad() const { return didFailLoad_; }

    const std::shared_ptr<ui::WebView>& webView() const { return webView_; }
    const std::shared_ptr<ui::Label>& errorMessageLabel() const { return errorMessageLabel_; }
    const std::shared_ptr<ui::View>& loadingOverlayView() const { return loadingOverlayView_; }
    const std::shared_ptr<ui::Button>& closeButton() const { return closeButton_; }
    const std::shared_ptr<core::Timer>& timeoutTimer() const { return timeoutTimer_; }

    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewDidLayoutSubviews() override;

    void startLoadingURL(const std::string& address);
    void showLoadingSpinner(bool show);
    // No error counts as code 0.
    void showErrorMessage(const core::Error* error);
    void timedOut();
    void invalidateTimer();
    void didPressCloseButton(ui::InterfaceObject& sender) override;
    // The page has no navigation buttons.
    void setNavigationButtonsHidden(bool) {}

    bool webViewShouldStartLoadWithRequestNavigationType(ui::WebView& webView, const net::URLRequest& request,
                                                         ui::WebViewNavigationType type) override;
    void webViewDidStartLoad(ui::WebView& webView) override;
    void webViewDidFinishLoad(ui::WebView& webView) override;
    void webViewDidFailLoadWithError(ui::WebView& webView, const core::Error& error) override;
    void alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

    // The script that sends links opening a new window to the desktop browser instead.
    static std::string openLinksInSafariScript();
    // Whether a page of this run handed the sign-in to the BankID app; answering clears it, so
    // that one hand-off lets one return in.
    static bool takeBankIDHandOff();

private:
    void popMobileBank();
    static bool isShowingBankPage(const ui::WebView& webView);
    void openBankID(const core::URL& url);

    std::string stringURL_;
    std::weak_ptr<AIMobileBankWebViewControllerDelegate> delegate_;
    std::shared_ptr<ui::WebView> webView_;
    std::shared_ptr<ui::Label> errorMessageLabel_;
    std::shared_ptr<ui::View> loadingOverlayView_;
    std::shared_ptr<ui::ActivityIndicatorView> loadingActivity_;
    std::shared_ptr<ui::Button> closeButton_;
    std::shared_ptr<core::Timer> timeoutTimer_;
    bool didFailLoad_ = false;
};
