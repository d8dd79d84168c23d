#pragma once

#include <memory>
#include <string>

#include "shell/AIAppletBaseViewController.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

// The block-card applet: how to block a lost card, a call to the bank's short number (after the
// question where the user calls from), and blocking by SMS when a number for it is set.
class AIBlockCardViewController : public AIAppletBaseViewController {
public:
    static constexpr const char* kNavigationIdent = "BlockCardViewController";

    AIBlockCardViewController();

    std::string className() const override { return "AIBlockCardViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidUnload() override;

    void setupLabelText();
    // With an SMS number: the call button beside the SMS button; without: the one call button.
    // Buttons the device cannot use are disabled.
    void setupButtonVisibility();
    void setupCardImage();

    void didPressCallBank(ui::InterfaceObject& sender);
    void didPressSmsBank(ui::InterfaceObject& sender);
    // Records the call, then asks where the user calls from.
    void callCancelCard();
    void smsCancelCard();

    const std::shared_ptr<ui::Button>& blockCardCallButton() const { return blockCardCallButton_; }
    const std::shared_ptr<ui::Button>& blockCardCallNoSMSButton() const { return blockCardCallNoSMSButton_; }
    const std::shared_ptr<ui::Button>& blockCardSMSButton() const { return blockCardSMSButton_; }
    const std::shared_ptr<ui::ImageView>& cardImage() const { return cardImage_; }
    const std::shared_ptr<ui::Label>& description1Label() const { return description1Label_; }
    void setDescription1Label(std::shared_ptr<ui::Label> label) { description1Label_ = std::move(label); }
    const std::shared_ptr<ui::Label>& description2Label() const { return description2Label_; }
    void setDescription2Label(std::shared_ptr<ui::Label> label) { description2Label_ = std::move(label); }
    const std::shared_ptr<ui::Label>& headerLabel() const { return headerLabel_; }
    void setHeaderLabel(std::shared_ptr<ui::Label> label) { headerLabel_ = std::move(label); }
    const std::shared_ptr<ui::Label>& callLabel() const { return callLabel_; }
    void setCallLabel(std::shared_ptr<ui::Label> label) { callLabel_ = std::move(label); }

private:
    std::shared_ptr<ui::Button> blockCardCallButton_;
    std::shared_ptr<ui::Button> blockCardCallNoSMSButton_;
    std::shared_ptr<ui::Button> blockCardSMSButton_;
    std::shared_ptr<ui::ImageView> cardImage_;
    std::shared_ptr<ui::Label> description1Label_;
    std::shared_ptr<ui::Label> description2Label_;
    std::shared_ptr<ui::Label> headerLabel_;
    std::shared_ptr<ui::Label> callLabel_;
};
