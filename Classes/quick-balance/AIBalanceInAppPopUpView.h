#pragma once

#include <memory>
#include <optional>
#include <string>

#include "shell/AIActivateBalanceInAppDelegate.h"
#include "shell/AIWebViewControllerDelegate.h"
#include "ui/AlertViewDelegate.h"
#include "ui/Button.h"
#include "ui/InterfaceBindings.h"
#include "ui/Label.h"
#include "ui/View.h"
#include "ui/WebView.h"

// The offer to switch quick balance on, over the whole menu: the service's text as a page,
// activate, skip and close, and a box with which the person declines further offers.
class AIBalanceInAppPopUpView : public ui::View,
                                public ui::InterfaceOwner,
                                public AIWebViewControllerDelegate,
                                public ui::AlertViewDelegate {
public:
    static constexpr const char* kInterfaceName = "AIBalanceInAppPopUpView";
    static constexpr const char* kHTMLFileKey = "ActivateBalanceInAppHTMLFile";

    // The pop-up with its interface and texts, its first view sized to the frame.
    static std::shared_ptr<AIBalanceInAppPopUpView> initWithFrame(const gfx::Rect& frame);

    std::string className() const override { return "AIBalanceInAppPopUpView"; }
    std::string ownerName() const override { return className(); }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    std::shared_ptr<AIActivateBalanceInAppDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AIActivateBalanceInAppDelegate> delegate) { delegate_ = std::move(delegate); }

    void didPressBalanceInAppPopupActivateButton(ui::InterfaceObject& sender);
    void didPressBalanceInAppPopupHoppOverButton(ui::InterfaceObject& sender);
    void didPressBalanceInAppPopupCloseButton(ui::InterfaceObject& sender);
    void didPressBalanceInAppPopupCheckbox(ui::InterfaceObject& sender);
    void activateBalanceInApp();
    void closeView();

    // The offer page of the language in use; none when the bundle lacks it.
    static std::optional<std::string> offerFilePath();

    const std::shared_ptr<ui::View>& viewFromNib() const { return viewFromNib_; }
    const std::shared_ptr<ui::View>& innerView() const { return innerView_; }
    const std::shared_ptr<ui::Button>& activateButton() const { return activateButton_; }
    const std::shared_ptr<ui::Button>& hoppOverButton() const { return hoppOverButton_; }
    const std::shared_ptr<ui::Button>& closeButton() const { return closeButton_; }
    const std::shared_ptr<ui::Button>& checkbox() const { return checkbox_; }
    const std::shared_ptr<ui::Label>& checkboxLabel() const { return checkboxLabel_; }
    const std::shared_ptr<ui::WebView>& webView() const { return webView_; }

private:
    void build(const gfx::Rect& frame);
    void finishOffer();

    std::weak_ptr<AIActivateBalanceInAppDelegate> delegate_;
    std::shared_ptr<ui::View> viewFromNib_;
    std::shared_ptr<ui::View> innerView_;
    std::shared_ptr<ui::Button> activateButton_;
    std::shared_ptr<ui::Button> hoppOverButton_;
    std::shared_ptr<ui::Button> closeButton_;
    std::shared_ptr<ui::Button> checkbox_;
    std::shared_ptr<ui::Label> checkboxLabel_;
    std::shared_ptr<ui::WebView> webView_;
};
