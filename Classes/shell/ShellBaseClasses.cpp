/*
 * Ties class names, given as text, to C++ types in the shared registry, so that screens, cells and
 * controls can be created from a name alone. The launch code runs this before it adds its own
 * names, and its helper skips a name the registry already holds, so an entry made here wins over a
 * later one there.
 */
#include "shell/ShellBaseClasses.h"

#include "shell/AIAppletBaseViewController.h"
#include "shell/AIBaseNavigationController.h"
#include "shell/AIBaseTableViewController.h"
#include "shell/AIBaseViewController.h"
#include "shell/AIGraphView.h"
#include "shell/AIHelpViewController.h"
#include "shell/AIImageView.h"
#include "shell/AILabel.h"
#include "shell/AINavigationBar.h"
#include "shell/AIPageControl.h"
#include "shell/AIShapeView.h"
#include "shell/AITextFieldCell.h"
#include "shell/AITextViewCell.h"
#include "shell/AIWallView.h"
#include "shell/AIWallViewCell.h"
#include "shell/CustomBackgroundViewForTableViewCell.h"
#include "shell/GGSegmentedControl.h"
#include "shell/OMPageControl.h"
#include "shell/TermsAndPrivacyViewController.h"
#include "ui/ClassRegistry.h"

// Each entry gives the type twice, as template argument and as text, and the compiler checks only
// the first: a misspelt name still builds and shows up only when something looks the class up. No
// entry depends on another, so their order is free. A new class needs its include above as well.
void ShellBaseClasses::registerAll() {
    auto& registry = ui::ClassRegistry::shared();
    registry.registerType<AIBaseViewController>("AIBaseViewController");
    registry.registerType<AIAppletBaseViewController>("AIAppletBaseViewController");
    registry.registerType<AIBaseNavigationController>("AIBaseNavigationController");
    registry.registerType<AIBaseTableViewController>("AIBaseTableViewController");
    registry.registerType<AINavigationBar>("AINavigationBar");
    registry.registerType<AILabel>("AILabel");
    registry.registerType<AIPageControl>("AIPageControl");
    registry.registerType<AIImageView>("AIImageView");
    registry.registerType<GGSegmentedControl>("GGSegmentedControl");
    registry.registerType<OMPageControl>("OMPageControl");
    registry.registerType<AIWallView>("AIWallView");
    registry.registerType<AIWallViewCell>("AIWallViewCell");
    registry.registerType<AIShapeView>("AIShapeView");
    registry.registerType<AIGraphView>("AIGraphView");
    registry.registerType<CustomBackgroundViewForTableViewCell>("CustomBackgroundViewForTableViewCell");
    registry.registerType<AITextFieldCell>("AITextFieldCell");
    registry.registerType<AITextViewCell>("AITextViewCell");
    registry.registerType<AIHelpViewController>("AIHelpViewController");
    registry.registerType<TermsAndPrivacyViewController>("TermsAndPrivacyViewController");
}
