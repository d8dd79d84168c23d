/*
 * Declares a controller that is its own table data source, table delegate and image delegate. The
 * owner of the screen sets person and settlement and then pushes it; the view methods read both
 * when the screen appears. The Row values tie the table together, since layout, amounts and
 * selection all switch on them. Neither setter redraws, so a value set while the screen is visible
 * shows only at the next refresh.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "VuzoRed/APImageOperationDelegate.h"
#include "expenses/APSettlement.h"
#include "persons/APPerson.h"
#include "shell/AIBaseViewController.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableView.h"

class AISettlementPersonCell;

// One participant of a settlement: contact details and picture, and what the person paid,
// the person's share and what the person gets back. The name opens the person editor, the
// paid row the person's outlays.
class AISettlementPersonViewController : public AIBaseViewController,
                                         public APImageOperationDelegate,
                                         public ui::TableViewDataSource,
                                         public ui::TableViewDelegate {
public:
    // The values are the table's row numbers, and RowCount is what the table gets as its number of
    // rows, so it must stay one above the last row. The type matches the unsigned row of an index
    // path. A new row also needs a case in amountForRow and its own text in the cell method.
    enum Row : std::size_t { RowPaid = 0, RowShare = 1, RowGetsBack = 2, RowCount = 3 };

    AISettlementPersonViewController() : AIBaseViewController("AISettlementPersonViewController") {}

    std::string className() const override { return "AISettlementPersonViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    const std::shared_ptr<APPerson>& person() const { return person_; }
    // Takes the pointer by value and moves it in, so the controller shares ownership of the
    // person. Null is allowed: the contact details are then left unfilled.
    void setPerson(std::shared_ptr<APPerson> person) { person_ = std::move(person); }
    const std::shared_ptr<APSettlement>& settlement() const { return settlement_; }
    void setSettlement(std::shared_ptr<APSettlement> settlement) { settlement_ = std::move(settlement); }

    const std::shared_ptr<ui::ImageView>& profileImageView() const { return profileImageView_; }
    const std::shared_ptr<ui::Label>& emailLabel() const { return emailLabel_; }
    const std::shared_ptr<ui::Label>& phoneNumberLabel() const { return phoneNumberLabel_; }
    const std::shared_ptr<ui::Button>& mainButton() const { return mainButton_; }
    const std::shared_ptr<ui::TableView>& personExpensesSummaryTable() const { return personExpensesSummaryTable_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void didPressEditPerson(ui::InterfaceObject& sender);
    void didPressSetHightlightState(ui::InterfaceObject& sender);
    void didPressEndHightlighState(ui::InterfaceObject& sender);
    // Reached by selecting the paid row; does nothing when the controller is not inside a
    // navigation controller.
    void openExpenditureList();

    void imageDidLoad(const std::shared_ptr<gfx::Image>& image, const std::string& url) override;
    // A failed download changes nothing: the image view keeps its present picture.
    void imageDidFailLoadForURL(const std::string&) override {}
    // Says that the failure callback above is implemented, even though its body is empty.
    bool implementsImageDidFailLoadForURL() const override { return true; }

    // The amount of a summary row; never below zero.
    core::Decimal amountForRow(std::size_t row) const;

    std::size_t numberOfSectionsInTableView(ui::TableView&) override { return 1; }
    std::size_t tableViewNumberOfRowsInSection(ui::TableView&, std::size_t) override { return RowCount; }
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    void tableViewWillDisplayCellForRowAtIndexPath(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath indexPath) override;
    std::optional<ui::IndexPath> tableViewWillSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;

private:
    // Requires person_ to be set.
    void showPicture();
    void setDetailsHighlighted(bool highlighted);

    std::shared_ptr<APPerson> person_;
    std::shared_ptr<APSettlement> settlement_;
    // This and the pointers below are filled by name through bindInterface and may be null, which
    // is why each use is guarded.
    std::shared_ptr<ui::ImageView> profileImageView_;
    std::shared_ptr<ui::ImageView> mailIcon_;
    std::shared_ptr<ui::ImageView> phoneIcon_;
    std::shared_ptr<ui::Label> emailLabel_;
    std::shared_ptr<ui::Label> phoneNumberLabel_;
    std::shared_ptr<ui::Button> mainButton_;
    std::shared_ptr<ui::Label> expenditureCurrency_;
    std::shared_ptr<ui::Label> hasToPAyCurrency_;
    std::shared_ptr<ui::Label> shallReceiveCurrency_;
    std::shared_ptr<ui::TableView> personExpensesSummaryTable_;
};
