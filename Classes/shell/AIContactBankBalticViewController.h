/*
 * Declares a screen that is its own alert delegate, so a call runs in separate steps: the press
 * handler returns, and the answer arrives later through the alert callback. The other buttons each
 * have a handler of their own. Controls are reached through pointers filled in from outside, not
 * built by the member initializers.
 */
#pragma once

#include <memory>
#include <string>

#include "shell/AIAppletBaseViewController.h"
#include "ui/AlertViewDelegate.h"
#include "ui/Button.h"
#include "ui/Label.h"

// The contact screen of the Baltic editions: address, SWIFT code and opening hours, and
// buttons to call (after a confirmation) or text the support number, to write an e-mail, and
// to the web site, Facebook (in the browser) and Twitter (in an in-app web page). Each action
// is recorded under "/Kontakt".
class AIContactBankBalticViewController : public AIAppletBaseViewController, public ui::AlertViewDelegate {
public:
    static constexpr int kCallAlertTag = 10;
    // An index in the sense of buttonIndex in the alert callback, so it depends on the order of
    // the alert's buttons; reordering them means changing this value too.
    static constexpr int kCallAlertConfirmIndex = 1;

    AIContactBankBalticViewController();

    std::string className() const override { return "AIContactBankBalticViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;
    void viewDidLoad() override;

    void initilizeTextLabels();
    void initializeButtonText();

    void didPressCallButton(ui::InterfaceObject& sender);
    void alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) override;
    // Takes no sender, so the alert callback, which has no pressed button to pass on, can run it
    // as well as a button handler.
    void callSupport();
    void didPressSMSButton(ui::InterfaceObject& sender);
    void smsSupport();
    void didPressEmailButton(ui::InterfaceObject& sender);
    void didPressHomePageButton(ui::InterfaceObject& sender);
    void didPressFacebookButton(ui::InterfaceObject& sender);
    void didPressTwitterBannerButton(ui::InterfaceObject& sender);

    // These accessors return the pointer by const reference: a caller can change the control but
    // can't put another in its place.
    const std::shared_ptr<ui::Label>& openingHoursHeaderLabel() const { return openingHoursHeaderLabel_; }
    const std::shared_ptr<ui::Label>& openingHourLabel() const { return openingHourLabel_; }
    const std::shared_ptr<ui::Button>& callButton() const { return callButton_; }
    const std::shared_ptr<ui::Button>& smsButton() const { return smsButton_; }
    const std::shared_ptr<ui::Button>& emailButton() const { return emailButton_; }
    const std::shared_ptr<ui::Button>& twitterButton() const { return twitterButton_; }
    const std::shared_ptr<ui::View>& twitterButtonAccessoryView() const { return twitterButtonAccessoryView_; }

private:
    // Static, so it can't read the controller's state; what is to be recorded has to come in
    // through the three strings.
    static void recordPageView(const std::string& subPath, const std::string& end, const std::string& title);

    // Shared pointers hold null until something assigns them, so code that may run before binding
    // has to test them.
    std::shared_ptr<ui::Label> addressHeaderLabel_;
    std::shared_ptr<ui::Label> addressLabel_;
    std::shared_ptr<ui::Label> swiftCodeHeaderLabel_;
    std::shared_ptr<ui::Label> swiftCodeLabel_;
    std::shared_ptr<ui::Label> openingHoursHeaderLabel_;
    std::shared_ptr<ui::Label> openingHourLabel_;
    std::shared_ptr<ui::Button> facebookButton_;
    std::shared_ptr<ui::Button> emailButton_;
    std::shared_ptr<ui::Button> webSiteButton_;
    std::shared_ptr<ui::Button> callButton_;
    std::shared_ptr<ui::Button> smsButton_;
    std::shared_ptr<ui::Button> twitterButton_;
    std::shared_ptr<ui::View> twitterButtonAccessoryView_;
};
