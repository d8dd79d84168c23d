/*
 * Declares a three-row edit form whose controller acts as its own table data source, table
 * delegate and text delegate, so the rows, their heights, their selection and the typing are
 * answered by one object. The caller hands in the settlement, the new-or-existing flag and a
 * delegate through the setters, which only store what they get. The row cells and the confirmed
 * date are members, so they outlast a single table callback and are shared by the table, the
 * button handlers and the date panel.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/Date.h"
#include "expenses/AISettlementEditViewControllerDelegate.h"
#include "expenses/APSettlement.h"
#include "shell/AIBaseViewController.h"
#include "shell/AITextFieldCell.h"
#include "shell/AITextViewCell.h"
#include "ui/DatePicker.h"
#include "ui/NavigationBar.h"
#include "ui/TableView.h"
#include "ui/TextFieldDelegate.h"
#include "ui/TextViewDelegate.h"

// The form of a settlement's title, date and note: modal as the root of its own navigation
// controller for a new settlement (with Abort), pushed for an existing one. The date is chosen
// in a panel that slides up over the dimmed window; nothing is written before Save.
class AISettlementEditViewController : public AIBaseViewController,
                                       public ui::TableViewDataSource,
                                       public ui::TableViewDelegate,
                                       public ui::TextFieldDelegate,
                                       public ui::TextViewDelegate {
public:
    static constexpr double kAnimationDuration = 0.3;
    static constexpr double kOverlayAlpha = 0.7;

    AISettlementEditViewController() : AIBaseViewController("AISettlementEditViewController") {}

    std::string className() const override { return "AISettlementEditViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    const std::shared_ptr<APSettlement>& settlement() const { return settlement_; }
    // The settlement is shared, not copied, so the caller and this form hold the same object. It
    // is taken by value and moved, which lets a caller give up its own reference without an extra
    // count.
    void setSettlement(std::shared_ptr<APSettlement> settlement) { settlement_ = std::move(settlement); }
    bool isNewSettlement() const { return isNewSettlement_; }
    // The flag starts as false, so a form that is not told otherwise treats its settlement as an
    // existing one.
    void setIsNewSettlement(bool isNew) { isNewSettlement_ = isNew; }
    // Locking yields null once the delegate is gone, so test the result before each use and do not
    // keep it longer than the call needs.
    std::shared_ptr<AISettlementEditViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<AISettlementEditViewControllerDelegate>& delegate) { delegate_ = delegate; }

    const std::shared_ptr<ui::TableView>& editTableView() const { return editTableView_; }
    const std::shared_ptr<ui::View>& pickerView() const { return pickerView_; }
    const std::shared_ptr<ui::DatePicker>& datePicker() const { return datePicker_; }
    const std::shared_ptr<ui::NavigationBar>& datePickerNavigationBar() const { return datePickerNavigationBar_; }
    const std::shared_ptr<ui::View>& overlayView() const { return overlayView_; }
    // Stays empty until a date is stored, so test it before reading the value; an empty optional
    // is not the same as a default date.
    const std::optional<core::Date>& confirmedDate() const { return confirmedDate_; }
    // The three rows' cells, made on first use.
    std::shared_ptr<AITextFieldCell> titleCell();
    std::shared_ptr<AITextFieldCell> dateCell();
    std::shared_ptr<AITextViewCell> noteCell();
    const std::string& trackMainPath() const { return trackMainPath_; }
    const std::string& trackPage() const { return trackPage_; }

    void viewDidLoad() override;

    void didPressSaveButton(ui::InterfaceObject& sender);
    void didPressCloseButton(ui::InterfaceObject& sender) override;
    void didPressChangeDate(ui::InterfaceObject& sender);
    void didPressCancelChangeDate(ui::InterfaceObject& sender);
    void showDatePicker();
    void hideDatePicker();

    // The section is ignored, so each section the table asks about is given the same three rows:
    // title, date and note.
    std::size_t tableViewNumberOfRowsInSection(ui::TableView&, std::size_t) override { return 3; }
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;

    bool textFieldShouldBeginEditing(ui::TextField& field) override;
    bool textFieldShouldReturn(ui::TextField& field) override;

private:
    bool isOnlyScreen() const;
    void setUpTracking();
    void prepareDatePicker();
    void setUpNavigationBars();
    void setTableInsets(double contentBottom, double indicatorBottom);
    void track(int kind, const std::string& end);
    void close();

    std::shared_ptr<APSettlement> settlement_;
    bool isNewSettlement_ = false;
    // Held weakly so that the form does not keep its delegate alive, which could otherwise form a
    // cycle when the delegate also holds the form.
    std::weak_ptr<AISettlementEditViewControllerDelegate> delegate_;
    std::shared_ptr<ui::TableView> editTableView_;
    std::shared_ptr<ui::View> pickerView_;
    std::shared_ptr<ui::DatePicker> datePicker_;
    std::shared_ptr<ui::NavigationBar> datePickerNavigationBar_;
    std::shared_ptr<ui::View> overlayView_;
    // The cells are owned here as well as by the table, so what the user typed survives a cell
    // scrolling out of sight.
    std::shared_ptr<AITextFieldCell> titleCell_;
    std::shared_ptr<AITextFieldCell> dateCell_;
    std::shared_ptr<AITextViewCell> noteCell_;
    std::optional<core::Date> confirmedDate_;
    std::string trackMainPath_;
    std::string trackPage_;
};
