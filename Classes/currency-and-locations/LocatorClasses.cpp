/*
 * Ties seven class-name strings to factories in the shared class registry, so that code holding
 * only a name can build the matching object. The map view controller is built through its own
 * create(), while the other six are registered by type.
 */
#include "LocatorClasses.h"

#include "AIMapCurlViewController.h"
#include "AIMapDetailViewController.h"
#include "AIMapSettingsViewController.h"
#include "AIMapTableCell.h"
#include "AIMapTableView.h"
#include "AIMapView.h"
#include "AIMapViewController.h"
#include "ui/ClassRegistry.h"

void LocatorClasses::registerAll() {
    auto& registry = ui::ClassRegistry::shared();
    registry.registerClass("AIMapViewController", [] { return AIMapViewController::create(); });
    registry.registerType<AIMapView>("AIMapView");
    registry.registerType<AIMapTableView>("AIMapTableView");
    registry.registerType<AIMapTableCell>("AIMapTableCell");
    registry.registerType<AIMapDetailViewController>("AIMapDetailViewController");
    registry.registerType<AIMapSettingsViewController>("AIMapSettingsViewController");
    registry.registerType<AIMapCurlViewController>("AIMapCurlViewController");
}
