/*
 * Declares a controller that serves as data source and delegate of its own table and as delegate
 * of its text fields and note view. The receipt has to be set before the view loads, because
 * loading picks the currency, decides whether the amount can be edited and fills the cells.
 * Receipt and delegate are held weakly, so their owners must keep them alive while the form is in
 * use.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/NotificationCenter.h"
#include "currency-and-locations/APCurrency.h"
#include "expenses/APReceipt.h"
#include "expenses/AIReceiptEditViewControllerDelegate.h"
#include "expenses/ReceiptScratch.h"
#include "shell/AIBaseViewController.h"
#include "shell/AITextFieldCell.h"
#include "shell/AITextViewCell.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/TextFieldDelegate.h"
#include "ui/TextViewDelegate.h"

// The form of a receipt's title, amount, currency and note. It saves nothing: every finished edit
// goes to its delegate. An amount typed in a foreign currency is reported as its worth in the
// local currency beside the typed amount and code. A receipt whose foreign currency is no longer
// stored keeps its amount and currency as they are.
class AIReceiptEditViewController : public AIBaseViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate,
                                    public ui::TextFieldDelegate,
                                    public ui::TextViewDelegate {
public:
    static constexpr const char* kInterfaceName = "AIReceiptEditViewController";
    static constexpr const char* kCurrencyCellInterfaceName = "AIReceiptCurrencyCell";
    // The tags find the two labels inside the currency cell and must agree with its interface; a
    // label that is not found is skipped.
    static constexpr int kCurrencyNameTag = 10;
    static constexpr int kCurrencyLabelTag = 11;
    // The values are the row indexes of the single section, so a new row also needs the row count,
    // the cell lookup and the height updated.
    enum Row : std::size_t { TitleRow = 0, AmountRow = 1, CurrencyRow = 2, NoteRow = 3 };

    AIReceiptEditViewController() : AIBaseViewController(kInterfaceName) {}
    ~AIReceiptEditViewController() override;
    std::string className() const override { return "AIReceiptEditViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    // Null once the receipt's owner has let it go.
    std::shared_ptr<APReceipt> receipt() const { return receipt_.lock(); }
    // Keeps the receipt and renews the scratch copy from its stored values.
    void setReceipt(const std::shared_ptr<APReceipt>& receipt);
    const ReceiptScratch& tempReceipt() const { return tempReceipt_; }
    // Replaces the scratch value without touching the fields, which show it at the next fill.
    void setTempReceipt(ReceiptScratch scratch) { tempReceipt_ = std::move(scratch); }
    const std::shared_ptr<APCurrency>& currency() const { return currency_; }
    bool canEditAmountAndCurrency() const { return canEditAmountAndCurrency_; }
    // Takes effect on the currency row at the next fill, and is overwritten when the view loads.
    void setCanEditAmountAndCurrency(bool can) { canEditAmountAndCurrency_ = can; }
    std::shared_ptr<AIReceiptEditViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<AIReceiptEditViewControllerDelegate>& delegate) { delegate_ = delegate; }

    const std::shared_ptr<ui::TableView>& editTableView() const { return editTableView_; }
    const std::shared_ptr<AITextFieldCell>& editTitleCell() const { return editTitleCell_; }
    const std::shared_ptr<AITextFieldCell>& editAmountCell() const { return editAmountCell_; }
    const std::shared_ptr<ui::TableViewCell>& editCurrencyCell() const { return editCurrencyCell_; }
    const std::shared_ptr<AITextViewCell>& editNoteCell() const { return editNoteCell_; }
    // The text the currency row shows.
    std::string currencyText() const;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // Call after the view has loaded, since it refreshes the cells. A null currency is ignored.
    void didSelectCurrency(const std::shared_ptr<APCurrency>& currency);
    // The text is read from the amount field whatever is passed.
    void updateTempReceiptAmountFromString(const std::string& ignored = {});
    void traceEventWithType(int kind, const std::string& end);

    std::size_t tableViewNumberOfRowsInSection(ui::TableView&, std::size_t) override { return 4; }
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;

    bool textFieldShouldBeginEditing(ui::TextField& field) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(ui::TextField& field, core::Range range,
                                                                 const std::string& replacement) override;
    bool textFieldShouldEndEditing(ui::TextField& field) override;
    void textFieldDidEndEditing(ui::TextField& field) override;
    bool textFieldShouldReturn(ui::TextField& field) override;
    void textViewDidBeginEditing(ui::TextView& view) override;
    bool textViewShouldChangeTextInRangeReplacementText(ui::TextView& view, core::Range range, const std::string& text) override;
    void textViewDidEndEditing(ui::TextView& view) override;

private:
    void makeCells();
    void fillCells();
    bool isAmountField(const ui::TextField& field) const;
    // The amount the field shows for the scratch values.
    std::string amountText() const;
    void bringAmountTextIntoForm();
    void scrollRowToTop(std::size_t row);
    void keyboardWillShow(const core::Notification& notification);
    void keyboardWillHide();

    std::weak_ptr<APReceipt> receipt_;
    // Holds amounts and the foreign currency code while the form is edited; the receipt itself is
    // not written to.
    ReceiptScratch tempReceipt_;
    // The currency in which the typed amount is read. It may be null when neither the receipt's
    // currency nor a local one is found.
    std::shared_ptr<APCurrency> currency_;
    bool canEditAmountAndCurrency_ = true;
    // Read from the settlement once, at loading; it shortens the note row and the note view
    // together.
    bool settlementHasPersons_ = false;
    std::weak_ptr<AIReceiptEditViewControllerDelegate> delegate_;
    // Stays null if the interface binds no table, so its users check it first.
    std::shared_ptr<ui::TableView> editTableView_;
    std::shared_ptr<AITextFieldCell> editTitleCell_;
    std::shared_ptr<AITextFieldCell> editAmountCell_;
    std::shared_ptr<ui::TableViewCell> editCurrencyCell_;
    std::shared_ptr<AITextViewCell> editNoteCell_;
    // Keeps the tokens of the two keyboard observers for as long as the form lives.
    std::vector<core::ObserverToken> keyboardObservers_;
};
