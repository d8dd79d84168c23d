/*
 * Declares a fixed form of four rows whose values come in through setters and go out as a text
 * message. The setters must run before the first cell is made, because a cell copies its starting
 * text then and a later set does not reach it. The tracking path and page are needed before the
 * view loads, since loading already reports a page view. The Row values tie the table rows, the
 * cell array and the text lookups together.
 */
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "persons/APPerson.h"
#include "shell/AIBaseViewController.h"
#include "shell/AITextFieldCell.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TextFieldDelegate.h"

// Confirms a friend payment of a settlement debt: the amount, the friend, the friend's SMS name
// and a message, and on confirmation the bank's pay command in the SMS composer, addressed to
// the bank's short number. Once it is out of sight it leaves its navigation stack.
class AISettlementLedgerMessageConfirmViewController : public AIBaseViewController,
                                                       public ui::TableViewDataSource,
                                                       public ui::TableViewDelegate,
                                                       public ui::TextFieldDelegate {
public:
    // The values are used directly as table rows and as indexes into cells_, so they must run from
    // 0 without gaps, with RowCount last as the size.
    enum Row : std::size_t { RowAmount = 0, RowPerson = 1, RowSMSName = 2, RowMessage = 3, RowCount = 4 };
    static constexpr double kRowHeight = 44;
    // Bottom room added to the table while a field is edited, so that even the last row can scroll
    // up above the keyboard.
    static constexpr double kKeyboardInset = 205;

    AISettlementLedgerMessageConfirmViewController() : AIBaseViewController("AISettlementLedgerMessageConfirmViewController") {}

    std::string className() const override { return "AISettlementLedgerMessageConfirmViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    void setPerson(std::shared_ptr<APPerson> person) { person_ = std::move(person); }
    void setAmount(std::string amount) { amount_ = std::move(amount); }
    void setSmsName(std::string name) { smsName_ = std::move(name); }
    // Only the first text of the message row; the user may change it before paying, and the
    // command uses the changed text.
    void setSettlementMessage(std::string message) { settlementMessage_ = std::move(message); }
    void setTrackMainPath(std::string path) { trackMainPath_ = std::move(path); }
    void setTrackPage(std::string page) { trackPage_ = std::move(page); }

    // The row's cell, made on first use and kept.
    std::shared_ptr<AITextFieldCell> cellForRow(std::size_t row);
    const std::shared_ptr<ui::TableView>& settlementContentTableView() const { return settlementContentTableView_; }

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    void didPressAcceptTransaction(ui::InterfaceObject& sender);
    void keyboardWillHide();

    std::size_t numberOfSectionsInTableView(ui::TableView&) override { return 1; }
    std::size_t tableViewNumberOfRowsInSection(ui::TableView&, std::size_t) override { return RowCount; }
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) override;
    // Answering with no index path declines the selection, so a tap on a row does not highlight
    // it; the text fields still take touches themselves.
    std::optional<ui::IndexPath> tableViewWillSelectRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return std::nullopt; }

    void textFieldDidBeginEditing(ui::TextField& field) override;
    bool textFieldShouldReturn(ui::TextField& field) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(ui::TextField& field, core::Range range,
                                                                 const std::string& text) override;

private:
    // Reads the live text of the row's field, or an empty string when its cell cannot be made.
    std::string fieldText(std::size_t row);

    std::shared_ptr<APPerson> person_;
    std::string amount_;
    std::string smsName_;
    std::string settlementMessage_;
    std::string trackMainPath_;
    std::string trackPage_;
    // One slot per row, null until that row is first asked for. The text field callbacks compare
    // against these cells to find the row being edited.
    std::array<std::shared_ptr<AITextFieldCell>, RowCount> cells_;
    std::shared_ptr<ui::TableView> settlementContentTableView_;
    std::shared_ptr<ui::Label> informationLabel_;
    std::shared_ptr<ui::Button> confirmButton_;
};
