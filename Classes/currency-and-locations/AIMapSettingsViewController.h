/*
 * Holds what the choice page needs: a weak delegate to report to, the type to mark at the start
 * and the segmented control. The presenter sets the first two before showing the page; from then
 * on the control alone carries the user's choice.
 */
#pragma once

#include <memory>
#include <string>

#include "AIMapSettingsDelegate.h"
#include "shell/AIBaseViewController.h"
#include "ui/SegmentedControl.h"

// The page under the map: map, satellite, hybrid or list.
class AIMapSettingsViewController : public AIBaseViewController {
public:
    static constexpr const char* kInterfaceName = "AIMapSettingsViewController";

    AIMapSettingsViewController();

    std::string className() const override { return "AIMapSettingsViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidUnload() override;

    std::weak_ptr<AIMapSettingsDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<AIMapSettingsDelegate> delegate) { delegate_ = std::move(delegate); }
    int startMapType() const { return startMapType_; }
    // Shows at the next viewWillAppear, not at once. A user's choice is not written back here, so
    // a further appearance marks this value again.
    void setStartMapType(int type) { startMapType_ = type; }
    const std::shared_ptr<ui::SegmentedControl>& segmentedControl() const { return segmentedControl_; }
    void setSegmentedControl(std::shared_ptr<ui::SegmentedControl> control) { segmentedControl_ = std::move(control); }

    void selectedSegmentIndexChanged(ui::InterfaceObject& sender);

private:
    // Weak, because the locator is the delegate and also owns the container that presents this
    // page; a strong pointer back could keep both alive.
    std::weak_ptr<AIMapSettingsDelegate> delegate_;
    int startMapType_ = 0;
    std::shared_ptr<ui::SegmentedControl> segmentedControl_;
};
