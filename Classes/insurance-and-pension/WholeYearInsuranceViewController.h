/*
 * Declares a screen that is also the data source and delegate of a table view, so questions about
 * rows and taps on them come back to the same object. The views are held in shared pointers that
 * start out null, and the public accessors expose those pointers, so a caller has to expect null
 * until a view has been set.
 */
#pragma once

#include <memory>
#include <string>

#include "insurance-and-pension/ComparisonTableView.h"
#include "shell/AIBaseViewController.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/WebView.h"

// The whole-year travel insurance: its description, the first two lines of the Basis/Best
// comparison, a row that opens the full comparison and the order button.
class WholeYearInsuranceViewController : public AIBaseViewController,
                                         public ui::TableViewDataSource,
                                         public ui::TableViewDelegate {
public:
    // Passed to the base class constructor. className() repeats the text as its own literal, so
    // changing one leaves the other as it was.
    static constexpr const char* kInterfaceName = "WholeYearInsuranceViewController";

    WholeYearInsuranceViewController() : AIBaseViewController(kInterfaceName) {}

    std::string className() const override { return "WholeYearInsuranceViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    // These accessors return references to the members: they follow later changes and must not
    // outlive the controller. Copy the pointer to keep a view alive.
    const std::shared_ptr<ComparisonTableView>& comparisonTable() const { return comparisonTable_; }
    const std::shared_ptr<ui::TableView>& goToFullComparisonTable() const { return goToFullComparisonTable_; }
    const std::shared_ptr<ui::Button>& orderInsuranceButton() const { return orderInsuranceButton_; }
    const std::shared_ptr<ui::WebView>& webView() const { return webView_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidUnload() override;

    void populateComparisonTable();
    void localizeUIControls();
    void didPressCallOrderInsuranceButton(ui::InterfaceObject& sender);

    // Both parameters are ignored, so the answer is one row for whichever section is asked about.
    std::size_t tableViewNumberOfRowsInSection(ui::TableView&, std::size_t) override { return 1; }
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    bool tableViewCanEditRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return false; }
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;

private:
    std::shared_ptr<ComparisonTableView> comparisonTable_;
    std::shared_ptr<ui::TableView> goToFullComparisonTable_;
    std::shared_ptr<ui::Button> orderInsuranceButton_;
    std::shared_ptr<ui::Label> headerLabel_;
    std::shared_ptr<ui::Label> basicLabel_;
    std::shared_ptr<ui::WebView> webView_;
};
