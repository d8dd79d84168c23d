/*
 * Declares the screen that the ledger list pushes when one of its payment rows is chosen. The list
 * hands over the settlement, both ledger entries and the tracking strings through setters, and
 * does so before the push, because the setters store values and refresh nothing. Labels, buttons
 * and views can be read through getters, while the pay mode and the final tracking path have a
 * getter but no setter. The screen is also the delegate of its text inputs, the mail composer, the
 * person editor and the mobile bank page, so what happens there comes back to this object.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/NotificationCenter.h"
#include "expenses/APSettlement.h"
#include "expenses/APSettlementLedger.h"
#include "messaging/MailComposeViewControllerDelegate.h"
#include "persons/AIPersonEditDelegate.h"
#include "shell/AIBaseViewController.h"
#include "shell/AIMobileBankWebViewControllerDelegate.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/TextFieldDelegate.h"
#include "ui/TextView.h"
#include "ui/TextViewDelegate.h"

// A forward declaration is enough because the wall is only held and returned through a shared_ptr
// here; code that calls its methods must include its header.
class AISMSBankWallView;

// One debt of the who-pays-whom list with a ready-written message. The owner who owes pays it
// as a friend payment through the SMS bank's pay-a-friend page or in the mobile bank; a debt
// of anyone else is demanded by SMS or e-mail. Nothing is stored here.
class AISettlementLedgerTransactionViewController : public AIBaseViewController,
                                                    public ui::TextFieldDelegate,
                                                    public ui::TextViewDelegate,
                                                    public messaging::MailComposeViewControllerDelegate,
                                                    public AIPersonEditDelegate,
                                                    public AIMobileBankWebViewControllerDelegate {
public:
    static constexpr double kAnimationDuration = 0.3;
    static constexpr double kKeyboardLift = 80;
    static constexpr double kWallTop = 58;
    static constexpr int kPayWallPageIndex = 2;

    AISettlementLedgerTransactionViewController() : AIBaseViewController("AISettlementLedgerTransactionViewController") {}

    std::string className() const override { return "AISettlementLedgerTransactionViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    const std::shared_ptr<APSettlement>& settlement() const { return settlement_; }
    // Stores the pointer and touches no label, so call it before the screen is shown. The
    // settlement is shared with the ledger list, not copied, and the list itself allows for it
    // being null.
    void setSettlement(std::shared_ptr<APSettlement> settlement) { settlement_ = std::move(settlement); }
    // The debtor's entry: its person owes.
    const std::shared_ptr<APSettlementLedger>& fromSettlementLedger() const { return fromSettlementLedger_; }
    // Takes a whole ledger entry, not a person. In the ledger list this is the debtor that heads a
    // section, so several payments can share the same entry.
    void setFromSettlementLedger(std::shared_ptr<APSettlementLedger> entry) { fromSettlementLedger_ = std::move(entry); }
    // The payment: its person is paid its amount.
    const std::shared_ptr<APSettlementLedger>& toSettlementLedger() const { return toSettlementLedger_; }
    // One element of that debtor's creditors in the ledger list. The list allows for an entry
    // without a person, so test person() before using it.
    void setToSettlementLedger(std::shared_ptr<APSettlementLedger> entry) { toSettlementLedger_ = std::move(entry); }
    const std::string& trackMainPathPrefix() const { return trackMainPathPrefix_; }
    // The ledger list passes its own main path here. It is kept apart from trackMainPath_, which
    // outside code can read but not set.
    void setTrackMainPathPrefix(std::string prefix) { trackMainPathPrefix_ = std::move(prefix); }
    const std::string& trackPage() const { return trackPage_; }
    void setTrackPage(std::string page) { trackPage_ = std::move(page); }
    const std::string& trackMainPath() const { return trackMainPath_; }

    // Reads false until the screen itself changes it, so the answer means little on an object that
    // was only just constructed.
    bool isPayMode() const { return payMode_; }
    // This getter and those below return a reference to the field, which is null until something
    // is assigned to it. Copy the pointer if it has to outlive the screen.
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::Label>& toNameLabel() const { return toNameLabel_; }
    const std::shared_ptr<ui::Label>& amountLabel() const { return amountLabel_; }
    const std::shared_ptr<ui::TextView>& messageTextView() const { return messageTextView_; }
    const std::shared_ptr<ui::Button>& paidButton() const { return paidButton_; }
    const std::shared_ptr<ui::Button>& demandPaymentSendSMSButton() const { return demandPaymentSendSMSButton_; }
    const std::shared_ptr<ui::Button>& demandPaymentSendEmailButton() const { return demandPaymentSendEmailButton_; }
    const std::shared_ptr<ui::Button>& newPaymentFriendlySMSButton() const { return newPaymentFriendlySMSButton_; }
    const std::shared_ptr<ui::Button>& newPaymentMobilebankButton() const { return newPaymentMobilebankButton_; }
    const std::shared_ptr<ui::ScrollView>& contentScrollView() const { return contentScrollView_; }
    const std::shared_ptr<ui::View>& SMSServicesView() const { return SMSServicesView_; }
    const std::shared_ptr<AISMSBankWallView>& SMSBankWallView() const { return SMSBankWallView_; }

    void viewDidLoad() override;

    // The press handlers share one signature, the same as the mail button's handler in the ledger
    // list. The sender is passed by reference, so it can't be null.
    void didPressPaidButton(ui::InterfaceObject& sender);
    void didPressNewPaymentFriendlySMSButton(ui::InterfaceObject& sender);
    void didPressNewPaymentMobilebankButton(ui::InterfaceObject& sender);
    void didPressPayWithInternetBank(ui::InterfaceObject& sender);
    void didPressHideSMSServices(ui::InterfaceObject& sender);
    void didPressDemandPaymentSendSMSButton(ui::InterfaceObject& sender);
    void didPressDemandPaymentSendEmailButton(ui::InterfaceObject& sender);

    void didFinishEditingPerson(const std::shared_ptr<APPerson>& person) override;
    void mailComposeControllerDidFinishWithResult(messaging::MailComposeViewController& controller,
                                                  messaging::MailComposeResult result,
                                                  const std::optional<core::Error>& error) override;
    void popMobileBankViewController() override;

    void textViewDidBeginEditing(ui::TextView& textView) override;
    // The return value decides whether the text view makes the edit; range is the stretch of
    // current text that would be replaced, and text is empty for a deletion.
    bool textViewShouldChangeTextInRangeReplacementText(ui::TextView& textView, core::Range range,
                                                        const std::string& text) override;
    void textFieldDidBeginEditing(ui::TextField& field) override;
    bool textFieldShouldReturn(ui::TextField& field) override;
    // Unlike the text callbacks above, the two keyboard methods override nothing, so no delegate
    // interface calls them; the observer tokens below belong to this pair.
    void keyboardWillShow();
    void keyboardWillHide();

private:
    // Returned by value, so the caller keeps the person alive even if the ledger entry is replaced
    // in the meantime.
    std::shared_ptr<APPerson> debtor() const;
    std::shared_ptr<APPerson> payee() const;
    // The payee as a reminder names them: "me" for the owner.
    std::string payeeName() const;
    std::string settlementTitle() const;
    void setUpPay();
    void setUpDemand();
    void slideInSMSWall();
    void fillPayWallPages();
    void openMobileBank();
    // The ledger list has a method of the same shape: there kind is a TrackingEventKind constant
    // and end is the last part of the path, such as "/Mail/".
    void track(int kind, const std::string& end);

    std::shared_ptr<APSettlement> settlement_;
    std::shared_ptr<APSettlementLedger> fromSettlementLedger_;
    std::shared_ptr<APSettlementLedger> toSettlementLedger_;
    std::string trackMainPathPrefix_;
    std::string trackPage_;
    std::string trackMainPath_;
    bool payMode_ = false;
    // Optional, so that "no frame saved" can be told apart from a saved frame that happens to be
    // all zeros.
    std::optional<gfx::Rect> savedScrollFrame_;
    // Kept as members, so both tokens last as long as the screen does.
    core::ObserverToken keyboardShowObserver_;
    core::ObserverToken keyboardHideObserver_;
    std::shared_ptr<AISMSBankWallView> SMSBankWallView_;

    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::Label> toNameLabel_;
    std::shared_ptr<ui::Label> amountPreLabel_;
    std::shared_ptr<ui::Label> amountLabel_;
    std::shared_ptr<ui::Label> amountHeaderLabel_;
    std::shared_ptr<ui::Label> debtIsPaidLabel_;
    std::shared_ptr<ui::Label> messageForLabel_;
    std::shared_ptr<ui::Label> demandMessageLabel_;
    std::shared_ptr<ui::Label> newPaymentSmsNameLabel_;
    std::shared_ptr<ui::Label> subjectLabel_;
    std::shared_ptr<ui::Label> headerTitleLabel_;
    std::shared_ptr<ui::Label> headerBodyLabel_;
    std::shared_ptr<ui::Label> messageTitleLabel_;
    std::shared_ptr<ui::Label> SMSServicesLabel_;
    std::shared_ptr<ui::TextView> messageTextView_;
    std::shared_ptr<ui::Button> paidButton_;
    std::shared_ptr<ui::Button> demandPaymentSendSMSButton_;
    std::shared_ptr<ui::Button> demandPaymentSendEmailButton_;
    std::shared_ptr<ui::Button> demandPaymentSendThroughFacebookButton_;
    std::shared_ptr<ui::Button> newPaymentFriendlySMSButton_;
    std::shared_ptr<ui::Button> newPaymentMobilebankButton_;
    std::shared_ptr<ui::Button> bigNewPaymentMobilebankButton_;
    std::shared_ptr<ui::ScrollView> contentScrollView_;
    std::shared_ptr<ui::View> SMSServicesView_;
};
