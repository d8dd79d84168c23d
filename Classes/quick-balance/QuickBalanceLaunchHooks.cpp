#include "quick-balance/QuickBalanceLaunchHooks.h"

#include "quick-balance/BizBalanceInApp.h"
#include "quick-balance/ZerkOAuthViewControllerTouch.h"
#include "shell/AIMenuViewController.h"
#include "ui/ClassRegistry.h"

void QuickBalanceLaunchHooks::install() {
    ui::ClassRegistry::shared().registerType<ZerkOAuthViewControllerTouch>("ZerkOAuthViewControllerTouch");
    AIMenuViewController::QuickBalanceHooks hooks;
    hooks.start = [] { BizBalanceInApp::sharedInstance()->startFromMenu(); };
    hooks.isActivated = [] { return BizBalanceInApp::sharedInstance()->isActivated(); };
    hooks.signIn = [](const std::shared_ptr<ui::NavigationController>& navigation) {
        BizBalanceInApp::sharedInstance()->signIntoTUVBalanceService(navigation);
    };
    hooks.mobileBankClosed = [] {
        auto service = BizBalanceInApp::sharedInstance();
        service->deleteNonAccountsCaches();
        service->fetchEInvoiceCount();
    };
    AIMenuViewController::setQuickBalanceHooks(std::move(hooks));
}
