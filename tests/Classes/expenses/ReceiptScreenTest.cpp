/*
 * Tests the receipt screen from opening to leaving, along with the mail built from a receipt. The
 * fixture stores a receipt, usually with a photo, shows the screen for it and runs the driver
 * until animations end; the tests then call the screen's handlers and read the result from the
 * receipt, the store, the visible alerts or the tracking records. Mail text and attachment names
 * are checked directly on ReceiptMail, without a screen. Alerts, the picture source and the store
 * are shared state, so several tests clear what they leave before going on.
 */
#include "ReceiptScreenTest.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Libraries/VuzoRed/TrackingRecorder.h"
#include "expenses/AIReceiptViewController.h"
#include "expenses/APImage.h"
#include "expenses/ReceiptMail.h"
#include "messaging/MailComposeViewController.h"
#include "persons/BizPerson.h"
#include "core/FileManager.h"
#include "currency-and-locations/BizCurrency.h"
#include "ui/AlertView.h"
#include "ui/FolderImageSource.h"
#include "ui/ImagePickerController.h"

namespace {

using receipttest::ReceiptScreenTest;

// Compares the end alone, so a record may carry anything in front of the page path.
bool hasRecordEnding(const std::vector<std::string>& records, const std::string& end) {
    return std::any_of(records.begin(), records.end(), [&](const std::string& r) { return r.ends_with(end); });
}

class ReceiptViewTest : public ReceiptScreenTest {
protected:
    void TearDown() override {
        // The source is shared by all pickers and would otherwise still serve the next test's
        // picker from this test's folder.
        ui::ImagePickerController::setSharedSource(nullptr);
        ReceiptScreenTest::TearDown();
    }
    // The receipt screen as a gallery level pushes it, its tabs settled.
    std::shared_ptr<AIReceiptViewController> open(const std::shared_ptr<APReceipt>& receipt,
                                                  const std::string& path = "/(null)/ReceiptGalleryViewControllerReceiptsInAll") {
        auto screen = std::make_shared<AIReceiptViewController>();
        // Receipt and path must be in place before the screen is shown: opening it already records
        // a page, and the path decides which one.
        screen->setReceipt(receipt);
        screen->setNavigationPath(path);
        screens.show(screen);
        screens.driver.finishAnimations();
        return screen;
    }
    // A receipt with a photo, so that the picture tab opens no picker.
    std::shared_ptr<APReceipt> receiptWithPhoto(const std::string& title, const char* amount = "100") {
        auto receipt = storedReceipt(title, amount);
        // EXPECT, not ASSERT, because an ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(ReceiptPictureViewController::storePhoto(*receipt, *gfx::Image::blank(320, 240)));
        return receipt;
    }
    // Null when nothing was presented or when it was something other than the mail composer, which
    // is how a test sees that sharing was refused.
    std::shared_ptr<messaging::MailComposeViewController> share(AIReceiptViewController& screen) {
        screen.didPressShareButton(screen);
        screens.driver.finishAnimations();
        return std::dynamic_pointer_cast<messaging::MailComposeViewController>(screen.presentedViewController());
    }
};

TEST_F(ReceiptViewTest, TheMailNamesTheReceiptAttachesItsPhotoAndTotalsInTheLocalCurrency) {
    auto dinner = receiptWithPhoto("Dinner/Rome", "1234.5");
    dinner->setForeignCurrency(std::string("EUR"));
    dinner->setForeignAmount(core::Decimal::fromString("142.72"));
    auto untitled = receiptWithPhoto("", "80");
    auto owner = BizPerson::person();
    owner->setIsOwner(true);
    // The markup in the name shows that user text is escaped before it goes into the HTML body.
    owner->setFirstName(std::string("Kari <b>"));
    save();

    auto mail = ReceiptMail::forReceipt(*dinner, BizPerson::owner());
    EXPECT_EQ(mail.subject, "Dinner/Rome");
    EXPECT_EQ(mail.attachmentFileName, "Dinner_Rome.png");
    ASSERT_TRUE(mail.attachment);
    EXPECT_EQ(*mail.attachment, *dinner->image()->imageFull());
    // A find result of 0 means that the body begins with the total. The amount 1234.5 is written
    // the local way, with a dot for thousands, a comma and two decimals.
    EXPECT_EQ(mail.htmlBody.find("Total: 1.234,50 NOK"), 0u) << mail.htmlBody;
    EXPECT_NE(mail.htmlBody.find("Paid in foreign currency: EUR 142,72"), std::string::npos);
    EXPECT_NE(mail.htmlBody.find("Regards, Kari &lt;b&gt;"), std::string::npos);

    auto plain = ReceiptMail::forReceipt(*untitled, nullptr);
    EXPECT_EQ(plain.subject, "No title");
    EXPECT_EQ(plain.attachmentFileName, "No title.png");
    EXPECT_EQ(plain.htmlBody.find("Total: 80,00 NOK"), 0u);
    EXPECT_EQ(plain.htmlBody.find("foreign"), std::string::npos);
    EXPECT_EQ(plain.htmlBody.find("(null)"), std::string::npos);
    EXPECT_EQ(plain.htmlBody.find("Regards"), std::string::npos);
}

TEST_F(ReceiptViewTest, AttachmentNamesAreOneHarmlessFileName) {
    // Slashes, backslashes and control characters become underscores and leading dots go, so
    // "../../etc/passwd" turns into ".._.._etc_passwd" and then "_.._etc_passwd". A name with
    // nothing left, such as "..", falls back to "Receipt". The limit is 100 bytes before the
    // extension: "ø" takes two in UTF-8, so after 99 letters it would end at 101 and is dropped
    // whole rather than cut in half.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Taxi", "Taxi.png"},
        {"../../etc/passwd", "_.._etc_passwd.png"},
        {"..", "Receipt.png"},
        {"a\nb\tc", "a_b_c.png"},
        {"back\\slash", "back_slash.png"},
        {std::string(120, 'x'), std::string(100, 'x') + ".png"},
        {std::string(99, 'x') + "ø", std::string(99, 'x') + ".png"},
    };
    for (const auto& [name, file] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReceiptMail::attachmentFileNameFor(name), file);
    }
}

TEST_F(ReceiptViewTest, SharingPresentsTheComposerAndTracksSendingOnlyWhenMailIsSetUp) {
    auto receipt = receiptWithPhoto("Taxi");
    auto screen = open(receipt);
    {
        // This recorder lives in its own block and is gone before the second one is made, so the
        // two shares are recorded apart.
        TrackingRecorder tracking;
        auto composer = share(*screen);
        ASSERT_NE(composer, nullptr);
        EXPECT_EQ(composer->message().subject, "Taxi");
        ASSERT_EQ(composer->message().attachments.size(), 1u);
        EXPECT_EQ(composer->message().attachments[0].fileName, "Taxi.png");
        EXPECT_EQ(composer->message().attachments[0].mimeType, "image/png");
        EXPECT_TRUE(composer->message().isHTML);
        EXPECT_TRUE(hasRecordEnding(tracking.records(), "/Kvitteringer/Alle/Kvittering/Send/Mail/"));
        composer->send();
        screens.driver.finishAnimations();
        EXPECT_TRUE(hasRecordEnding(tracking.records(), "/Kvitteringer/Alle/Kvittering/Send/MailSendt/"));
        ASSERT_TRUE(composer->writtenFile());
        // Clears alerts left from sending; otherwise the count of one at the end could include
        // them.
        ui::AlertView::dismissAllWithoutNotifying();
    }
    // Without a handler for mailto the same button presents no composer and tracks nothing, but
    // tells the user with one alert.
    opener->setCanOpenScheme("mailto", false);
    TrackingRecorder tracking;
    EXPECT_EQ(share(*screen), nullptr);
    EXPECT_TRUE(tracking.records().empty());
    EXPECT_EQ(ui::AlertView::visibleAlerts().size(), 1u);  // the mail sender's notice
}

TEST_F(ReceiptViewTest, TrackingFollowsTheGalleryLevelThatOpenedTheScreen) {
    // The last path component picks the page. The ending "New" turns Kvittering into NyKvittering,
    // and the part before it names the level; a new receipt from the tag overview has no level in
    // between.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ReceiptGalleryViewControllerReceiptsInTag", "/Kvitteringer/KategoriVisning/Kvittering/"},
        {"ReceiptGalleryViewControllerReceiptsInAll", "/Kvitteringer/Alle/Kvittering/"},
        {"ReceiptGalleryViewControllerTagsNew", "/Kvitteringer/NyKvittering/"},
        {"ReceiptGalleryViewControllerReceiptsInTagNew", "/Kvitteringer/KategoriVisning/NyKvittering/"},
        {"ReceiptGalleryViewControllerReceiptsInAllNew", "/Kvitteringer/Alle/NyKvittering/"},
    };
    auto receipt = receiptWithPhoto("Taxi");
    for (const auto& [component, page] : cases) {
        SCOPED_TRACE(component);
        // A fresh recorder for each case, so that a match cannot come from an earlier screen.
        TrackingRecorder tracking;
        open(receipt, "/(null)/" + component);
        EXPECT_TRUE(hasRecordEnding(tracking.records(), page));
    }
    TrackingRecorder tracking;
    auto screen = open(receipt, "/(null)/SomewhereElse");
    // An unknown component is no error: the main path stays empty and the screen opens untracked.
    EXPECT_TRUE(screen->tracking().mainPath.empty());
    EXPECT_TRUE(tracking.records().empty());  // no title: nothing recorded
}

TEST_F(ReceiptViewTest, EveryFinishedEditIsStoredAtOnce) {
    auto receipt = receiptWithPhoto("Old");
    auto screen = open(receipt);
    screen->titleChanged("Hotel");
    // The handler has to save by itself, since the test does not call save after an edit.
    EXPECT_FALSE(receipt->hasChanges());
    EXPECT_EQ(receipt->title(), "Hotel");
    EXPECT_EQ(screen->headerLabel()->text(), "Receipt \"Hotel\"");
    screen->noteChanged("Two nights");
    EXPECT_FALSE(receipt->hasChanges());
    EXPECT_EQ(receipt->note(), "Two nights");

    // The amount typed in euro arrives as kroner beside the euro.
    auto editor = screen->receiptEditViewController();
    auto field = editor->editAmountCell()->editTextField();
    field->setText("10");
    // Choosing the currency converts the typed number: 10 euro become 86.5 kroner, a rate of 8.65.
    // The amount holds the local value, and the foreign fields keep what was typed.
    editor->didSelectCurrency(BizCurrency::currencyFromCurrencyCode("EUR"));
    EXPECT_FALSE(receipt->hasChanges());
    EXPECT_EQ(receipt->amount(), core::Decimal::fromString("86.5"));
    EXPECT_EQ(receipt->foreignAmount(), core::Decimal::fromString("10"));
    EXPECT_EQ(receipt->foreignCurrency(), "EUR");

    // After a restart the values are read back from the store.
    APCoreData::sharedInstance()->resetInstance();
    // The receipt is fetched anew instead of using the old pointer, so the values compared come
    // from the store and not from memory. The size is checked before the first element is read.
    auto again = BizReceipt::receiptsWithSource(1);
    ASSERT_TRUE(again && again->size() == 1);
    EXPECT_EQ((*again)[0]->title(), "Hotel");
    EXPECT_EQ((*again)[0]->note(), "Two nights");
    EXPECT_EQ((*again)[0]->foreignCurrency(), "EUR");
}

TEST_F(ReceiptViewTest, AForeignCurrencyNoLongerStoredShowsItsNameAndKeepsTheAmount) {
    auto receipt = receiptWithPhoto("Sushi", "500");
    receipt->setForeignCurrency(std::string("JPY"));
    receipt->setForeignAmount(core::Decimal::fromString("9000"));
    save();
    auto screen = open(receipt);
    auto editor = screen->receiptEditViewController();
    // With the currency gone from the store, both the amount and the currency are locked, though
    // the code still yields a readable name.
    EXPECT_FALSE(editor->canEditAmountAndCurrency());
    EXPECT_EQ(editor->currencyText(), "Japanese yen");
    EXPECT_FALSE(editor->editCurrencyCell()->isUserInteractionEnabled());
    auto field = editor->editAmountCell()->editTextField();
    EXPECT_FALSE(editor->textFieldShouldBeginEditing(*field));
    // Calls the handler directly, past the disabled cell, to show that it refuses too: 500 and JPY
    // stay as they were.
    editor->didSelectCurrency(BizCurrency::currencyFromCurrencyCode("EUR"));
    EXPECT_EQ(receipt->amount(), core::Decimal::fromString("500"));
    EXPECT_EQ(receipt->foreignCurrency(), "JPY");
}

TEST_F(ReceiptViewTest, TheDeleteQuestionDeletesOnlyWhenConfirmed) {
    auto receipt = receiptWithPhoto("Taxi");
    auto screen = open(receipt);
    // Cancel comes first because the receipt must survive that round for the second one to delete
    // it.
    for (bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        screen->deleteReceiptButtonPressed(*screen);
        auto alert = screen->deleteAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), "Delete receipt");
        alert->tapButtonAtIndex(confirm ? alert->firstOtherButtonIndex() : alert->cancelButtonIndex());
        screens.driver.finishAnimations();
        const auto left = BizReceipt::receiptsWithSource(1);
        EXPECT_EQ(left->size(), confirm ? 0u : 1u);
    }
}

TEST_F(ReceiptViewTest, ANewReceiptOpensThePickerAndAPickedPictureIsStoredASecondLater) {
    const std::string folder = core::FileManager::documentsDirectory() + "/pictures";
    ASSERT_TRUE(core::FileManager::createDirectory(folder, true));
    ASSERT_TRUE(gfx::Image::blank(480, 640)->writePNG(folder + "/slip.png"));
    // The source must be set before the screen opens, since a receipt without a photo brings up
    // the picker at once.
    ui::ImagePickerController::setSharedSource(std::make_shared<ui::FolderImageSource>(folder));

    auto receipt = storedReceipt("");
    auto screen = open(receipt);
    auto picker = std::dynamic_pointer_cast<ui::ImagePickerController>(screen->presentedViewController());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->sourceType(), ui::ImagePickerSourceType::SavedPhotosAlbum);

    // Cancelling leaves the photo view empty; the new-photo button opens the picker again.
    picker->cancel();
    screens.driver.finishAnimations();
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    auto tab = screen->receiptPictureViewController();
    EXPECT_EQ(tab->photoImageView()->image(), nullptr);
    tab->newPictureButtonPressed(*tab);
    screens.driver.finishAnimations();
    picker = std::dynamic_pointer_cast<ui::ImagePickerController>(screen->presentedViewController());
    ASSERT_NE(picker, nullptr);

    picker->pickPicture("slip.png");
    // Storing has begun but not finished. The picker stays up and takes no touches meanwhile, so a
    // second picture cannot be tapped.
    EXPECT_TRUE(tab->isStoring());
    EXPECT_FALSE(picker->view()->isUserInteractionEnabled());
    // The two steps lie on either side of one second: nothing is stored after 0.9, and the photo
    // is there after 1.1.
    screens.driver.advance(0.9);
    EXPECT_EQ(receipt->image(), nullptr);
    screens.driver.advance(0.2);
    screens.driver.finishAnimations();
    ASSERT_NE(receipt->image(), nullptr);
    EXPECT_FALSE(receipt->hasChanges());
    EXPECT_NE(tab->photoImageView()->image(), nullptr);
    EXPECT_EQ(screen->presentedViewController(), nullptr);
}

TEST_F(ReceiptViewTest, ANewReceiptLeftUntouchedIsDroppedOnTheWayBack) {
    struct Case {
        const char* name;
        bool isNew;
        bool titled;
        bool kept;
    };
    // A receipt is dropped only if it is both new and untouched; a title, or having been stored
    // before, is enough to keep it.
    const std::vector<Case> cases = {
        {"new and untouched", true, false, false},
        {"new with a title", true, true, true},
        {"an existing receipt", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto receipt = BizReceipt::receipt();
        receipt->setSourceEnum(1);
        // An existing receipt is saved before the screen opens; a new one is still an unsaved
        // object in the context.
        if (!c.isNew) save();
        auto screen = std::make_shared<AIReceiptViewController>();
        screen->setReceipt(receipt);
        screen->setReceiptIsNew(c.isNew);
        screens.show(screen);
        screens.driver.finishAnimations();
        // With no photo on the receipt, opening may leave an alert or a picker on top, so both are
        // cleared before the title and back handlers run.
        ui::AlertView::dismissAllWithoutNotifying();
        if (screen->presentedViewController()) screen->dismissModalViewControllerAnimated(false);
        if (c.titled) screen->titleChanged("Parking");
        screen->didPressBackButton(*screen);
        // Kept means not marked as deleted and still in a context. The query after the save then
        // checks the same outcome in the store.
        EXPECT_EQ(!receipt->isDeleted() && receipt->managedObjectContext() != nullptr, c.kept);
        save();
        const auto stored = BizReceipt::receiptsWithSource(1);
        EXPECT_EQ(stored->size(), c.kept ? 1u : 0u);
        // Empties the store for the next case; the titled receipt left by the second would make
        // the third count 2 instead of 1.
        for (const auto& left : *stored) BizReceipt::deleteReceipt(left);
    }
}

TEST_F(ReceiptViewTest, QuickTabTapsLeaveOneTabInTheContentArea) {
    auto screen = open(receiptWithPhoto("Taxi"));
    // The three taps follow each other without running the driver, so each tab change begins
    // before the previous one has finished. Just the last tab's view may remain.
    screen->didPressInfoButton(*screen);
    screen->didPressGroupButton(*screen);
    screen->didPressInfoButton(*screen);
    screens.driver.finishAnimations();
    ASSERT_EQ(screen->contentView()->subviews().size(), 1u);
    EXPECT_EQ(screen->selectedTab(), AIReceiptViewController::InformationTab);
    // The marker moves 107 points per tab: 107 for information and 214 for groups.
    EXPECT_EQ(screen->selectedImage()->frame().x(), 107);
    EXPECT_EQ(screen->descriptionLabel()->text(), "Below you will find details for this receipt");
    screen->didPressGroupButton(*screen);
    screens.driver.finishAnimations();
    EXPECT_EQ(screen->selectedImage()->frame().x(), 214);
    EXPECT_EQ(screen->headerLabel()->text(), "Group");
    EXPECT_EQ(screen->contentView()->subviews().front(), screen->receiptGroupsViewController()->view());
}

}  // namespace
