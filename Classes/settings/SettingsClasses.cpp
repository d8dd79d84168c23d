/*
 * Ties three names to their C++ types in the shared class registry, so code that holds only a
 * string can reach the type once registerAll has run.
 */
#include "settings/SettingsClasses.h"

#include "settings/AIInformationViewController.h"
#include "settings/MoreAppsTableViewCell.h"
#include "settings/MoreAppsViewcontroller.h"
#include "ui/ClassRegistry.h"

void SettingsClasses::registerAll() {
    auto& registry = ui::ClassRegistry::shared();
    registry.registerType<AIInformationViewController>("AIInformationViewController");
    registry.registerType<MoreAppsViewcontroller>("MoreAppsViewcontroller");
    registry.registerType<MoreAppsTableViewCell>("MoreAppsTableViewCell");
}
