/*
 * Ties four class names to their C++ types in the shared registry, so that a person screen or
 * control can be made from its name; the string is the lookup key.
 */
#include "persons/PersonScreenClasses.h"

#include "persons/AIPersonEditViewController.h"
#include "persons/AIPersonPickerViewController.h"
#include "persons/AIPersonSearchView.h"
#include "persons/FacebookLoginButton.h"
#include "ui/ClassRegistry.h"

void PersonScreenClasses::registerAll() {
    auto& registry = ui::ClassRegistry::shared();
    registry.registerType<FacebookLoginButton>("FacebookLoginButton");
    registry.registerType<AIPersonSearchView>("AIPersonSearchView");
    registry.registerType<AIPersonEditViewController>("AIPersonEditViewController");
    registry.registerType<AIPersonPickerViewController>("AIPersonPickerViewController");
}
