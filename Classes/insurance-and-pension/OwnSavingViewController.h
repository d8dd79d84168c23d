#pragma once

#include <memory>

#include "insurance-and-pension/PensionBaseViewController.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TextView.h"

// The pyramid's top level: the user's own saving, with the contact-me message about pension
// saving.
class OwnSavingViewController : public PensionBaseViewController {
public:
    static constexpr const char* kInterfaceName = "OwnSavingViewController";
    // Room in the background for the preface and the title above the description's text.
    static constexpr double kBackgroundExtraHeight = 108;

    OwnSavingViewController() : PensionBaseViewController(kInterfaceName) {}

    std::string className() const override { return "OwnSavingViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    const std::shared_ptr<ui::TextView>& prefaceLabel() const { return prefaceLabel_; }
    const std::shared_ptr<ui::TextView>& descriptionLabel() const { return descriptionLabel_; }
    const std::shared_ptr<ui::ImageView>& textViewBackgroundImageView() const { return textViewBackgroundImageView_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }

    void viewDidLoad() override;
    void viewDidUnload() override;
    void prepareViewController();
    void contactAboutPensionButtonIsPressed(ui::InterfaceObject& sender);

private:
    // The background is as high as the description's text, measured in its box, plus the extra.
    void layOutBackground();

    std::shared_ptr<ui::TextView> prefaceLabel_;
    std::shared_ptr<ui::TextView> descriptionLabel_;
    std::shared_ptr<ui::ImageView> textViewBackgroundImageView_;
    std::shared_ptr<ui::Label> titleLabel_;
};
