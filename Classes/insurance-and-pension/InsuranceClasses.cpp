/*
 * Fills the shared class registry with the types that are to be created from a name at run time.
 * One call enters them all, and it has to come before the first lookup of any of these names. The
 * entries do not use one another, so their order carries no dependency.
 */
#include "insurance-and-pension/InsuranceClasses.h"

#include "insurance-and-pension/AccidentSicknessViewController.h"
#include "insurance-and-pension/BringThisViewController.h"
#include "insurance-and-pension/CancellationViewController.h"
#include "insurance-and-pension/CompareBasisBestViewController.h"
#include "insurance-and-pension/ComparisonCell.h"
#include "insurance-and-pension/ComparisonTableSectionHeaderView.h"
#include "insurance-and-pension/ComparisonTableView.h"
#include "insurance-and-pension/DelayViewController.h"
#include "insurance-and-pension/LostStolenViewController.h"
#include "insurance-and-pension/MasterCardInsuranceViewController.h"
#include "insurance-and-pension/OwnSavingViewController.h"
#include "insurance-and-pension/PensionAppletViewController.h"
#include "insurance-and-pension/PensionEmployerViewController.h"
#include "insurance-and-pension/PensionGovernmentViewController.h"
#include "insurance-and-pension/PensionPyramidViewController.h"
#include "insurance-and-pension/TravelInsuranceMainViewController.h"
#include "insurance-and-pension/WhatIsPensionViewController.h"
#include "insurance-and-pension/WholeYearInsuranceViewController.h"
#include "insurance-and-pension/YourPensionViewController.h"
#include "ui/ClassRegistry.h"

void InsuranceClasses::registerAll() {
    auto& registry = ui::ClassRegistry::shared();
    // The string is the lookup key and is separate from the template argument, so renaming a class
    // does not change it. Keep the string, the class's className() and the names used in interface
    // files in step.
    registry.registerType<TravelInsuranceMainViewController>("TravelInsuranceMainViewController");
    registry.registerType<WholeYearInsuranceViewController>("WholeYearInsuranceViewController");
    registry.registerType<MasterCardInsuranceViewController>("MasterCardInsuranceViewController");
    registry.registerType<BringThisViewController>("BringThisViewController");
    registry.registerType<AccidentSicknessViewController>("AccidentSicknessViewController");
    // The delay and lost-property pages are entered under their own names although they share one
    // interface file. Their common base, InsuranceOnDamageViewController, has no entry, so a
    // lookup must name the topic.
    registry.registerType<DelayViewController>("DelayViewController");
    registry.registerType<LostStolenViewController>("LostStolenViewController");
    registry.registerType<CancellationViewController>("CancellationViewController");
    registry.registerType<CompareBasisBestViewController>("CompareBasisBestViewController");
    // These three are views, not screens. The table obtains its cells and headers through their
    // own loadFromInterface methods.
    registry.registerType<ComparisonTableView>("ComparisonTableView");
    registry.registerType<ComparisonCell>("ComparisonCell");
    registry.registerType<ComparisonTableSectionHeaderView>("ComparisonTableSectionHeaderView");
    // The pension screens start here. The applet constructs its tab screens directly, so their
    // entries serve lookups by name and not the tabs themselves.
    registry.registerType<PensionAppletViewController>("PensionAppletViewController");
    registry.registerType<WhatIsPensionViewController>("WhatIsPensionViewController");
    registry.registerType<PensionPyramidViewController>("PensionPyramidViewController");
    registry.registerType<YourPensionViewController>("YourPensionViewController");
    registry.registerType<PensionGovernmentViewController>("PensionGovernmentViewController");
    registry.registerType<PensionEmployerViewController>("PensionEmployerViewController");
    registry.registerType<OwnSavingViewController>("OwnSavingViewController");
}
