/*
 * Puts a comparison table, its labels and an order button into a scrolling page. After binding,
 * viewDidLoad() places the content in the scroll view, fills the table row by row and sets the
 * texts; a press on the button goes straight to the call helper. The views are the only state, and
 * the set-up steps check for those that were not bound.
 */
#include "insurance-and-pension/CompareBasisBestViewController.h"

#include "VuzoRed/UsageTrackingHelper.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "insurance-and-pension/InsuranceCallHelper.h"
#include "insurance-and-pension/InsurancePage.h"

void CompareBasisBestViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    b.outlet("contentScrollView", contentScrollView_);
    b.outlet("scrollViewContent", scrollViewContent_);
    b.outlet("comparisonTable", comparisonTable_);
    b.outlet("headerLabel", headerLabel_);
    b.outlet("footnoteLabel1", footnoteLabel1_);
    b.outlet("footnoteLabel2", footnoteLabel2_);
    b.outlet("basicLabel", basicLabel_);
    b.outlet("orderInsuranceButton", orderInsuranceButton_);
    // The name must match the action in the interface description, just as the outlet names above
    // must match theirs.
    b.action("didPressCallInsuranceButton", *this, &CompareBasisBestViewController::didPressCallInsuranceButton);
}

void CompareBasisBestViewController::viewDidLoad() {
    AIBaseViewController::viewDidLoad();
    InsurancePage::setupNavigationItem(*this, false);
    setupScrollView();
    populateComparisonTable();
    localizeUIControls();
    UsageTrackingHelper::trackOpeningViewController(className());
}

void CompareBasisBestViewController::viewDidUnload() {
    AIBaseViewController::viewDidUnload();
    contentScrollView_.reset();
    scrollViewContent_.reset();
    comparisonTable_.reset();
    headerLabel_.reset();
    footnoteLabel1_.reset();
    footnoteLabel2_.reset();
    basicLabel_.reset();
    orderInsuranceButton_.reset();
}

void CompareBasisBestViewController::setupScrollView() {
    // Both views are needed: one to scroll and one to be scrolled. With either missing, the page
    // stays as it was loaded.
    if (!contentScrollView_ || !scrollViewContent_) return;
    contentScrollView_->addSubview(scrollViewContent_);
    const gfx::Rect frame = scrollViewContent_->frame();
    // A scroll view scrolls only over its content size, so it is set to the full size of the
    // content; otherwise the part below the screen could not be reached.
    contentScrollView_->setContentSize({frame.width(), frame.height()});
}

void CompareBasisBestViewController::populateComparisonTable() {
    if (!comparisonTable_) return;
    // The rows below address the sections by index, 0 and 1, so both are added first and in this
    // order.
    comparisonTable_->addSection("");
    comparisonTable_->addSection(rmLocalizedString("ExcessKey"));
    for (int row = 0; row < kFirstSectionRows; ++row) addComparisonItemForRow(row, 0);
    // Row numbers start again at 0, so the row alone doesn't identify a line: row 2 exists in both
    // sections.
    for (int row = 0; row < kExcessSectionRows; ++row) addComparisonItemForRow(row, 1);
    // Reloads once, after all 22 items are in, instead of after each one.
    comparisonTable_->reloadData();
}

// The section serves twice, to choose the text and to place the item, so the two can't disagree.
void CompareBasisBestViewController::addComparisonItemForRow(int row, int section) {
    if (comparisonTable_)
        comparisonTable_->addComparisonItem(InsuranceComparisonItem::localizedItemForRow(row, section), section);
}

void CompareBasisBestViewController::localizeUIControls() {
    if (headerLabel_) headerLabel_->setText(rmLocalizedString("CompareBasisBestKey"));
    if (orderInsuranceButton_)
        orderInsuranceButton_->setTitle(rmLocalizedString("OrderInsuranceKey"), ui::ControlStateNormal);
    // These labels are localized without a key from here, unlike the header and the button above.
    for (const auto& label : {footnoteLabel1_, footnoteLabel2_, basicLabel_}) InsurancePage::localizeHeldKey(label.get());
}

void CompareBasisBestViewController::didPressCallInsuranceButton(ui::InterfaceObject&) {
    InsuranceCallHelper::callOrderInsurance();
}
