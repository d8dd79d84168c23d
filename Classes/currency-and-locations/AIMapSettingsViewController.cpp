/*
 * Runs the page on which the user chooses how the locator shows its places. The presenter sets the
 * delegate and the start type; viewDidLoad then titles the segments, viewWillAppear marks the
 * current one, and a change is handed to the delegate as the segment's index. That index is itself
 * the map type, so the order of the segments is part of the agreement with the delegate.
 */
#include "AIMapSettingsViewController.h"

#include "LocalizationSystem/RMLocalizationSystem.h"

namespace {

// Positions 0 to 3 are the map types, so moving a key would put its title on a different choice.
constexpr const char* kSegmentKeys[] = {"MapSegmentedControllerMapKey", "MapSegmentedControllerSatteliteKey",
                                        "MapSegmentedControllerHybridKey", "MapSegmentedControllerListKey"};

}  // namespace

AIMapSettingsViewController::AIMapSettingsViewController() : AIBaseViewController(kInterfaceName) {}

void AIMapSettingsViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    b.outlet("segmentedControl", segmentedControl_);
    b.action("selectedSegmentIndexChanged", *this, &AIMapSettingsViewController::selectedSegmentIndexChanged);
}

void AIMapSettingsViewController::viewDidLoad() {
    AIBaseViewController::viewDidLoad();
    setNavigationIdent(std::string("MapSettingsViewController"));
    if (!segmentedControl_) return;
    auto* localization = RMLocalizationSystem::sharedLocalSystem().get();
    std::size_t segment = 0;
    for (const char* key : kSegmentKeys) {
        std::string title = localization->localizedStringForKey(key);
        // Copes with an interface file that has too few segments: with two present, 0 and 1 are
        // retitled, 2 and 3 inserted.
        if (segment < segmentedControl_->numberOfSegments()) segmentedControl_->setTitle(title, segment);
        else segmentedControl_->insertSegmentWithTitle(title, segment);
        ++segment;
    }
}

void AIMapSettingsViewController::viewWillAppear(bool animated) {
    AIBaseViewController::viewWillAppear(animated);
    // Runs after viewDidLoad, so inserted segments exist by the time one is selected.
    if (segmentedControl_) segmentedControl_->setSelectedSegmentIndex(startMapType_);
}

void AIMapSettingsViewController::viewDidUnload() {
    AIBaseViewController::viewDidUnload();
    segmentedControl_.reset();
}

void AIMapSettingsViewController::selectedSegmentIndexChanged(ui::InterfaceObject&) {
    // The delegate may be gone by now; the change is then dropped.
    auto delegate = delegate_.lock();
    if (delegate && segmentedControl_) delegate->didChangeMapTypeTo(segmentedControl_->selectedSegmentIndex());
}
