/*
 * Connects the menu and the class registry to the quick-balance service. Each service hook looks
 * up the shared BizBalanceInApp when it is called, so install itself does not ask for the
 * instance.
 */
#include "quick-balance/QuickBalanceLaunchHooks.h"

#include "quick-balance/AIBalanceInAppMenuAppletViewController.h"
#include "quick-balance/AIBalanceInAppMenuViewController.h"
#include "quick-balance/AIBalanceInAppPopUpView.h"
#include "quick-balance/BizBalanceInApp.h"
#include "quick-balance/ZerkOAuthViewControllerTouch.h"
#include "shell/AIMenuViewController.h"
#include "ui/ClassRegistry.h"

void QuickBalanceLaunchHooks::install() {
    auto& registry = ui::ClassRegistry::shared();
    // The registered texts are lookup keys: renaming a class in code without its text, or the
    // other way round, changes what a lookup by name finds.
    registry.registerType<ZerkOAuthViewControllerTouch>("ZerkOAuthViewControllerTouch");
    registry.registerType<AIBalanceInAppMenuViewController>("AIBalanceInAppMenuViewController");
    registry.registerType<AIBalanceInAppMenuAppletViewController>("AIBalanceInAppMenuAppletViewController");
    AIMenuViewController::QuickBalanceHooks hooks;
    hooks.start = [] { BizBalanceInApp::sharedInstance()->startFromMenu(); };
    hooks.isActivated = [] { return BizBalanceInApp::sharedInstance()->isActivated(); };
    hooks.signIn = [](const std::shared_ptr<ui::NavigationController>& navigation) {
        BizBalanceInApp::sharedInstance()->signIntoTUVBalanceService(navigation);
    };
    hooks.mobileBankClosed = [] {
        auto service = BizBalanceInApp::sharedInstance();
        // The caches are dropped before the count is fetched; the other way round, the deletion
        // would follow a fetch already begun.
        service->deleteNonAccountsCaches();
        service->fetchEInvoiceCount();
    };
    hooks.shouldOfferActivation = [] { return BizBalanceInApp::sharedInstance()->shouldOfferActivationPopup(); };
    hooks.activationOffered = [] { BizBalanceInApp::sharedInstance()->setHasShownPopupThisInstance(true); };
    hooks.makeActivationPopup = [](const gfx::Rect& frame, std::weak_ptr<AIActivateBalanceInAppDelegate> delegate) {
        auto popup = AIBalanceInAppPopUpView::initWithFrame(frame);
        popup->setDelegate(std::move(delegate));
        // Returned as a plain ui::View, so the menu need not know the popup's class.
        return std::shared_ptr<ui::View>(popup);
    };
    AIMenuViewController::setQuickBalanceHooks(std::move(hooks));
}
