/*
 * Shows one debt between two people and lets the user either pay it or ask for it. viewDidLoad
 * picks the mode from the debtor and the owner, and the mode decides the tracking path, the
 * visible buttons and the prepared message. Paying goes to the mobile bank or to a wall of SMS
 * services that slides up and is then filled with the payee, amount and message; asking goes to
 * the SMS or mail composer. The labels and the message view hold the values that are sent, so
 * later steps read them back from there. Animation and notification callbacks hold the screen
 * weakly and do nothing once it is gone.
 */
#include "expenses/AISettlementLedgerTransactionViewController.h"

#include "VuzoRed/RozUviDuzure.h"
#include "VuzoRed/TrackingEventKind.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/Format.h"
#include "core/URL.h"
#include "currency-and-locations/BizCurrency.h"
#include "expenses/SettlementDebtMessage.h"
#include "expenses/SettlementTracking.h"
#include "messaging/MailComposeViewController.h"
#include "persons/AIPersonEditStyle.h"
#include "persons/AIPersonEditViewController.h"
#include "persons/BizPerson.h"
#include "shell/BizDevice.h"
#include "shell/BizMessageAlert.h"
#include "shell/BizMessageMail.h"
#include "shell/BizMessageSMS.h"
#include "shell/FirstInterfaceObject.h"
#include "shell/UILabelVerticalAlign.h"
#include "sms-bank/AISMSBankPayWallCell.h"
#include "sms-bank/AISMSBankWallView.h"
#include "shell/AIWallScrollView.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/Keyboard.h"
#include "ui/NavigationController.h"
#include "ui/NamedImages.h"

namespace {

constexpr double kWallWidth = 320;
// The services panel starts its slide at this y and ends at 0, keeping the same height on the way.
constexpr double kServicesTop = 420;
constexpr double kServicesHeight = 420;
// The panel's height after it has been slid out below the view.
constexpr double kHiddenServicesHeight = 59;
constexpr double kMessageViewVisibleHeight = 50;

}  // namespace

void AISettlementLedgerTransactionViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    // The strings are the keys by which the interface is connected, so they have to change
    // together with it. The code below tests the outlets for null before using them.
    b.outlet("titleLabel", titleLabel_);
    b.outlet("toNameLabel", toNameLabel_);
    b.outlet("amountPreLabel", amountPreLabel_);
    b.outlet("amountLabel", amountLabel_);
    b.outlet("amountHeaderLabel", amountHeaderLabel_);
    b.outlet("debtIsPaidLabel", debtIsPaidLabel_);
    b.outlet("messageForLabel", messageForLabel_);
    b.outlet("demandMessageLabel", demandMessageLabel_);
    b.outlet("newPaymentSmsNameLabel", newPaymentSmsNameLabel_);
    b.outlet("subjectLabel", subjectLabel_);
    b.outlet("headerTitleLabel", headerTitleLabel_);
    b.outlet("headerBodyLabel", headerBodyLabel_);
    b.outlet("messageTitleLabel", messageTitleLabel_);
    b.outlet("SMSServicesLabel", SMSServicesLabel_);
    b.outlet("messageTextView", messageTextView_);
    b.outlet("paidButton", paidButton_);
    b.outlet("demandPaymentSendSMSButton", demandPaymentSendSMSButton_);
    b.outlet("demandPaymentSendEmailButton", demandPaymentSendEmailButton_);
    b.outlet("demandPaymentSendThroughFacebookButton", demandPaymentSendThroughFacebookButton_);
    b.outlet("newPaymentFriendlySMSButton", newPaymentFriendlySMSButton_);
    b.outlet("newPaymentMobilebankButton", newPaymentMobilebankButton_);
    b.outlet("bigNewPaymentMobilebankButton", bigNewPaymentMobilebankButton_);
    b.outlet("contentScrollView", contentScrollView_);
    b.outlet("SMSServicesView", SMSServicesView_);
    using Self = AISettlementLedgerTransactionViewController;
    b.action("didPressPaidButton", *this, &Self::didPressPaidButton);
    b.action("didPressNewPaymentFriendlySMSButton", *this, &Self::didPressNewPaymentFriendlySMSButton);
    b.action("didPressNewPaymentMobilebankButton", *this, &Self::didPressNewPaymentMobilebankButton);
    b.action("didPressPayWithInternetBank", *this, &Self::didPressPayWithInternetBank);
    b.action("didPressHideSMSServices", *this, &Self::didPressHideSMSServices);
    b.action("didPressDemandPaymentSendSMSButton", *this, &Self::didPressDemandPaymentSendSMSButton);
    b.action("didPressDemandPaymentSendEmailButton", *this, &Self::didPressDemandPaymentSendEmailButton);
}

std::shared_ptr<APPerson> AISettlementLedgerTransactionViewController::debtor() const {
    // The debtor comes from the "from" ledger and the payee from the "to" ledger; either is null
    // when its ledger is not set.
    return fromSettlementLedger_ ? fromSettlementLedger_->person() : nullptr;
}

std::shared_ptr<APPerson> AISettlementLedgerTransactionViewController::payee() const {
    return toSettlementLedger_ ? toSettlementLedger_->person() : nullptr;
}

std::string AISettlementLedgerTransactionViewController::payeeName() const {
    auto paid = payee();
    if (!paid) return {};
    // When the owner is the one to be paid, the localized word for oneself replaces the full name,
    // as the text is sent in the owner's own words. The comparison is by object identity, so it
    // holds only for the very person object that BizPerson returns.
    return paid == BizPerson::owner() ? rmLocalizedString("SettlementLedgerTransactionSelfKey") : paid->fullName();
}

std::string AISettlementLedgerTransactionViewController::settlementTitle() const {
    // A missing title becomes an empty string. The placeholder for untitled settlements is put in
    // only for the title label, so the prepared messages receive the empty string.
    return settlement_ ? settlement_->title().value_or("") : std::string();
}

void AISettlementLedgerTransactionViewController::track(int kind, const std::string& end) {
    SettlementTracking::track(kind, trackMainPath_, end, trackPage_);
}

void AISettlementLedgerTransactionViewController::viewDidLoad() {
    setNavigationIdent(std::string("SettlementLedgerTransactionViewController"));
    navigationItem()->setLeftBarButtonItem(backBarButtonItem());
    auto self = std::dynamic_pointer_cast<AISettlementLedgerTransactionViewController>(sharedController());
    if (messageTextView_) messageTextView_->setTextViewDelegate(std::static_pointer_cast<ui::TextViewDelegate>(self));
    // Decided once, while loading; everything below that depends on the mode reads this member, so
    // both ledgers must be set before the view loads.
    payMode_ = SettlementDebtMessage::isPayMode(debtor(), BizPerson::owner());
    // The path has to be complete before the first track call. A prefix of "/Debt" gives
    // "/Debt/Betal" when paying and "/Debt/SendPaaminnelse" when asking.
    trackMainPath_ = core::format("%@%@", trackMainPathPrefix_, payMode_ ? "/Betal" : "/SendPaaminnelse");
    track(TrackingEventKindContent, "/");

    // The two pairs of buttons exclude each other: the demand pair is hidden when paying and the
    // payment pair when asking.
    if (demandPaymentSendEmailButton_) demandPaymentSendEmailButton_->setHidden(payMode_);
    if (demandPaymentSendSMSButton_) demandPaymentSendSMSButton_->setHidden(payMode_);
    if (newPaymentFriendlySMSButton_) newPaymentFriendlySMSButton_->setHidden(!payMode_);
    if (newPaymentMobilebankButton_) newPaymentMobilebankButton_->setHidden(!payMode_);
    // Localized titles differ in length, so the text shrinks to fit the button instead of being
    // cut off.
    for (const auto& button : {demandPaymentSendEmailButton_, demandPaymentSendSMSButton_, newPaymentFriendlySMSButton_,
                               newPaymentMobilebankButton_})
        if (button && button->titleLabel()) button->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    if (payMode_) setUpPay();
    else setUpDemand();

    navigationItem()->setTitleView(titleLabelWithText(
        rmLocalizedString(payMode_ ? "SettlementLedgerTransactionPayTitleKey" : "SettlementLedgerTransactionInvoiceTitleKey")));
    if (headerTitleLabel_)
        headerTitleLabel_->setText(rmLocalizedString(payMode_ ? "SettlementLedgerMessageNewPaymentHeaderTitleKey"
                                                              : "SettlementLedgerMessageDemandPaymentHeaderTitleKey"));
    if (headerBodyLabel_) {
        headerBodyLabel_->setText(rmLocalizedString(payMode_ ? "SettlementLedgerMessageNewPaymentHeaderBodyKey"
                                                             : "SettlementLedgerMessageDemandPaymentHeaderBodyKey"));
        UILabelVerticalAlign::alignTop(*headerBodyLabel_);
    }
    if (messageForLabel_) messageForLabel_->setText(rmLocalizedString("SettlementLedgerTransactionForKey"));
    if (debtIsPaidLabel_) debtIsPaidLabel_->setText(rmLocalizedString("SettlementLedgerTransactionIsPaidKey"));
    if (amountHeaderLabel_) amountHeaderLabel_->setText(rmLocalizedString("SettlementLedgerTransactionAmountKey"));
    if (subjectLabel_) subjectLabel_->setText(rmLocalizedString("SettlementLedgerMessageSubjectKey"));
    const std::string title = settlementTitle();
    // An untitled settlement gets a placeholder here, and the mail subject picks it up from this
    // label.
    if (titleLabel_) titleLabel_->setText(title.empty() ? rmLocalizedString("ReceiptNoTitleKey") : title);
    if (amountPreLabel_) amountPreLabel_->setText(rmLocalizedString("CurrencyNOKKey"));
    // This label is also the source of the amount for the SMS payment, see fillPayWallPages, so a
    // change to its format affects what is paid. Without a payee ledger it shows zero.
    if (amountLabel_)
        amountLabel_->setText(BizCurrency::stringFromNumber(toSettlementLedger_ ? toSettlementLedger_->amount() : core::Decimal::zero()));
    if (messageTitleLabel_) messageTitleLabel_->setText(rmLocalizedString("SettlementLedgerMessageConfirmMessageKey"));

    // The observers get a weak reference, as a strong one would let the notification center keep
    // the screen alive. The lock gives the base object, hence the cast back to this class before
    // the call.
    std::weak_ptr<core::Object> weak = weak_from_this();
    auto& center = core::NotificationCenter::defaultCenter();
    keyboardShowObserver_ = center.addObserver(ui::Keyboard::kWillShowNotification, nullptr, [weak](const core::Notification&) {
        auto strong = weak.lock();
        if (auto* screen = dynamic_cast<AISettlementLedgerTransactionViewController*>(strong.get())) screen->keyboardWillShow();
    });
    keyboardHideObserver_ = center.addObserver(ui::Keyboard::kWillHideNotification, nullptr, [weak](const core::Notification&) {
        auto strong = weak.lock();
        if (auto* screen = dynamic_cast<AISettlementLedgerTransactionViewController*>(strong.get())) screen->keyboardWillHide();
    });
    AIBaseViewController::viewDidLoad();
}

// Called by viewDidLoad in pay mode only. It names the payee and prepares a message signed with
// the owner's name, which the user can edit before it is used.
void AISettlementLedgerTransactionViewController::setUpPay() {
    if (newPaymentFriendlySMSButton_) {
        newPaymentFriendlySMSButton_->setTitle(rmLocalizedString("SettlementLedgerTransactionNewSMSButtonKey"), ui::ControlStateNormal);
        // The SMS button stays visible but disabled on a device that cannot open SMS, while the
        // mobile bank button is always enabled here.
        newPaymentFriendlySMSButton_->setEnabled(BizDevice::canDeviceOpenSMS());
    }
    for (const auto& button : {newPaymentMobilebankButton_, bigNewPaymentMobilebankButton_})
        if (button) button->setTitle(rmLocalizedString("SettlementLedgerTransactionMobilebankButtonKey"), ui::ControlStateNormal);
    if (newPaymentMobilebankButton_) newPaymentMobilebankButton_->setEnabled(true);
    // The large button gets its title along with the small one but is kept hidden, so only the
    // small one is offered.
    if (bigNewPaymentMobilebankButton_) bigNewPaymentMobilebankButton_->setHidden(true);
    if (newPaymentSmsNameLabel_) newPaymentSmsNameLabel_->setText(rmLocalizedString("SettlementLedgerMessageConfirmSMSNameKey"));
    if (toNameLabel_) toNameLabel_->setText(payee() ? payee()->fullName() : std::string());
    if (messageTextView_)
        messageTextView_->setText(SettlementDebtMessage::payMessage(settlementTitle(),
                                                                    SettlementDebtMessage::signatureName(BizPerson::owner())));
}

// The counterpart of setUpPay for asking: here the name label shows the debtor, while the message
// names the payee as the one to be paid.
void AISettlementLedgerTransactionViewController::setUpDemand() {
    if (demandPaymentSendEmailButton_) {
        demandPaymentSendEmailButton_->setTitle(rmLocalizedString("SettlementLedgerTransactionDemandMailButtonKey"),
                                                ui::ControlStateNormal);
        // Mail and SMS are checked separately, so a device that can do only one of them still
        // offers that one.
        demandPaymentSendEmailButton_->setEnabled(BizMessageMail::canSendEmail());
    }
    if (demandPaymentSendSMSButton_) {
        demandPaymentSendSMSButton_->setTitle(rmLocalizedString("SettlementLedgerTransactionDemandSMSButtonKey"), ui::ControlStateNormal);
        demandPaymentSendSMSButton_->setEnabled(BizDevice::canDeviceOpenSMS());
    }
    // The layout has a button for demanding through the social network; nothing is sent that way.
    if (demandPaymentSendThroughFacebookButton_) demandPaymentSendThroughFacebookButton_->setHidden(true);
    if (demandMessageLabel_) demandMessageLabel_->setText(rmLocalizedString("SettlementLedgerMessageConfirmMessageKey"));
    if (toNameLabel_) toNameLabel_->setText(debtor() ? debtor()->fullName() : std::string());
    // The text is composed once, here. The SMS and mail handlers read it back from the view, so
    // the user's edits are what gets sent.
    if (messageTextView_)
        messageTextView_->setText(SettlementDebtMessage::demandMessage(
            payeeName(), toSettlementLedger_ ? toSettlementLedger_->amount() : core::Decimal::zero(), settlementTitle(),
            SettlementDebtMessage::signatureName(BizPerson::owner())));
}

void AISettlementLedgerTransactionViewController::textViewDidBeginEditing(ui::TextView& textView) {
    if (!contentScrollView_) return;
    const gfx::Rect frame = textView.frame();
    // Asks for the strip just below the text view, not the view itself. A view at y 200 with
    // height 80 gives a strip from 280 to 330, so scrolling it into sight shows the end of the
    // text with some space under it.
    contentScrollView_->scrollRectToVisible(gfx::Rect(frame.x(), frame.maxY(), frame.width(), kMessageViewVisibleHeight), true);
}

bool AISettlementLedgerTransactionViewController::textViewShouldChangeTextInRangeReplacementText(ui::TextView& textView, core::Range,
                                                                                                const std::string& text) {
    // A line break ends the editing instead of being inserted. Pasted text that contains one is
    // refused as a whole.
    if (text.find('\n') == std::string::npos) return true;
    textView.resignFirstResponder();
    return false;
}

void AISettlementLedgerTransactionViewController::textFieldDidBeginEditing(ui::TextField& field) {
    if (!contentScrollView_) return;
    const gfx::Rect frame = field.frame();
    // A strip one point high under the field is enough to bring its lower edge into sight.
    contentScrollView_->scrollRectToVisible(gfx::Rect(frame.x(), frame.maxY(), frame.width(), 1), true);
}

bool AISettlementLedgerTransactionViewController::textFieldShouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    return true;
}

void AISettlementLedgerTransactionViewController::keyboardWillShow() {
    if (!contentScrollView_) return;
    // A second notice while the keyboard is up (the focus moved) keeps the first saved frame.
    if (!savedScrollFrame_) savedScrollFrame_ = contentScrollView_->frame();
    // The lift is always taken from the saved frame, never from the current one. With a lift of
    // 100, a view at y 0 goes to -100, and a second notice gives -100 again, not -200.
    const gfx::Rect lifted = savedScrollFrame_->offsetBy(0, -kKeyboardLift);
    auto scroll = contentScrollView_;
    ui::Animator::animate(kAnimationDuration, 0, ui::AnimationOptions::BeginFromCurrentState,
                          [scroll, lifted] { scroll->setFrame(lifted); });
}

void AISettlementLedgerTransactionViewController::keyboardWillHide() {
    // A hide notice without an earlier show has no frame to go back to and is ignored.
    if (!contentScrollView_ || !savedScrollFrame_) return;
    const gfx::Rect saved = *savedScrollFrame_;
    // Cleared so that the next show saves the frame as it is then, for example after a layout
    // change. The value is copied out first because the animation still needs it.
    savedScrollFrame_.reset();
    auto scroll = contentScrollView_;
    ui::Animator::animate(kAnimationDuration, 0, ui::AnimationOptions::BeginFromCurrentState,
                          [scroll, saved] { scroll->setFrame(saved); });
}

void AISettlementLedgerTransactionViewController::didPressPaidButton(ui::InterfaceObject&) {
    if (paidButton_) paidButton_->setSelected(!paidButton_->isSelected());
}

void AISettlementLedgerTransactionViewController::openMobileBank() {
    track(TrackingEventKindContent, "/Kontoluke/");
    // The address is itself a localized text, so each language can lead to its own page. If it
    // does not parse, nothing is opened.
    if (auto url = core::URL::parse(rmLocalizedString("MobileBankURLKey"))) ui::Application::shared().openURL(*url);
}

void AISettlementLedgerTransactionViewController::didPressNewPaymentMobilebankButton(ui::InterfaceObject&) {
    // Gives up the focus first, so the keyboard is not left open over this screen when the user
    // comes back.
    if (messageTextView_) messageTextView_->resignFirstResponder();
    openMobileBank();
}

void AISettlementLedgerTransactionViewController::didPressPayWithInternetBank(ui::InterfaceObject&) { openMobileBank(); }

void AISettlementLedgerTransactionViewController::popMobileBankViewController() { dismissModalViewControllerAnimated(true); }

void AISettlementLedgerTransactionViewController::didPressNewPaymentFriendlySMSButton(ui::InterfaceObject&) {
    auto friendToPay = payee();
    if (!friendToPay) return;
    // The SMS payment needs the friend's nickname. With one the wall opens at once; a missing and
    // an empty nickname are treated alike and lead to the person editor first.
    if (!friendToPay->nickName().value_or("").empty()) {
        slideInSMSWall();
        return;
    }
    auto navigation = firstInterfaceObject<ui::NavigationController>("AINavigationViewController");
    auto presenter = navigationController();
    // Both controllers are needed: one to hold the editor and one to present it. Without either,
    // the press has no effect.
    if (!navigation || !presenter) return;
    auto editor = std::make_shared<AIPersonEditViewController>();
    editor->setPerson(friendToPay);
    editor->setEditStyle(AIPersonEditStyleEditPerson);
    editor->setRequiredInput(2);
    // This screen is told when the editing ends, and didFinishEditingPerson then goes on to the
    // wall, so the payment continues where it was interrupted.
    editor->setDelegate(std::dynamic_pointer_cast<AISettlementLedgerTransactionViewController>(sharedController()));
    navigation->setViewControllers({editor});
    // Asking for the view makes it load now, after the person, style and delegate have been set
    // and before the editor is presented.
    editor->view();
    presenter->presentModalViewController(navigation, true);
    // Shown after the editor is presented, so that the explanation appears over the form it is
    // about.
    BizMessageAlert::show("NeedSMSNickTitle", "NeedSMSNickMessage", nullptr);
}

void AISettlementLedgerTransactionViewController::didFinishEditingPerson(const std::shared_ptr<APPerson>& person) {
    // The ledger takes over the edited person before the wall opens, because fillPayWallPages gets
    // the payee from that ledger.
    if (toSettlementLedger_ && person) toSettlementLedger_->setPerson(person);
    slideInSMSWall();
}

void AISettlementLedgerTransactionViewController::slideInSMSWall() {
    if (!SMSServicesView_ || !view()) return;
    // The wall fills the view below kWallTop. If that were 60, a view 460 high would give a wall
    // 400 high.
    auto wall = AISMSBankWallView::create(gfx::Rect(0, kWallTop, kWallWidth, view()->frame().height() - kWallTop));
    wall->setBackgroundColor(gfx::Color::pattern(ui::NamedImages::image("background_white")));
    wall->setSuperNavigationController(navigationController());
    wall->setShowPageControl(true);
    wall->setUnFocusAlpha(1.0);
    // An earlier wall is taken out first, so repeated presses do not stack walls in the panel.
    if (SMSBankWallView_) SMSBankWallView_->removeFromSuperview();
    SMSBankWallView_ = wall;
    SMSServicesView_->addSubview(wall);
    SMSServicesView_->setAlpha(1);
    // Sets the starting position outside the animation, so the panel slides up from here wherever
    // it was left last time.
    SMSServicesView_->setFrame(gfx::Rect(0, kServicesTop, kWallWidth, kServicesHeight));
    view()->addSubview(SMSServicesView_);
    wall->reloadData();
    // Laid out now, so that its pages can be scrolled to when the slide ends.
    wall->setNeedsLayout();
    wall->layoutIfNeeded();
    if (SMSServicesLabel_) SMSServicesLabel_->setText(rmLocalizedString("SMSBankMainTitleKey"));
    // Captured strongly so that the panel exists for the whole slide; the screen itself is
    // captured weakly, and the filling is skipped if it has gone by the end.
    auto services = SMSServicesView_;
    std::weak_ptr<core::Object> weak = weak_from_this();
    ui::Animator::animate(
        kAnimationDuration, 0, ui::AnimationOptions::BeginFromCurrentState,
        [services] { services->setFrame(gfx::Rect(0, 0, kWallWidth, kServicesHeight)); },
        [weak](bool) {
            auto strong = weak.lock();
            if (auto* screen = dynamic_cast<AISettlementLedgerTransactionViewController*>(strong.get())) screen->fillPayWallPages();
        });
}

// Runs when the slide has ended, by which time the wall's pages exist because slideInSMSWall
// forced their layout. The wall may have been removed in the meantime, hence the test.
void AISettlementLedgerTransactionViewController::fillPayWallPages() {
    if (!SMSBankWallView_) return;
    SMSBankWallView_->scrollToPageIndexAnimated(kPayWallPageIndex, true);
    // Taken from the label's formatted text, not from the ledger, so it has to be converted into
    // the form a friend payment uses.
    const std::string amount = SettlementDebtMessage::friendPaymentAmount(amountLabel_ ? amountLabel_->text() : std::string());
    // The message view may hold several lines, while the payment takes the message as one.
    const std::string message = SettlementDebtMessage::singleLine(messageTextView_ ? messageTextView_->text() : std::string());
    // The wall holds pages of different kinds; the cast picks out the payment pages and leaves the
    // others as they are.
    for (const auto& page : SMSBankWallView_->scrollView()->contentViews())
        if (auto pay = std::dynamic_pointer_cast<AISMSBankPayWallCell>(page)) pay->fillInCellWithPerson(payee(), amount, message);
}

void AISettlementLedgerTransactionViewController::didPressHideSMSServices(ui::InterfaceObject&) {
    if (!SMSServicesView_ || !view()) return;
    auto services = SMSServicesView_;
    const double height = view()->frame().height();
    std::weak_ptr<core::Object> weak = weak_from_this();
    ui::Animator::animate(
        kAnimationDuration, 0, ui::AnimationOptions::BeginFromCurrentState | ui::AnimationOptions::CurveEaseInOut,
        [services, height] { services->setFrame(gfx::Rect(0, height, kWallWidth, kHiddenServicesHeight)); },
        [weak](bool) {
            auto strong = weak.lock();
            auto* screen = dynamic_cast<AISettlementLedgerTransactionViewController*>(strong.get());
            // The wall is dropped only after the panel is out of sight, so its content does not
            // vanish during the slide. Either the screen or the wall may already be gone at this
            // point.
            if (!screen || !screen->SMSBankWallView_) return;
            screen->SMSBankWallView_->removeFromSuperview();
            screen->SMSBankWallView_.reset();
        });
}

void AISettlementLedgerTransactionViewController::didPressDemandPaymentSendSMSButton(ui::InterfaceObject&) {
    auto sender = BizMessageSMS::sharedInstance();
    // These values describe a message that has been sent, and the shared sender needs them before
    // the composer opens. The track call at the end reports the opening of the composer under its
    // own path.
    sender->setPathForSendtSMS(RozUviDuzure::webTrendPathMainPath(trackMainPath_, "", "/SMS/Sendt/"));
    sender->setPageForSendtSMS(trackPage_);
    sender->setAppletTitleForSendtSMS(std::string(SettlementTracking::kAppletName));
    std::vector<std::string> recipients;
    // Without a debtor or a phone number the list stays empty, and the composer is opened without
    // a recipient for the user to fill in.
    if (auto owing = debtor())
        if (auto phone = owing->phoneNumber().value_or(""); !phone.empty()) recipients.push_back(phone);
    BizMessageSMS::sendSMSWithMessage(messageTextView_ ? messageTextView_->text() : std::string(), recipients, navigationController());
    track(TrackingEventKindContent, "/SMS/");
}

void AISettlementLedgerTransactionViewController::didPressDemandPaymentSendEmailButton(ui::InterfaceObject&) {
    auto composer = BizMessageMail::sharedInstance()->mailComposeViewController();
    // Without a composer nothing is presented and no page view is tracked.
    if (!composer) return;
    // The screen makes itself the delegate, in place of the shared mail object, so that it hears
    // of the result and can track it before passing it on.
    composer->setMailComposeDelegate(std::static_pointer_cast<messaging::MailComposeViewControllerDelegate>(
        std::dynamic_pointer_cast<AISettlementLedgerTransactionViewController>(sharedController())));
    // The inner format puts the payee's name into the localized demand text, and the outer one
    // sets the title before it. A title "Cabin" and a demand text "Money for Kari" give "Cabin:
    // Money for Kari".
    composer->setSubject(core::format("%@: %@", titleLabel_ ? titleLabel_->text() : std::string(),
                                      core::format(rmLocalizedString("SettlementLedgerTransactionDemandMoneyKey"), payeeName())));
    if (auto owing = debtor())
        if (auto address = owing->emailAddress().value_or(""); !address.empty()) composer->setToRecipients({address});
    // The false marks the body as plain text, so characters such as < in the message are not read
    // as markup.
    composer->setMessageBody(messageTextView_ ? messageTextView_->text() : std::string(), false);
    if (auto navigation = navigationController()) navigation->presentModalViewController(composer, true);
    track(TrackingEventKindContent, "/Mail/");
}

void AISettlementLedgerTransactionViewController::mailComposeControllerDidFinishWithResult(messaging::MailComposeViewController& controller,
                                                                                         messaging::MailComposeResult result,
                                                                                         const std::optional<core::Error>& error) {
    // Only a mail that was really sent counts as a conversion; a cancelled, saved or failed one is
    // not tracked here.
    if (result == messaging::MailComposeResult::Sent) track(TrackingEventKindContentAndConversion, "/Mail/MailSendt/");
    // Each result is passed on, whatever it is, so the shared mail object can finish its own
    // handling of the composer and of any error.
    BizMessageMail::sharedInstance()->mailComposeControllerDidFinishWithResult(controller, result, error);
}
