/*
 * Runs a static page of five labels: binding connects them by outlet name, loading gives them
 * their texts and reports the opening, and unloading lets them go.
 */
#include "insurance-and-pension/BringThisViewController.h"

#include "VuzoRed/UsageTrackingHelper.h"
#include "insurance-and-pension/InsurancePage.h"

void BringThisViewController::bindInterface(ui::InterfaceBindings& b) {
    // The base class binds first, so that outlets of its own are connected too.
    AIBaseViewController::bindInterface(b);
    b.outlet("headerLabel", headerLabel_);
    b.outlet("travelInsuranceProofHeaderLabel", travelInsuranceProofHeaderLabel_);
    b.outlet("travelInsuranceProofDescLabel", travelInsuranceProofDescLabel_);
    b.outlet("europeiskeTitleLabel", europeiskeTitleLabel_);
    b.outlet("europeiskeDescLabel", europeiskeDescLabel_);
}

void BringThisViewController::viewDidLoad() {
    AIBaseViewController::viewDidLoad();
    InsurancePage::setupNavigationItem(*this, true);
    // Works on the bound labels, so bindInterface() must have run before the view loads.
    localizeUIControls();
    UsageTrackingHelper::trackOpeningViewController(className());
}

void BringThisViewController::viewDidUnload() {
    AIBaseViewController::viewDidUnload();
    // Drops this screen's share in each label; the accessors return null from here on.
    headerLabel_.reset();
    travelInsuranceProofHeaderLabel_.reset();
    travelInsuranceProofDescLabel_.reset();
    europeiskeTitleLabel_.reset();
    europeiskeDescLabel_.reset();
}

void BringThisViewController::localizeUIControls() {
    // Just the label is passed on, without a text key. The pointer is null for an outlet that was
    // not bound.
    for (const auto& label : {headerLabel_, travelInsuranceProofHeaderLabel_, travelInsuranceProofDescLabel_,
                              europeiskeTitleLabel_, europeiskeDescLabel_})
        InsurancePage::localizeHeldKey(label.get());
}
