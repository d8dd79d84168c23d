/*
 * Declares the receipt screen as the meeting point of its parts: it owns the form, the picture
 * screen and the group screen, and it receives their callbacks along with those of the currency
 * picker, the delete question and the mail composer. The caller gives it a receipt, and marks it
 * as new where that applies, before the view loads. The part screens are created in viewDidLoad,
 * so their getters return null until then.
 */
#pragma once

#include <memory>
#include <string>

#include "currency-and-locations/AIReceiptCurrencyPickerDelegate.h"
#include "currency-and-locations/APCurrency.h"
#include "expenses/AIReceiptEditViewController.h"
#include "expenses/AIReceiptEditViewControllerDelegate.h"
#include "expenses/APReceipt.h"
#include "expenses/ReceiptGroupsViewController.h"
#include "expenses/ReceiptPictureViewController.h"
#include "expenses/ReceiptPresentModalViewDelegate.h"
#include "expenses/ReceiptScratch.h"
#include "expenses/ReceiptTracking.h"
#include "messaging/MailComposeViewControllerDelegate.h"
#include "shell/AIBaseViewController.h"
#include "ui/AlertViewDelegate.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

// One receipt of the receipts applet, in three tabs: its photo, its information form and its
// groups. Every finished edit is written to the receipt and saved at once. The receipt can be
// deleted after a question and mailed with its photo attached.
class AIReceiptViewController : public AIBaseViewController,
                                public AIReceiptCurrencyPickerDelegate,
                                public AIReceiptEditViewControllerDelegate,
                                public ReceiptPresentModalViewDelegate,
                                public ui::AlertViewDelegate,
                                public messaging::MailComposeViewControllerDelegate {
public:
    static constexpr const char* kInterfaceName = "AIReceiptViewController";
    // In seconds. The new tab's content is put in when this time is over, not when the button is
    // pressed.
    static constexpr double kTabAnimationDuration = 0.2;
    // The values are also used as indexes into the table of highlight positions, so they must stay
    // consecutive from 0, and a new tab needs an entry there.
    enum Tab { PictureTab = 0, InformationTab = 1, GroupTab = 2 };

    AIReceiptViewController() : AIBaseViewController(kInterfaceName) {}
    std::string className() const override { return "AIReceiptViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    const std::shared_ptr<APReceipt>& receipt() const { return receipt_; }
    // Keeps the receipt and makes the scratch copy of its values.
    void setReceipt(std::shared_ptr<APReceipt> receipt);
    bool receiptIsNew() const { return receiptIsNew_; }
    // Only a receipt marked as new can be dropped by didPressBackButton; without the mark even an
    // empty one is kept.
    void setReceiptIsNew(bool isNew) { receiptIsNew_ = isNew; }
    const ReceiptScratch& tempReceipt() const { return tempReceipt_; }
    const std::shared_ptr<APCurrency>& currency() const { return currency_; }
    const ReceiptTracking& tracking() const { return tracking_; }

    const std::shared_ptr<AIReceiptEditViewController>& receiptEditViewController() const { return editor_; }
    const std::shared_ptr<ReceiptPictureViewController>& receiptPictureViewController() const { return picture_; }
    const std::shared_ptr<ReceiptGroupsViewController>& receiptGroupsViewController() const { return groups_; }
    const std::shared_ptr<ui::View>& contentView() const { return contentView_; }
    const std::shared_ptr<ui::Label>& headerLabel() const { return headerLabel_; }
    const std::shared_ptr<ui::Label>& descriptionLabel() const { return descriptionLabel_; }
    const std::shared_ptr<ui::ImageView>& selectedImage() const { return selectedImage_; }
    // Holds the question from the press on the delete button until one of its buttons is pressed,
    // and is null otherwise.
    const std::shared_ptr<ui::AlertView>& deleteAlert() const { return deleteAlert_; }
    // Changes at the start of a switch, so during the animation it already names the new tab while
    // the old content is still visible.
    Tab selectedTab() const { return selectedTab_; }

    void viewDidLoad() override;
    // A new receipt left as it was made (never saved, nothing given) is dropped on the way back.
    void didPressBackButton(ui::InterfaceObject& sender) override;

    void didPressPictureButton(ui::InterfaceObject& sender);
    void didPressInfoButton(ui::InterfaceObject& sender);
    void didPressGroupButton(ui::InterfaceObject& sender);
    void didPressHelpButton(ui::InterfaceObject& sender);
    void didPressShareButton(ui::InterfaceObject& sender);
    void saveReceiptButtonPressed(ui::InterfaceObject& sender);
    void deleteReceiptButtonPressed(ui::InterfaceObject& sender);

    void titleChanged(const std::string& title) override;
    void amountChanged(const std::string& amount) override;
    void changeCurrencySelected() override;
    void currencyChanged(const ReceiptScratch& scratch) override;
    void noteChanged(const std::string& note) override;
    void didSelectCurrency(const std::shared_ptr<APCurrency>& currency) override;
    // Overriding this form alone would hide the base class's version with an animation flag; the
    // using declaration that follows keeps that one callable too.
    void presentModalViewController(const std::shared_ptr<ui::ViewController>& controller) override;
    using AIBaseViewController::presentModalViewController;
    void alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) override;
    void mailComposeControllerDidFinishWithResult(messaging::MailComposeViewController& controller,
                                                  messaging::MailComposeResult result,
                                                  const std::optional<core::Error>& error) override;

    // "Receipt" and the title in double quotes ("NoNameKey" for none).
    std::string receiptTitleText() const;

private:
    // Writes the scratch to the receipt and stores the data context; the change handlers end with
    // this call.
    void save();
    void showTab(Tab tab);
    void removeContentSubViews();
    void trackStartReceiptViewController();
    void trackEventWithType(int kind, const std::string& end);
    std::shared_ptr<AIReceiptViewController> self();

    std::shared_ptr<APReceipt> receipt_;
    bool receiptIsNew_ = false;
    // The number of groups when the receipt was set. A receipt created from within a group may
    // start with one, and that alone must not count as an edit.
    std::size_t groupsGivenAtStart_ = 0;
    // The values as last edited. Change handlers write here first, and save() carries them over to
    // the receipt.
    ReceiptScratch tempReceipt_;
    // Set in viewDidLoad from the receipt's currency code or the local currency, then replaced by
    // what the picker returns.
    std::shared_ptr<APCurrency> currency_;
    // Filled when the view loads, from the navigation path; events sent before that would carry no
    // proper path.
    ReceiptTracking tracking_;
    Tab selectedTab_ = PictureTab;
    std::shared_ptr<AIReceiptEditViewController> editor_;
    std::shared_ptr<ReceiptPictureViewController> picture_;
    std::shared_ptr<ReceiptGroupsViewController> groups_;
    std::shared_ptr<ui::AlertView> deleteAlert_;

    // This and the members below are connected by name in bindInterface. One that the interface
    // file lacks stays null, which is why the code tests them before use.
    std::shared_ptr<ui::View> headerView_;
    std::shared_ptr<ui::Label> headerLabel_;
    std::shared_ptr<ui::Label> descriptionLabel_;
    std::shared_ptr<ui::View> rightBarView_;
    // Holds the view of one tab at a time; showTab empties it before adding the next.
    std::shared_ptr<ui::View> contentView_;
    std::shared_ptr<ui::View> bottomView_;
    std::shared_ptr<ui::Button> saveReceiptButton_;
    std::shared_ptr<ui::Button> deleteReceiptButton_;
    // Taken out of contentView_ when another tab is shown, so this pointer is what keeps the view
    // alive until it is needed again.
    std::shared_ptr<ui::View> informationView_;
    // The place within the information tab into which the form's view is put.
    std::shared_ptr<ui::View> editView_;
    std::shared_ptr<ui::Button> tabPictureButton_;
    std::shared_ptr<ui::Button> tabInformationButton_;
    std::shared_ptr<ui::Button> tabGroupButton_;
    std::shared_ptr<ui::ImageView> selectedImage_;
    std::shared_ptr<ui::View> tabDividerLeftView_;
    std::shared_ptr<ui::View> tabDividerRightView_;
    std::shared_ptr<ui::ImageView> tabOverlayImageView_;
};
