/*
 * Declares a screen that is the delegate of its own web view and reports closing to a delegate of
 * its own. The owner hands that delegate over through setDelegate; the web view callbacks drive
 * the overlay, spinner and error label, which are null before binding and again after
 * viewDidUnload.
 */
#pragma once

#include <memory>

#include "insurance-and-pension/YourPensionViewControllerDelegate.h"
#include "shell/AIAppletBaseViewController.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Label.h"
#include "ui/WebView.h"
#include "ui/WebViewDelegate.h"

// The bank's pension calculator as a screen of its own: the page under an overlay while it
// loads, or an error text in its place when it cannot be loaded.
class YourPensionViewController : public AIAppletBaseViewController, public ui::WebViewDelegate {
public:
    static constexpr const char* kInterfaceName = "YourPensionViewController";
    // The name of a setting, not an address: viewDidLoad looks the address up in BizSettings.
    static constexpr const char* kCalculatorURLSetting = "PensionCalculatorURL";
    static constexpr double kRequestTimeout = 30;

    YourPensionViewController() : AIAppletBaseViewController(kInterfaceName) {}
    ~YourPensionViewController() override;

    std::string className() const override { return "YourPensionViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    // Null when no delegate was set or it no longer exists, so test the result and hold it while
    // calling.
    std::shared_ptr<YourPensionViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<YourPensionViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::shared_ptr<ui::WebView>& webView() const { return webView_; }
    const std::shared_ptr<ui::View>& overLayView() const { return overLayView_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& activityIndicator() const { return activityIndicator_; }
    const std::shared_ptr<ui::Label>& errorMessageLabel() const { return errorMessageLabel_; }

    void viewDidLoad() override;
    void viewDidUnload() override;
    void prepareViewController();
    // Goes back in the web view's page history; it does not leave the screen.
    void didPressBackButton(ui::InterfaceObject& sender) override;
    void didPressCloseButton(ui::InterfaceObject& sender) override;

    void webViewDidStartLoad(ui::WebView& webView) override;
    void webViewDidFinishLoad(ui::WebView& webView) override;
    void webViewDidFailLoadWithError(ui::WebView& webView, const core::Error& error) override;

private:
    void stopLoadingIndicators();

    // Weak, so that this screen does not keep its receiver alive or form an ownership cycle with
    // it.
    std::weak_ptr<YourPensionViewControllerDelegate> delegate_;
    std::shared_ptr<ui::WebView> webView_;
    std::shared_ptr<ui::View> overLayView_;
    std::shared_ptr<ui::ActivityIndicatorView> activityIndicator_;
    std::shared_ptr<ui::Label> errorMessageLabel_;
};
