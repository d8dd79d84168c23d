/*
 * Declares a controller that acts as the delegate of its own web view, with its views filled in by
 * name through bindInterface(). The address must be stored before viewDidLoad() runs, since that
 * is where it is first loaded. Hiding the buttons may be asked for earlier, because the wish and
 * its effect on the layout are kept in separate flags. The view pointers may be null, and the code
 * tests them before use.
 */
#pragma once

#include <memory>
#include <string>

#include "core/RunLoop.h"
#include "shell/AIAppletBaseViewController.h"
#include "shell/AIWebViewControllerDelegate.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/WebView.h"
#include "ui/WebViewDelegate.h"

// One web address inside the app, with back, forward, refresh and stop buttons. Only https
// pages of the mobile bank's host and the social sites' mobile hosts stay inside; other
// addresses leave by their scheme (ShellOutsideLinks), and a link to the app's front page
// closes the applet.
class AIWebViewController : public AIAppletBaseViewController, public ui::WebViewDelegate {
public:
    static constexpr const char* kNavigationIdent = "WebViewController";
    // Used to find the web view when its outlet is not connected.
    static constexpr int kWebViewTag = 50;
    static constexpr double kButtonStateDelay = 0.5;
    // Added to the web view's height when the buttons are hidden and taken off when they return.
    static constexpr double kNavigationButtonsHeight = 60;
    // Compared with an error's code whatever the error's domain.
    static constexpr int kNoContentErrorCode = 204;

    AIWebViewController();

    std::string className() const override { return "AIWebViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    const std::string& stringURL() const { return stringURL_; }
    // Only stores the address. After the view has loaded, a new one also needs startLoadingURL().
    void setStringURL(std::string address) { stringURL_ = std::move(address); }
    std::shared_ptr<AIWebViewControllerDelegate> delegate() const { return delegate_.lock(); }
    // Held weakly, so the owner must outlive its use here; once it is gone, popViewController()
    // can only dismiss a presented controller.
    void setDelegate(const std::shared_ptr<AIWebViewControllerDelegate>& delegate) { delegate_ = delegate; }
    void setNavigationButtonsHidden(bool hidden);
    bool isHidingNavControllers() const { return isHidingNavControllers_; }
    bool isLoggingInToFacebook() const { return isLoggingInToFacebook_; }

    const std::shared_ptr<ui::WebView>& webView() const { return webView_; }
    const std::shared_ptr<ui::Label>& errorMessageLabel() const { return errorMessageLabel_; }
    const std::shared_ptr<ui::Button>& backButton() const { return backButton_; }
    const std::shared_ptr<ui::Button>& forwardButton() const { return forwardButton_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Leaves stringURL() unchanged, so the return after a login goes to the stored address and not
    // to one passed here.
    void startLoadingURL(const std::string& address);
    void navigationButtonPressed(ui::InterfaceObject& sender);
    void refreshButtonPressed(ui::InterfaceObject& sender);
    void stopButtonPressed(ui::InterfaceObject& sender);
    void updateNavigationButtonState();
    void showLoadingSpinner(bool show);
    void popViewController();

    // False keeps the request out of the web view, whether it was refused, handled elsewhere or
    // replaced by another load.
    bool webViewShouldStartLoadWithRequestNavigationType(ui::WebView& webView, const net::URLRequest& request,
                                                         ui::WebViewNavigationType type) override;
    void webViewDidStartLoad(ui::WebView& webView) override;
    void webViewDidFinishLoad(ui::WebView& webView) override;
    // Also called directly by startLoadingURL() for an address that cannot be loaded.
    void webViewDidFailLoadWithError(ui::WebView& webView, const core::Error& error) override;

    ~AIWebViewController() override;

private:
    void scheduleButtonStateUpdate();
    void applyNavigationButtonsHidden();

    std::string stringURL_;
    std::weak_ptr<AIWebViewControllerDelegate> delegate_;
    std::shared_ptr<ui::WebView> webView_;
    std::shared_ptr<ui::Label> errorMessageLabel_;
    std::shared_ptr<ui::Button> backButton_;
    std::shared_ptr<ui::Button> forwardButton_;
    std::shared_ptr<ui::Button> refreshButton_;
    std::shared_ptr<ui::Button> stopButton_;
    std::shared_ptr<ui::ActivityIndicatorView> activityIndicator_;
    // Holds at most one pending update of the back and forward buttons.
    std::shared_ptr<core::Timer> buttonStateTimer_;
    bool isHidingNavControllers_ = false;
    // What the web view's height already reflects. It lags behind isHidingNavControllers_ while
    // there is no web view to resize.
    bool buttonsHiddenApplied_ = false;
    // True from a request to the login host until the next inside request, which is turned back to
    // the stored address.
    bool isLoggingInToFacebook_ = false;
};
