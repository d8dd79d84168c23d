#pragma once

#include <memory>
#include <string>

#include "shell/AIAppletBaseViewController.h"
#include "ui/Button.h"
#include "ui/Label.h"

// The contact applet: a call button to private customer service with its opening hours
// (the user is asked whether they call from Norway or from abroad), and buttons to the bank's
// pages on Facebook and Twitter in the browser.
class AIContactBankViewController : public AIAppletBaseViewController {
public:
    static constexpr const char* kNavigationIdent = "ContactBankViewController";

    AIContactBankViewController();

    std::string className() const override { return "AIContactBankViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;
    void viewDidLoad() override;
    void viewDidUnload() override;

    void didPressCallPrivateCustomerServiceButton(ui::InterfaceObject& sender);
    void didPressFacebookBannerButton(ui::InterfaceObject& sender);
    void didPressTwitterBannerButton(ui::InterfaceObject& sender);
    // Asks where the user calls from, then dials.
    void callNumber(const std::string& number);

    const std::shared_ptr<ui::Button>& privateCallButton() const { return privateCallButton_; }
    const std::shared_ptr<ui::Button>& facebookButton() const { return facebookButton_; }
    const std::shared_ptr<ui::Button>& twitterButton() const { return twitterButton_; }
    const std::shared_ptr<ui::Label>& privateHeader() const { return privateHeader_; }
    const std::shared_ptr<ui::Label>& privateOpeningHours() const { return privateOpeningHours_; }
    const std::shared_ptr<ui::Label>& socialMediaHeaderLabel() const { return socialMediaHeaderLabel_; }
    void setSocialMediaHeaderLabel(std::shared_ptr<ui::Label> label) { socialMediaHeaderLabel_ = std::move(label); }
    const std::shared_ptr<ui::Label>& socialMediaDescriptionLabel() const { return socialMediaDescriptionLabel_; }
    void setSocialMediaDescriptionLabel(std::shared_ptr<ui::Label> label) {
        socialMediaDescriptionLabel_ = std::move(label);
    }

private:
    std::shared_ptr<ui::Button> privateCallButton_;
    std::shared_ptr<ui::Button> facebookButton_;
    std::shared_ptr<ui::Button> twitterButton_;
    std::shared_ptr<ui::Label> privateHeader_;
    std::shared_ptr<ui::Label> privateOpeningHours_;
    std::shared_ptr<ui::Label> socialMediaHeaderLabel_;
    std::shared_ptr<ui::Label> socialMediaDescriptionLabel_;
};
