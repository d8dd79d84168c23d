/*
 * Holds the declaration of a screen that works on one receipt handed to it from outside. A caller
 * makes the editor, sets the receipt, the new-or-existing flag and the bar title, then pushes it;
 * the setters just store their values, so they belong before the push. The same object is data
 * source and delegate for the table, delegate for the text fields, and receiver for the currency
 * picker and person messages, so those callbacks meet in its private fields. The chosen payer,
 * sharers and currency have fields of their own beside the receipt.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/NotificationCenter.h"
#include "currency-and-locations/AIReceiptCurrencyPickerDelegate.h"
#include "currency-and-locations/APCurrency.h"
#include "expenses/APReceipt.h"
#include "expenses/AISettlementReceiptPersonCell.h"
#include "persons/APPerson.h"
#include "persons/BizMessageDelegate.h"
#include "shell/AIBaseViewController.h"
#include "shell/AITextFieldCell.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TextFieldDelegate.h"

// The editor of one outlay: title, amount in any stored currency, the payer (one radio button)
// and the sharers (check boxes) among the settlement's persons. Save converts a foreign amount
// to the local currency, keeps what was typed beside it and splits the outlay into shares. An
// outlay in a currency that is no longer stored opens locked: only its title can change.
class AISettlementReceiptEditViewController : public AIBaseViewController,
                                              public ui::TableViewDataSource,
                                              public ui::TableViewDelegate,
                                              public ui::TextFieldDelegate,
                                              public AIReceiptCurrencyPickerDelegate,
                                              public BizMessageDelegate {
public:
    static constexpr const char* kPersonCellIdentifier = "AIReceiptEditPersonCell";
    static constexpr const char* kPersonHeaderIdentifier = "AISettlementReceiptEditPersonHeaderCell";
    static constexpr const char* kCurrencyCellInterface = "AIReceiptCurrencyCell";
    static constexpr const char* kTrackMainPath = "/VurIrorevuze/Utlegg/EnkeltUtlegg";
    static constexpr int kCurrencyNameTag = 10;
    static constexpr int kCurrencyTitleTag = 11;
    static constexpr double kAnimationDuration = 0.3;

    AISettlementReceiptEditViewController() : AIBaseViewController("AISettlementReceiptEditViewController") {}
    // Defined out of line, so the clean-up code is in the implementation and a change to it does
    // not touch this header.
    ~AISettlementReceiptEditViewController() override;

    std::string className() const override { return "AISettlementReceiptEditViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    const std::shared_ptr<APReceipt>& receipt() const { return receipt_; }
    // Takes shared ownership of the same object the caller holds, not a copy, so changes made
    // through either pointer are seen by both. Null is stored like any other value, and nothing on
    // the screen is refreshed from here.
    void setReceipt(std::shared_ptr<APReceipt> receipt) { receipt_ = std::move(receipt); }
    bool receiptIsNew() const { return receiptIsNew_; }
    // The receipt list passes true for a receipt it has just created and false for one picked from
    // a row. Without a call the flag stays false, which means an existing receipt.
    void setReceiptIsNew(bool isNew) { receiptIsNew_ = isNew; }
    const std::string& navBarTitle() const { return navBarTitle_; }
    void setNavBarTitle(std::string title) { navBarTitle_ = std::move(title); }
    // Has a getter but no setter, because the lock is decided inside the class and not by whoever
    // opens the editor.
    bool canEditAmountAndCurrency() const { return canEditAmountAndCurrency_; }

    // This getter and the ones below return references to the live fields, so the contents can
    // change as the user picks people. Take a copy to compare the choice before and after an
    // action.
    const std::vector<std::shared_ptr<APPerson>>& personsAvailable() const { return personsAvailable_; }
    const std::vector<std::shared_ptr<APPerson>>& debtorsSelected() const { return debtorsSelected_; }
    const std::shared_ptr<APPerson>& creditorSelected() const { return creditorSelected_; }
    const std::shared_ptr<APCurrency>& currency() const { return currency_; }

    // The controls are null until the interface has been bound, so test the pointer before using
    // it.
    const std::shared_ptr<ui::TableView>& editTableView() const { return editTableView_; }
    const std::shared_ptr<ui::Label>& headerTitleLabel() const { return headerTitleLabel_; }
    const std::shared_ptr<ui::Button>& deleteOutlayButton() const { return deleteOutlayButton_; }
    const std::shared_ptr<ui::Button>& saveChangesButton() const { return saveChangesButton_; }
    const std::shared_ptr<ui::Button>& bigSaveChangesButton() const { return bigSaveChangesButton_; }
    // The three cells of the first section, made on first use and kept for the screen's life.
    std::shared_ptr<AITextFieldCell> titleCell();
    // Not const, unlike the plain getters above, since the first call may have to create the cell
    // and store it in its field.
    std::shared_ptr<AITextFieldCell> amountCell();
    std::shared_ptr<ui::TableViewCell> currencyCell();

    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void saveButtonPressed(ui::InterfaceObject& sender);
    void didPressDeleteExpenseButton(ui::InterfaceObject& sender);
    void didPressHasPaidButton(ui::InterfaceObject& sender);
    void didPressToPayButton(ui::InterfaceObject& sender);
    void didPressBackButton(ui::InterfaceObject& sender) override;
    // The choice made in the currency picker comes back through this call instead of a return
    // value, because the picker reports to a delegate.
    void didSelectCurrency(const std::shared_ptr<APCurrency>& currency) override;
    void didSelectPerson(const std::shared_ptr<APPerson>& person) override;

    std::size_t numberOfSectionsInTableView(ui::TableView&) override;
    std::size_t tableViewNumberOfRowsInSection(ui::TableView&, std::size_t section) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;

    bool textFieldShouldBeginEditing(ui::TextField& field) override;
    void textFieldDidBeginEditing(ui::TextField& field) override;
    bool textFieldShouldEndEditing(ui::TextField& field) override;
    bool textFieldShouldReturn(ui::TextField& field) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(ui::TextField& field, core::Range range,
                                                                 const std::string& replacement) override;

private:
    bool hasPersonSection() const;
    bool isAmountField(const ui::TextField& field) const;
    std::shared_ptr<ui::TableViewCell> personHeaderCell(ui::TableView& table);
    std::shared_ptr<ui::TableViewCell> personRowCell(ui::TableView& table, const std::shared_ptr<APPerson>& person);
    std::shared_ptr<APPerson> personOfSender(ui::InterfaceObject& sender);
    void applyEndOfEditingRule();
    void scrollToCellOfField(ui::TextField& field);
    void writeAmount();
    void track(const std::string& end);
    void reload();

    // Null until setReceipt is called. It is shared with the caller and with anything else that
    // holds the same receipt.
    std::shared_ptr<APReceipt> receipt_;
    bool receiptIsNew_ = false;
    std::string navBarTitle_;
    // Starts as true, so amount and currency count as editable until the class itself decides
    // otherwise.
    bool canEditAmountAndCurrency_ = true;
    std::vector<std::shared_ptr<APPerson>> personsAvailable_;
    // Holds shared pointers to persons, so an entry can be the same object as one in
    // personsAvailable_ and as the payer; paying and sharing are independent choices.
    std::vector<std::shared_ptr<APPerson>> debtorsSelected_;
    // One pointer and not a list, which lets a new payer replace the old one and rules out two
    // payers at once. Null means nobody is chosen.
    std::shared_ptr<APPerson> creditorSelected_;
    std::shared_ptr<APCurrency> currency_;
    // This field and the two after it stay null until the matching cell method is first called.
    // They are kept outside the table's reuse pool because they carry what the user has typed or
    // picked.
    std::shared_ptr<AITextFieldCell> titleCell_;
    std::shared_ptr<AITextFieldCell> amountCell_;
    std::shared_ptr<ui::TableViewCell> currencyCell_;
    std::shared_ptr<AISettlementReceiptPersonCell> personCell_;
    std::shared_ptr<ui::TableView> editTableView_;
    std::shared_ptr<ui::Label> headerTitleLabel_;
    std::shared_ptr<ui::Label> headerDescriptionLabel_;
    std::shared_ptr<ui::Button> deleteOutlayButton_;
    std::shared_ptr<ui::Button> saveChangesButton_;
    std::shared_ptr<ui::Button> bigSaveChangesButton_;
    // A vector, so several keyboard observers can be held and released together.
    std::vector<core::ObserverToken> keyboardObservers_;
};
