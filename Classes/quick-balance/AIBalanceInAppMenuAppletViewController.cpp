/*
 * Adapts the settings screen to its applet form by letting the base class build everything and
 * then replacing the left button, the title and the exit.
 */
#include "quick-balance/AIBalanceInAppMenuAppletViewController.h"

#include "ZIRaradoroz/RMLocalizedString.h"
#include "quick-balance/BizBalanceInApp.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"

AIBalanceInAppMenuAppletViewController::AIBalanceInAppMenuAppletViewController()
    : AIBalanceInAppMenuViewController(kInterfaceName) {}

void AIBalanceInAppMenuAppletViewController::viewDidLoad() {
    AIBalanceInAppMenuViewController::viewDidLoad();
    std::shared_ptr<ui::NavigationItem> item;
    // The bar's top item is preferred; without a navigation controller or a top item the screen's
    // own item is used.
    if (auto navigation = navigationController()) item = navigation->navigationBar()->topItem();
    if (!item) item = navigationItem();
    item->setLeftBarButtonItem(closeBarButtonItem());
    auto title = titleLabelWithText(rmLocalizedString("AIBalanceInAppKey"));
    title->setAdjustsFontSizeToFitWidth(true);
    title->setMinimumFontSize(10);
    item->setTitleView(title);
}

// Closes before deactivating, and unlike the base form records no usage event.
void AIBalanceInAppMenuAppletViewController::confirmDeactivation(ui::InterfaceObject& sender) {
    didPressCloseButton(sender);
    BizBalanceInApp::sharedInstance()->deactivateService();
}
