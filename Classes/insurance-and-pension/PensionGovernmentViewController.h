/*
 * Declares a page with two text views, a background image sized to the description, and a handler
 * that asks the bank for contact. The outlets are filled by bindInterface and used when
 * viewDidLoad calls prepareViewController, which skips those left null.
 */
#pragma once

#include <memory>

#include "insurance-and-pension/PensionBaseViewController.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TextView.h"

// The pyramid's bottom level: the government's pension, with the contact-me message about
// pension saving.
class PensionGovernmentViewController : public PensionBaseViewController {
public:
    static constexpr const char* kInterfaceName = "PensionGovernmentViewController";

    PensionGovernmentViewController() : PensionBaseViewController(kInterfaceName) {}

    std::string className() const override { return "PensionGovernmentViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    const std::shared_ptr<ui::TextView>& prefaceLabel() const { return prefaceLabel_; }
    // A text view despite its name: layOutDescription needs its contentSize to learn how tall the
    // text is.
    const std::shared_ptr<ui::TextView>& descriptionLabel() const { return descriptionLabel_; }
    const std::shared_ptr<ui::ImageView>& textViewBackgroundImageView() const { return textViewBackgroundImageView_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }

    void viewDidLoad() override;
    void viewDidUnload() override;
    void prepareViewController();
    void contactMeAboutPensionSavingButtonIsPressed(ui::InterfaceObject& sender);

private:
    // The description shows its whole text; the background ends where it ends.
    void layOutDescription();

    std::shared_ptr<ui::TextView> prefaceLabel_;
    std::shared_ptr<ui::TextView> descriptionLabel_;
    // Layout changes its height alone, so the top edge stays where the interface put it.
    std::shared_ptr<ui::ImageView> textViewBackgroundImageView_;
    std::shared_ptr<ui::Label> titleLabel_;
};
