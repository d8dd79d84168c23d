/*
 * Declares a controller that ties three buttons to three pages it owns, with openLevel taking a
 * page together with the ending under which its visit is tracked. Labels, buttons and the pyramid
 * view arrive through bindInterface, while the level pages are held as separate shared pointers.
 * Contact with the surrounding applet goes through a weakly held delegate.
 */
#pragma once

#include <memory>

#include "insurance-and-pension/OwnSavingViewController.h"
#include "insurance-and-pension/PensionEmployerViewController.h"
#include "insurance-and-pension/PensionGovernmentViewController.h"
#include "insurance-and-pension/PensionPyramidViewControllerDelegate.h"
#include "shell/AIBaseViewController.h"
#include "ui/Button.h"
#include "ui/Label.h"

// The pension applet's pyramid tab: government at the bottom, employer in the middle and own
// saving on top. Each level opens its page; the pages are made once per loading of the view
// and keep their state between visits.
class PensionPyramidViewController : public AIBaseViewController {
public:
    static constexpr const char* kInterfaceName = "PensionPyramidViewController";

    PensionPyramidViewController() : AIBaseViewController(kInterfaceName) {}

    std::string className() const override { return "PensionPyramidViewController"; }
    // Connects the interface's named outlets and actions to this object, so the accessors for
    // labels and buttons give null until it has run.
    void bindInterface(ui::InterfaceBindings& bindings) override;

    // Gives a strong pointer for the length of one use, or null when no delegate was set or the
    // applet is already gone, so the result has to be tested at each call.
    std::shared_ptr<PensionPyramidViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<PensionPyramidViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::Label>& descriptionLabel() const { return descriptionLabel_; }
    const std::shared_ptr<ui::Label>& bottomLabel() const { return bottomLabel_; }
    const std::shared_ptr<ui::View>& firstPyramidPage() const { return firstPyramidPage_; }
    const std::shared_ptr<ui::Button>& ownSavingButton() const { return ownSavingButton_; }
    const std::shared_ptr<ui::Button>& governmentButton() const { return governmentButton_; }
    const std::shared_ptr<ui::Button>& employerButton() const { return employerButton_; }
    const std::shared_ptr<PensionGovernmentViewController>& governmentViewController() const { return government_; }
    const std::shared_ptr<PensionEmployerViewController>& employerViewController() const { return employer_; }
    const std::shared_ptr<OwnSavingViewController>& ownSavingViewController() const { return ownSaving_; }

    void viewDidLoad() override;
    void viewDidUnload() override;
    void didPressCloseButton(ui::InterfaceObject& sender) override;

    void governmentButtonIsPressed(ui::InterfaceObject& sender);
    void workplaceButtonIsPressed(ui::InterfaceObject& sender);
    void ownSavingButtonIsPressed(ui::InterfaceObject& sender);

private:
    // Takes the page as the base type, so one routine can serve all three levels although their
    // classes differ.
    void openLevel(const char* trackingEnd, const std::shared_ptr<ui::ViewController>& level);

    // Weak so that the tab does not keep its applet alive, which would form an ownership cycle if
    // the applet also holds the tab.
    std::weak_ptr<PensionPyramidViewControllerDelegate> delegate_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::Label> descriptionLabel_;
    std::shared_ptr<ui::Label> bottomLabel_;
    std::shared_ptr<ui::View> firstPyramidPage_;
    std::shared_ptr<ui::Button> ownSavingButton_;
    std::shared_ptr<ui::Button> governmentButton_;
    std::shared_ptr<ui::Button> employerButton_;
    // Shared ownership here lets a page outlive its time on screen, which is what preserves its
    // state for the next visit.
    std::shared_ptr<PensionGovernmentViewController> government_;
    std::shared_ptr<PensionEmployerViewController> employer_;
    std::shared_ptr<OwnSavingViewController> ownSaving_;
};
