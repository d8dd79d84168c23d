/*
 * Builds a light grey page that resizes with its container, and puts the tab's localized title on
 * the navigation item it is given.
 */
#include "expenses/AISettlementEmptyTabViewController.h"

#include "ZIRaradoroz/RMLocalizedString.h"
#include "gfx/Color.h"

void AISettlementEmptyTabViewController::loadView() {
    auto page = std::make_shared<ui::View>(gfx::Rect(0, 0, 320, 300));
    page->setBackgroundColor(gfx::Color::fromWhite(0.949, 1));
    page->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    setView(page);
}

void AISettlementEmptyTabViewController::setParentNavigationControllerAndNavigationItem(
    const std::shared_ptr<ui::NavigationController>&, const std::shared_ptr<ui::NavigationItem>& item) {
    if (!item) return;
    item->setTitleView(titleLabelWithText(rmLocalizedString(titleKey_)));
    // The item is the caller's and may still carry another tab's button.
    item->setRightBarButtonItem(nullptr);
}
