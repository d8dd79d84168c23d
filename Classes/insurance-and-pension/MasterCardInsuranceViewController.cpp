/*
 * Fills a page with a localized HTML table and two localized labels once its view has loaded.
 * Binding comes first, then localization through the InsurancePage helpers, and unloading lets the
 * outlets go.
 */
#include "insurance-and-pension/MasterCardInsuranceViewController.h"

#include "VuzoRed/UsageTrackingHelper.h"
#include "insurance-and-pension/InsurancePage.h"

void MasterCardInsuranceViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    b.outlet("webView", webView_);
    b.outlet("headerLabel", headerLabel_);
    b.outlet("descLabel", descLabel_);
}

void MasterCardInsuranceViewController::viewDidLoad() {
    AIBaseViewController::viewDidLoad();
    InsurancePage::setupNavigationItem(*this, true);
    localizeUIControls();
    InsurancePage::disableWebViewBouncing(webView_.get());
    UsageTrackingHelper::trackOpeningViewController(className());
}

void MasterCardInsuranceViewController::viewDidUnload() {
    AIBaseViewController::viewDidUnload();
    webView_.reset();
    headerLabel_.reset();
    descLabel_.reset();
}

void MasterCardInsuranceViewController::localizeUIControls() {
    // The table's key is fixed here, while the labels bring their keys as their initial text from
    // the interface file. Changing those texts in the layout changes which strings are looked up.
    InsurancePage::loadLocalizedHTML(webView_.get(), "MasterCardTableHTMLKey");
    InsurancePage::localizeHeldKey(headerLabel_.get());
    InsurancePage::localizeHeldKey(descLabel_.get());
}
