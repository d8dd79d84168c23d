/*
 * Runs the screen of one receipt. Edits come in as callbacks from the form and go into the scratch
 * copy first; save() then copies the scratch into the receipt and stores the data context.
 * setReceipt has to be called before the view loads, because viewDidLoad passes the receipt on to
 * the form and the group screen and picks the currency from it. showTab switches tabs: it animates
 * the tab markers and then swaps what contentView_ holds.
 */
#include "expenses/AIReceiptViewController.h"

#include "VuzoRed/APCoreData.h"
#include "VuzoRed/TrackingEventKind.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "currency-and-locations/AIReceiptCurrencyPickerViewController.h"
#include "currency-and-locations/BizCurrency.h"
#include "expenses/BizReceipt.h"
#include "expenses/ReceiptMail.h"
#include "expenses/ReceiptNavigation.h"
#include "persons/BizPerson.h"
#include "shell/AIBaseNavigationController.h"
#include "shell/AIHelpViewController.h"
#include "shell/BizMessageMail.h"
#include "ui/AlertView.h"
#include "ui/Animator.h"
#include "ui/BarButtonItem.h"

namespace {

// The x position of the highlight image, indexed by the Tab value, so the order must follow that
// enum: GroupTab is 2 and gives 214.
constexpr double kTabHighlightX[] = {0, 107, 214};
constexpr const char* kDetailsKey = "Below you will find details for this receipt";

}  // namespace

void AIReceiptViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    b.outlet("headerView", headerView_);
    b.outlet("headerLabel", headerLabel_);
    b.outlet("descriptionLabel", descriptionLabel_);
    b.outlet("rightBarView", rightBarView_);
    b.outlet("contentView", contentView_);
    b.outlet("bottomView", bottomView_);
    b.outlet("saveReceiptButton", saveReceiptButton_);
    b.outlet("deleteReceiptButton", deleteReceiptButton_);
    b.outlet("informationView", informationView_);
    b.outlet("editView", editView_);
    b.outlet("tabPictureButton", tabPictureButton_);
    b.outlet("tabInformationButton", tabInformationButton_);
    b.outlet("tabGroupButton", tabGroupButton_);
    b.outlet("selectedImage", selectedImage_);
    b.outlet("tabDividerLeftView", tabDividerLeftView_);
    b.outlet("tabDividerRightView", tabDividerRightView_);
    b.outlet("tabOverlayImageView", tabOverlayImageView_);
    b.action("didPressPictureButton", *this, &AIReceiptViewController::didPressPictureButton);
    b.action("didPressInfoButton", *this, &AIReceiptViewController::didPressInfoButton);
    b.action("didPressGroupButton", *this, &AIReceiptViewController::didPressGroupButton);
    b.action("didPressHelpButton", *this, &AIReceiptViewController::didPressHelpButton);
    b.action("didPressShareButton", *this, &AIReceiptViewController::didPressShareButton);
    b.action("saveReceiptButtonPressed", *this, &AIReceiptViewController::saveReceiptButtonPressed);
    b.action("deleteReceiptButtonPressed", *this, &AIReceiptViewController::deleteReceiptButtonPressed);
}

// The base class hands out a pointer of its own type, so it is cast back here; the result serves
// as delegate for other objects and as the source of weak references in animations.
std::shared_ptr<AIReceiptViewController> AIReceiptViewController::self() {
    return std::dynamic_pointer_cast<AIReceiptViewController>(sharedController());
}

// The scratch is a snapshot of this moment. The number of groups is remembered as well, so that
// didPressBackButton can tell groups the receipt came with from groups added on this screen. A
// null receipt gives an empty scratch and a count of zero.
void AIReceiptViewController::setReceipt(std::shared_ptr<APReceipt> receipt) {
    receipt_ = std::move(receipt);
    tempReceipt_ = receipt_ ? ReceiptScratch::of(*receipt_) : ReceiptScratch{};
    groupsGivenAtStart_ = receipt_ ? receipt_->tags().size() : 0;
}

void AIReceiptViewController::didPressBackButton(ui::InterfaceObject& sender) {
    // One sign of use is enough to keep the receipt. With groups, the count is compared with the
    // one at the start: a receipt that came with 1 group and was given another has 2, and 2 <= 1
    // is false, so it stays.
    const bool untouched = receiptIsNew_ && receipt_ && receipt_->isInserted() && !receipt_->image() &&
                           receipt_->title().value_or("").empty() && receipt_->note().value_or("").empty() &&
                           !receipt_->amount() && receipt_->tags().size() <= groupsGivenAtStart_;
    if (untouched)
        if (auto context = receipt_->managedObjectContext()) context->deleteObject(receipt_);
    AIBaseViewController::didPressBackButton(sender);
}

std::string AIReceiptViewController::receiptTitleText() const {
    const auto title = receipt_ ? receipt_->title().value_or("") : std::string();
    return rmLocalizedString("Receipt") + " \"" + (title.empty() ? rmLocalizedString("NoNameKey") : title) + "\"";
}

// Events sent through here share the main path and title held in tracking_, so
// trackStartReceiptViewController must have run before.
void AIReceiptViewController::trackEventWithType(int kind, const std::string& end) {
    ReceiptTracking::send(kind, tracking_.mainPath, end, tracking_.title);
}

// The last component of the navigation path decides under which path and title the screen is
// tracked, so the same screen can be counted by the way it was reached. A missing path is treated
// as an empty one.
void AIReceiptViewController::trackStartReceiptViewController() {
    tracking_ = ReceiptTracking::forLastPathComponent(ReceiptTracking::lastPathComponent(navigationPath().value_or("")));
    trackEventWithType(TrackingEventKindContent, "/");
}

void AIReceiptViewController::viewDidLoad() {
    trackStartReceiptViewController();
    setNavigationIdent(std::string("ReceiptViewController"));
    auto item = navigationItem();
    item->setLeftBarButtonItem(backBarButtonItem());
    item->setTitleView(titleLabelWithText(rmLocalizedString("ReceiptKey")));
    if (rightBarView_) item->setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(rightBarView_));
    if (headerLabel_) headerLabel_->setText(receiptTitleText());
    if (descriptionLabel_) descriptionLabel_->setText(rmLocalizedString(kDetailsKey));
    AIBaseViewController::viewDidLoad();

    // Looks for the stored currency whose code equals the receipt's foreign currency. The loop
    // runs to the end, so among duplicates the last one wins. Without a code, or with one that is
    // not in the list, the local currency is used.
    currency_ = nullptr;
    if (const auto code = receipt_ ? receipt_->foreignCurrency() : std::nullopt)
        for (const auto& stored : BizCurrency::currencies())
            if (stored->currencyCode() == *code) currency_ = stored;
    if (!currency_) currency_ = BizCurrency::getLocalCurrency();

    auto me = self();
    // The form gets its receipt and delegate before its view is asked for, so both are in place
    // when that view is set up.
    editor_ = std::make_shared<AIReceiptEditViewController>();
    editor_->setReceipt(receipt_);
    editor_->setDelegate(std::static_pointer_cast<AIReceiptEditViewControllerDelegate>(me));
    if (editView_) {
        auto form = editor_->view();
        form->setFrame(editView_->bounds());
        // The frame is copied just once, so the flexible width and height are what make the form
        // follow later size changes of editView_.
        form->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
        editView_->addSubview(form);
    }
    if (saveReceiptButton_) saveReceiptButton_->setTitle(rmLocalizedString("Save receipt"));
    if (deleteReceiptButton_) deleteReceiptButton_->setTitle(rmLocalizedString("RecieptDeleteAlertTitleKey"));
    if (tabPictureButton_) tabPictureButton_->setTitle(rmLocalizedString("ReceiptPicture"));
    if (tabInformationButton_) tabInformationButton_->setTitle(rmLocalizedString("ReceiptInformation"));
    if (tabGroupButton_) tabGroupButton_->setTitle(rmLocalizedString("ReceiptGroups"));

    // The picture and group screens must exist before the first tab is shown, because showTab
    // takes the views of those tabs from them.
    picture_ = std::make_shared<ReceiptPictureViewController>();
    picture_->setReceiptViewController(me);
    groups_ = std::make_shared<ReceiptGroupsViewController>();
    groups_->setDelegate(std::static_pointer_cast<ReceiptPresentModalViewDelegate>(me));
    groups_->setReceipt(receipt_);

    // Opens on the photo. The sender is ignored by the handler, so the screen passes itself.
    didPressPictureButton(*this);
    if (contentView_) {
        // The content fills what the header and the bottom bar leave over, and a missing bar
        // counts as 0. With a view 416 high, a header of 60 and a bottom bar of 50, it starts at y
        // 60 and is 416 - 60 - 50 = 306 high.
        const double header = headerView_ ? headerView_->frame().height() : 0;
        const double bottom = bottomView_ ? bottomView_->frame().height() : 0;
        contentView_->setFrame({0, header, 320, view()->bounds().height() - header - bottom});
    }
}

// Works in stages: texts and button states change at once, the markers move within the animation,
// and the content is swapped in its completion. Until then the previous tab's view stays in place.
void AIReceiptViewController::showTab(Tab tab) {
    selectedTab_ = tab;
    if (headerLabel_) headerLabel_->setText(tab == GroupTab ? rmLocalizedString("Group") : receiptTitleText());
    if (descriptionLabel_)
        descriptionLabel_->setText(rmLocalizedString(tab == GroupTab ? "Assign receipt one or more groups" : kDetailsKey));
    // Pairs the address of each button member with its tab, so no shared pointer is copied and a
    // button missing from the interface can be skipped.
    const std::pair<const std::shared_ptr<ui::Button>*, Tab> buttons[] = {
        {&tabPictureButton_, PictureTab}, {&tabInformationButton_, InformationTab}, {&tabGroupButton_, GroupTab}};
    for (const auto& [button, of] : buttons)
        if (*button) (*button)->setSelected(of == tab);
    // The animation blocks may run after the screen is gone. A weak pointer lets them end quietly
    // then, and does not keep the screen alive for their sake.
    std::weak_ptr<AIReceiptViewController> weak = self();
    ui::Animator::animate(
        kTabAnimationDuration,
        [weak, tab] {
            auto screen = weak.lock();
            if (!screen) return;
            if (screen->selectedImage_) {
                gfx::Rect frame = screen->selectedImage_->frame();
                frame.origin.x = kTabHighlightX[tab];
                screen->selectedImage_->setFrame(frame);
            }
            // The left divider shows with the group tab and the right one with the picture tab.
            // With the information tab selected, both are hidden.
            if (screen->tabDividerLeftView_) screen->tabDividerLeftView_->setHidden(tab != GroupTab);
            if (screen->tabDividerRightView_) screen->tabDividerRightView_->setHidden(tab != PictureTab);
            // The overlay is hidden as soon as the picture tab is left, but comes back only in the
            // completion, when the highlight has finished moving.
            if (screen->tabOverlayImageView_ && tab != PictureTab) screen->tabOverlayImageView_->setHidden(true);
        },
        [weak, tab](bool) {
            auto screen = weak.lock();
            if (!screen) return;
            if (tab == PictureTab && screen->tabOverlayImageView_) screen->tabOverlayImageView_->setHidden(false);
            // The old content is removed before the new view is looked up, so a tab without a view
            // leaves the area empty instead of showing the previous tab.
            screen->removeContentSubViews();
            std::shared_ptr<ui::View> shown;
            if (tab == PictureTab && screen->picture_) shown = screen->picture_->view();
            else if (tab == InformationTab) shown = screen->informationView_;
            else if (tab == GroupTab && screen->groups_) shown = screen->groups_->view();
            if (!shown || !screen->contentView_) return;
            shown->setFrame(screen->contentView_->bounds());
            screen->contentView_->addSubview(shown);
            // The group view is added as a plain subview and not presented as a screen, so its
            // controller is told by hand that it has appeared.
            if (tab == GroupTab) screen->groups_->viewDidAppear(false);
        });
}

void AIReceiptViewController::removeContentSubViews() {
    if (!contentView_) return;
    // Works on a copy of the list, because removing a view from its parent changes the parent's
    // own list while the loop would still be walking it.
    const auto subviews = contentView_->subviews();
    for (const auto& sub : subviews) sub->removeFromSuperview();
}

void AIReceiptViewController::didPressPictureButton(ui::InterfaceObject&) { showTab(PictureTab); }
void AIReceiptViewController::didPressInfoButton(ui::InterfaceObject&) { showTab(InformationTab); }
void AIReceiptViewController::didPressGroupButton(ui::InterfaceObject&) { showTab(GroupTab); }

// Copies the scratch as a whole, not just the edited value, so a change handler has to update
// tempReceipt_ before calling this. Without a receipt nothing is stored.
void AIReceiptViewController::save() {
    if (!receipt_) return;
    tempReceipt_.copyInto(*receipt_);
    APCoreData::sharedInstance()->saveDataContext();
}

void AIReceiptViewController::titleChanged(const std::string& title) {
    tempReceipt_.title = title;
    // The header is built from the given text, not with receiptTitleText, because the receipt
    // still holds the old title until save() has run.
    if (headerLabel_) headerLabel_->setText(rmLocalizedString("Receipt") + " \"" + title + "\"");
    save();
}

void AIReceiptViewController::amountChanged(const std::string& amount) {
    tempReceipt_.amount = BizCurrency::numberFromString(amount);
    save();
}

void AIReceiptViewController::noteChanged(const std::string& note) {
    tempReceipt_.note = note;
    save();
}

// The amount, the currency code and the foreign amount belong together and are taken over in one
// step, so that no save can pair an amount with the wrong currency. Other values in the passed
// scratch are ignored; the title and note stay as this screen has them.
void AIReceiptViewController::currencyChanged(const ReceiptScratch& scratch) {
    tempReceipt_.amount = scratch.amount;
    tempReceipt_.foreignCurrency = scratch.foreignCurrency;
    tempReceipt_.foreignAmount = scratch.foreignAmount;
    save();
}

void AIReceiptViewController::saveReceiptButtonPressed(ui::InterfaceObject&) { save(); }

// The picker starts with the present currency selected and gives its answer through
// didSelectCurrency.
void AIReceiptViewController::changeCurrencySelected() {
    auto picker = std::make_shared<AIReceiptCurrencyPickerViewController>();
    picker->setSelectedCurrency(currency_);
    picker->setDelegate(std::static_pointer_cast<AIReceiptCurrencyPickerDelegate>(self()));
    pushReceiptScreen(*this, picker);
}

// Changes the screen's own currency and passes the choice to the form, which first gets the
// receipt again. The receipt itself is not written here; its currency values change when
// currencyChanged brings new ones.
void AIReceiptViewController::didSelectCurrency(const std::shared_ptr<APCurrency>& currency) {
    currency_ = currency;
    if (!editor_) return;
    editor_->setReceipt(receipt_);
    editor_->didSelectCurrency(currency);
}

void AIReceiptViewController::deleteReceiptButtonPressed(ui::InterfaceObject&) {
    deleteAlert_ = std::make_shared<ui::AlertView>(rmLocalizedString("RecieptDeleteAlertTitleKey"),
                                                   rmLocalizedString("RecieptDeleteAlertTextKey"),
                                                   std::static_pointer_cast<ui::AlertViewDelegate>(self()),
                                                   rmLocalizedString("RecieptDeleteAlertCancelKey"),
                                                   std::vector<std::string>{rmLocalizedString("RecieptDeleteAlertConfirmKey")});
    deleteAlert_->show();
}

void AIReceiptViewController::alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) {
    if (&alert == deleteAlert_.get()) deleteAlert_.reset();
    // The answer is recognised by the button's text and not by its index, so the confirm and
    // cancel texts must differ in every language.
    if (alert.buttonTitleAtIndex(buttonIndex) != rmLocalizedString("RecieptDeleteAlertConfirmKey")) return;
    BizReceipt::deleteReceipt(receipt_);
    didPressBackButton(*this);
}

void AIReceiptViewController::didPressHelpButton(ui::InterfaceObject&) {
    // Uses a fixed path and title instead of tracking_, so opening the help counts the same
    // however the screen was reached.
    ReceiptTracking::send(TrackingEventKindContent, "/Kvitteringer", "/Hjelp/", "Hjelp");
    auto help = std::make_shared<AIHelpViewController>();
    help->setHTMLString(rmLocalizedString("ReceiptHelpKey"));
    presentModalViewController(std::make_shared<AIBaseNavigationController>(help), true);
}

void AIReceiptViewController::didPressShareButton(ui::InterfaceObject&) {
    if (!receipt_) return;
    auto composer = BizMessageMail::sharedInstance()->mailComposeViewController();
    // Without a composer the method ends before the tracking call, so a mail that can't be written
    // is not counted as started.
    if (!composer) return;
    composer->setMailComposeDelegate(std::static_pointer_cast<messaging::MailComposeViewControllerDelegate>(self()));
    trackEventWithType(TrackingEventKindContent, "/Send/Mail/");
    auto mail = ReceiptMail::forReceipt(*receipt_, BizPerson::owner());
    composer->setMessageBody(mail.htmlBody, true);
    // The photo is optional. Its data is moved out of the mail to avoid copying it, while the
    // subject is still read from the same object below.
    if (mail.attachment) composer->addAttachmentData(std::move(*mail.attachment), ReceiptMail::kAttachmentMimeType, mail.attachmentFileName);
    composer->setSubject(mail.subject);
    presentModalViewController(composer, true);
}

void AIReceiptViewController::mailComposeControllerDidFinishWithResult(messaging::MailComposeViewController& controller,
                                                                       messaging::MailComposeResult result,
                                                                       const std::optional<core::Error>& error) {
    // The shared mail object gets the result first, whatever it is. After that a sent mail alone
    // is tracked, as a conversion; other results leave no event.
    BizMessageMail::sharedInstance()->mailComposeControllerDidFinishWithResult(controller, result, error);
    if (result == messaging::MailComposeResult::Sent) trackEventWithType(TrackingEventKindContentAndConversion, "/Send/MailSendt/");
}

// The form that child screens call through their delegate. It has no animation flag and presents
// animated.
void AIReceiptViewController::presentModalViewController(const std::shared_ptr<ui::ViewController>& controller) {
    AIBaseViewController::presentModalViewController(controller, true);
}
