/*
 * Sets up a page with a short comparison table, a web view with localized HTML, an order button
 * and a table row that leads to the full comparison. The two tables work differently: the
 * comparison table is handed its items directly, while the row's table asks this controller for
 * its cell and reports the tap back. As with any interface-bound view, outlets may be null and are
 * tested or passed on as raw pointers.
 */
#include "insurance-and-pension/WholeYearInsuranceViewController.h"

#include "VuzoRed/UsageTrackingHelper.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "insurance-and-pension/CompareBasisBestViewController.h"
#include "insurance-and-pension/InsuranceCallHelper.h"
#include "insurance-and-pension/InsurancePage.h"
#include "ui/ImageView.h"
#include "ui/NamedImages.h"
#include "ui/NavigationController.h"
#include "ui/TableViewCell.h"

namespace {

constexpr const char* kCellIdentifier = "CellID";

}  // namespace

void WholeYearInsuranceViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    b.outlet("comparisonTable", comparisonTable_);
    b.outlet("goToFullComparisonTable", goToFullComparisonTable_);
    b.outlet("orderInsuranceButton", orderInsuranceButton_);
    b.outlet("headerLabel", headerLabel_);
    b.outlet("basicLabel", basicLabel_);
    b.outlet("webView", webView_);
    b.action("didPressCallOrderInsuranceButton", *this, &WholeYearInsuranceViewController::didPressCallOrderInsuranceButton);
}

// The base call comes first, then the navigation item, tables and texts, and the opening is
// tracked last.
void WholeYearInsuranceViewController::viewDidLoad() {
    AIBaseViewController::viewDidLoad();
    InsurancePage::setupNavigationItem(*this, true);
    if (goToFullComparisonTable_) {
        auto self = std::dynamic_pointer_cast<WholeYearInsuranceViewController>(sharedController());
        goToFullComparisonTable_->setDataSource(self);
        goToFullComparisonTable_->setTableDelegate(self);
    }
    // Items are added rather than replaced, so this belongs to the loading of the view and should
    // not be repeated on each appearance.
    populateComparisonTable();
    localizeUIControls();
    UsageTrackingHelper::trackOpeningViewController(className());
}

// Returning from the full comparison would otherwise leave its row highlighted.
void WholeYearInsuranceViewController::viewWillAppear(bool animated) {
    AIBaseViewController::viewWillAppear(animated);
    if (goToFullComparisonTable_)
        if (auto selected = goToFullComparisonTable_->indexPathForSelectedRow())
            goToFullComparisonTable_->deselectRowAtIndexPath(*selected, true);
}

// Drops the outlets so that the views can be freed. The methods that use them test for null, so a
// late call does no harm.
void WholeYearInsuranceViewController::viewDidUnload() {
    AIBaseViewController::viewDidUnload();
    comparisonTable_.reset();
    goToFullComparisonTable_.reset();
    orderInsuranceButton_.reset();
    headerLabel_.reset();
    basicLabel_.reset();
    webView_.reset();
}

void WholeYearInsuranceViewController::populateComparisonTable() {
    if (!comparisonTable_) return;
    // The section comes before its items, and reloadData comes last so that the table shows them
    // all.
    comparisonTable_->addSection("");
    // The teaser: the first two lines of the full comparison.
    comparisonTable_->addComparisonItem(InsuranceComparisonItem::localizedItemForRow(0, 0), 0);
    comparisonTable_->addComparisonItem(InsuranceComparisonItem::localizedItemForRow(1, 0), 0);
    comparisonTable_->reloadData();
}

void WholeYearInsuranceViewController::localizeUIControls() {
    if (orderInsuranceButton_)
        orderInsuranceButton_->setTitle(rmLocalizedString("OrderInsuranceKey"), ui::ControlStateNormal);
    // Both labels hold their own text key, whereas the web view is given its key by name.
    InsurancePage::localizeHeldKey(headerLabel_.get());
    InsurancePage::localizeHeldKey(basicLabel_.get());
    InsurancePage::loadLocalizedHTML(webView_.get(), "WholeYearTravelInsuranceHTMLKey");
}

void WholeYearInsuranceViewController::didPressCallOrderInsuranceButton(ui::InterfaceObject&) {
    InsuranceCallHelper::callOrderInsurance();
}

// The index path is ignored because each row gets the same text. The cell is set up in full each
// time, whether recycled or new.
std::shared_ptr<ui::TableViewCell> WholeYearInsuranceViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                                   ui::IndexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
    cell->textLabel()->setText(rmLocalizedString("CompareBasisBestKey"));
    cell->textLabel()->setFont(gfx::Font::boldSystemFont(16));
    cell->setAccessoryView(std::make_shared<ui::ImageView>(ui::NamedImages::image("accessorydisclosure_dark.png")));
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    return cell;
}

// Any tap opens the same comparison, so neither argument is needed. The navigation controller is
// checked first, so no screen is built that could not be pushed.
void WholeYearInsuranceViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&, ui::IndexPath) {
    auto navigation = navigationController();
    if (!navigation) return;
    auto comparison = std::make_shared<CompareBasisBestViewController>();
    // The comparison takes over this page's title, set before the push so that it is there when
    // the screen slides in.
    comparison->setTitle(title());
    navigation->pushViewController(comparison, true);
}
