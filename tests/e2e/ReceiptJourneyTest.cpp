/*
 * Drives the headless app through one receipt's whole life: it is photographed, titled, priced in
 * dollars, put in a group, mailed and found again in the galleries. The fixture brings the
 * process-wide singletons to a known state and installs the feature hooks; the test body then
 * starts the demo peers, launches the app and waits for the exchange rates before it touches the
 * applet. Input goes through the driver, while the checks read both the views and the receipt
 * object behind them. The steps build on each other, so their order matters.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "VuzoRed/APCoreData.h"
#include "core/FileManager.h"
#include "core/RunLoop.h"
#include "core/UserDefaults.h"
#include "currency-and-locations/AIReceiptCurrencyPickerViewController.h"
#include "currency-and-locations/BizCurrencyUpdater.h"
#include "currency-and-locations/CurrencyLaunchHooks.h"
#include "expenses/AIReceiptGalleryViewController.h"
#include "expenses/AIReceiptTagEditCell.h"
#include "expenses/AIReceiptViewController.h"
#include "expenses/ExpensesLaunchHooks.h"
#include "host/Driver.h"
#include "host/HeadlessHost.h"
#include "messaging/MailComposeViewController.h"
#include "persons/PersonsLaunchHooks.h"
#include "shell/AIAppletTransitionViewController.h"
#include "shell/AIHelpViewController.h"
#include "shell/AIMenuViewController.h"
#include "shell/AIMenuWallCell.h"
#include "shell/AISpringBoardView.h"
#include "shell/AIWallView.h"
#include "shell/BizLanguage.h"
#include "shell/SolvraAppDelegate.h"
#include "support/DemoPeers.h"
#include "support/SleepPassing.h"
#include "support/TemporaryHome.h"
#include "ui/AlertView.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/FolderImageSource.h"
#include "ui/ImagePickerController.h"
#include "ui/NavigationController.h"
#include "ui/RecordingURLOpener.h"
#include "ui/Responder.h"
#include "ui/Screen.h"

namespace {

// The receipts applet as a customer uses it: photographed receipts from the demo's picture
// folder, priced in dollars at the demo peers' rates, grouped and mailed.
class ReceiptJourneyTest : public ::testing::Test {
protected:
    // The application, animator, alerts and data store are shared by the whole process, so
    // whatever an earlier test left there is cleared first. The hooks are installed here because
    // the launch happens later, in the test body.
    void SetUp() override {
        ui::Application::shared().reset();
        ui::Animator::reset();
        ui::Responder::resetFirstResponder();
        ui::AlertView::dismissAllWithoutNotifying();
        // English is set both in the stored preference and in the localization system. The test
        // finds controls by their English text, such as "Send" and "US dollar", so another
        // language would break the lookups.
        core::UserDefaults::standard()->setArray({core::Value("en")}, BizLanguage::kAppleLanguagesKey);
        RMLocalizationSystem::sharedLocalSystem()->setLanguage("en");
        driver.clock()->setNow(static_cast<double>(std::time(nullptr)));
        APCoreData::sharedInstance()->resetInstance();
        CurrencyLaunchHooks::install();
        ExpensesLaunchHooks::install();
        PersonsLaunchHooks::install();
        // The picker reads this folder in place of a camera or photo library. The test expects
        // exactly three pictures in it, one of them named receipt-grocery.png, so adding or
        // renaming a fixture changes the result.
        ui::ImagePickerController::setSharedSource(
            std::make_shared<ui::FolderImageSource>(demo::DemoServer::defaultFixturesFolder() + "/pictures"));
    }
    // The updater is stopped first, while the demo peers still exist, and the peers go last. If
    // the test ended before it made them, the pointer is null and its reset does nothing.
    void TearDown() override {
        BizCurrencyUpdater::sharedInstance()->stopUpdating();
        ui::ImagePickerController::setSharedSource(nullptr);
        ui::AlertView::dismissAllWithoutNotifying();
        ui::Application::shared().reset();
        ui::Screen::main().reset();
        APCoreData::sharedInstance()->resetInstance();
        demo.reset();
    }
    // The rate update runs on real threads; its start pause passes on the driver's clock.
    void waitForRates() {
        // The helper returns void because a fatal gtest assertion needs that. After the update has
        // ended, the driver runs until idle so that work still queued is done before the next
        // step.
        auto updater = BizCurrencyUpdater::sharedInstance();
        ASSERT_TRUE(testsupport::runPassingSleeps([&] { return !updater->isUpdatingCurrencies(); }, 20));
        driver.runUntilIdle();
    }
    // Animations are finished first, so the picture shows a screen at rest. A failed picture is
    // reported with its name but does not stop the journey.
    void screenshot(const std::string& name) {
        driver.finishAnimations();
        EXPECT_TRUE(driver.screenshot(testsupport::artifactPath(name))) << name;
    }
    // The result is that of the tap itself, taken before the animations run out. It says nothing
    // about what the tap led to; callers check that themselves.
    bool tap(const std::shared_ptr<ui::View>& view) {
        bool tapped = driver.tap(view);
        driver.finishAnimations();
        return tapped;
    }
    // A string literal picks this overload, since a shared_ptr is not made implicitly from a raw
    // pointer.
    bool tap(const std::string& identifier) { return tap(driver.findByIdentifier(identifier)); }
    // Finds a tile by the exact text of its name label, passing over hidden tiles and tiles
    // without a label. Group tiles and receipt tiles are both found this way.
    std::shared_ptr<ui::View> tileNamed(const std::string& name) {
        return driver.find([&](const ui::View& view) {
            if (view.className() != "AIReceiptGalleryButton" || view.isHidden()) return false;
            // A cast to a reference throws when the type does not fit, so the class name has been
            // compared before it.
            auto& tile = dynamic_cast<const AIReceiptGalleryButton&>(view);
            return tile.nameLabel() && tile.nameLabel()->text() == name;
        });
    }

    host::Driver driver;
    host::HeadlessHost headless{host::HeadlessHost::Options{false, 2}};
    // Null until the test body creates it, which has to happen before the launch so that the app
    // finds its peers.
    std::unique_ptr<testsupport::DemoPeers> demo;
    std::shared_ptr<SolvraAppDelegate> delegate = std::make_shared<SolvraAppDelegate>();
    std::shared_ptr<ui::RecordingURLOpener> opener = std::make_shared<ui::RecordingURLOpener>();
};

TEST_F(ReceiptJourneyTest, PhotographPriceInDollarsGroupAndMailAReceipt) {
    demo = std::make_unique<testsupport::DemoPeers>();
    ASSERT_TRUE(headless.launch(delegate));
    opener->setCanOpenScheme("mailto", true);
    ui::Application::shared().setURLOpener(opener);
    auto root = std::dynamic_pointer_cast<AIAppletTransitionViewController>(delegate->menuViewController()->navigationController());
    ASSERT_NE(root, nullptr);
    driver.runUntilIdle();
    // The rates have to be in before a currency is chosen; the kroner amount checked further down
    // is computed from them.
    waitForRates();

    // The receipts tile is on the springboard's second page.
    auto wall = delegate->menuViewController()->springBoardView()->appletWallView();
    // The swipe starts on the card's second button, so the card must hold at least two.
    auto card = std::dynamic_pointer_cast<AIMenuWallCell>(wall->selectedWallViewCell());
    ASSERT_TRUE(card && card->appletButtonArray().size() > 1);
    ASSERT_TRUE(driver.swipe(card->appletButtonArray()[1], ui::SwipeLeft, 200));
    // Twenty steps of 0.05 let one second pass in small portions, giving the swiped wall time to
    // come to rest on the next page.
    for (int i = 0; i < 20; ++i) driver.advance(0.05);
    driver.finishAnimations();
    // The receipts tile opens the group list; the first visit explains the applet.
    ASSERT_TRUE(driver.tap(driver.findByIdentifier("MainMenuReceiptsKey")));
    // The clock passes the length of the transition plus a small margin, so that the applet is
    // fully presented when it is looked up.
    driver.advance(AIAppletTransitionViewController::kAnimationDuration + 0.05);
    driver.finishAnimations();
    auto applet = std::dynamic_pointer_cast<ui::NavigationController>(root->presentedViewController());
    ASSERT_NE(applet, nullptr);
    auto gallery = std::dynamic_pointer_cast<AIReceiptGalleryViewController>(applet->topViewController());
    ASSERT_NE(gallery, nullptr);
    ASSERT_EQ(ui::AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(ui::AlertView::visibleAlerts()[0]->title(), "Receipts");
    screenshot("e2e-receipts-first-time.png");
    ASSERT_TRUE(tap(ui::AlertView::visibleAlerts()[0]->buttonAtIndex(0)));
    // With nothing stored there is nothing to edit. The same button is expected to be visible near
    // the end, once a receipt and a group exist.
    EXPECT_TRUE(gallery->enterEditModeButton()->isHidden());
    screenshot("e2e-receipts-gallery-empty.png");

    // A new receipt opens the picture folder at once; the picked photo is stored a second later.
    ASSERT_TRUE(tap("gallery.newReceipt"));
    // The receipt screen is pushed in the applet and presents the picker itself, so the picker is
    // looked up on the screen and not on the applet.
    auto screen = std::dynamic_pointer_cast<AIReceiptViewController>(applet->topViewController());
    ASSERT_NE(screen, nullptr);
    auto picker = std::dynamic_pointer_cast<ui::ImagePickerController>(screen->presentedViewController());
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->pictureButtons().size(), 3u);
    screenshot("e2e-receipts-picker.png");
    ASSERT_TRUE(tap(driver.findByLabel("receipt-grocery.png")));
    // A margin of 0.05 beyond the one-second delay, so the photo is stored by the time it is
    // checked.
    driver.advance(1.05);
    driver.finishAnimations();
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    // The same object is kept to the end of the test, so later checks see what the screens have
    // written into it.
    auto receipt = screen->receipt();
    ASSERT_NE(receipt->image(), nullptr);
    EXPECT_NE(screen->receiptPictureViewController()->photoImageView()->image(), nullptr);
    screenshot("e2e-receipts-photo.png");

    // The information tab: a title and 25,50 typed in dollars.
    ASSERT_TRUE(tap("receipt.tabInformation"));
    ASSERT_TRUE(tap("receiptEdit.title"));
    ASSERT_TRUE(driver.type("Groceries"));
    ASSERT_TRUE(tap("receiptEdit.amount"));
    // The title is read after the tap on the amount field has taken the focus from the title
    // field.
    EXPECT_EQ(receipt->title(), "Groceries");
    ASSERT_TRUE(driver.type("25"));
    ASSERT_TRUE(driver.type("."));
    ASSERT_TRUE(driver.type("5"));
    ASSERT_TRUE(driver.type("x"));  // refused
    auto editor = screen->receiptEditViewController();
    // The typed point is shown as a comma and the letter leaves no trace: "25", ".", "5" and "x"
    // give "25,5".
    EXPECT_EQ(editor->editAmountCell()->editTextField()->text(), "25,5");
    screenshot("e2e-receipts-information.png");
    ASSERT_TRUE(tap("receiptEdit.currency"));
    auto currencies = std::dynamic_pointer_cast<AIReceiptCurrencyPickerViewController>(applet->topViewController());
    ASSERT_NE(currencies, nullptr);
    screenshot("e2e-receipts-currency-picker.png");
    std::shared_ptr<ui::View> dollar;
    // Only cells on screen are searched, so the dollar has to be in view without scrolling.
    for (const auto& cell : currencies->currencyTable()->visibleCells())
        if (auto name = cell->contentView()->viewWithTag(AIReceiptCurrencyPickerViewController::kNameTag);
            name && name->displayedText() == "US dollar")
            dollar = cell;
    ASSERT_TRUE(tap(dollar));
    EXPECT_EQ(applet->topViewController(), screen);
    EXPECT_EQ(receipt->foreignCurrency(), "USD");
    // The typed number is kept as the foreign amount, and the kroner go into the amount. 25 times
    // 11.0476 is 276.19 and half of 11.0476 is 5.5238, together 281.7138. Decimals hold this
    // exactly, so no tolerance is needed.
    EXPECT_EQ(receipt->foreignAmount(), core::Decimal::fromString("25.5"));
    // 25.5 dollars at the demo's 11.0476 kroner a dollar.
    EXPECT_EQ(receipt->amount(), core::Decimal::fromString("281.7138"));
    // The save button has not been tapped yet, but choosing the currency has left no unsaved
    // changes.
    EXPECT_FALSE(receipt->hasChanges());
    EXPECT_EQ(editor->currencyText(), "US dollar");
    screenshot("e2e-receipts-information-dollars.png");

    // The groups tab: a new group holds the receipt at once.
    ASSERT_TRUE(tap("receipt.tabGroups"));
    screenshot("e2e-receipts-groups-empty.png");
    ASSERT_TRUE(tap("receiptGroups.add"));
    ASSERT_TRUE(tap("titleTextField"));
    ASSERT_TRUE(driver.type("Holiday"));
    screenshot("e2e-receipts-group-name.png");
    ASSERT_TRUE(tap("saveButton"));
    // What the screen calls a group is a tag in the model.
    ASSERT_EQ(receipt->tags().size(), 1u);
    EXPECT_EQ(receipt->tags()[0]->title(), "Holiday");
    screenshot("e2e-receipts-groups.png");
    ASSERT_TRUE(tap("receipt.save"));
    EXPECT_FALSE(receipt->hasChanges());

    // Mailed: the .eml in the outbox carries the photo as "Groceries.png".
    ASSERT_TRUE(tap("receipt.share"));
    auto composer = std::dynamic_pointer_cast<messaging::MailComposeViewController>(screen->presentedViewController());
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->message().subject, "Groceries");
    // A find result of 0 means that the body begins with this text; what follows is left open.
    // Both amounts are written with two decimals: 281.7138 becomes 281,71 and 25.5 becomes 25,50.
    EXPECT_EQ(composer->message().body.find("Total: 281,71 NOK<br />Paid in foreign currency: USD 25,50"), 0u)
        << composer->message().body;
    screenshot("e2e-receipts-mail.png");
    ASSERT_TRUE(tap(driver.findByText("Send")));
    ASSERT_TRUE(composer->writtenFile());
    const auto bytes = core::FileManager::read(*composer->writtenFile());
    ASSERT_TRUE(bytes);
    // The mail is searched as raw text without decoding, which is why the picture is recognised by
    // its encoded form.
    const auto eml = std::optional<std::string>(std::string(bytes->begin(), bytes->end()));
    EXPECT_NE(eml->find("Groceries.png"), std::string::npos);
    EXPECT_NE(eml->find("image/png"), std::string::npos);
    EXPECT_NE(eml->find("iVBORw0KGgo"), std::string::npos);  // the PNG signature in Base64
    screenshot("e2e-receipts-mail-sent.png");
    // An alert left over the screen has to be closed before the back button is used. Without
    // alerts the loop does nothing.
    for (const auto& alert : ui::AlertView::visibleAlerts()) ASSERT_TRUE(tap(alert->buttonAtIndex(0)));

    // Back in the group list: the all-receipts tile and the new group.
    auto back = screen->navigationItem()->leftBarButtonItem();
    // A bar button item is not a view, so the button behind it is tapped. A missing item fails the
    // check before it is dereferenced.
    ASSERT_TRUE(back && tap(AIBaseViewController::buttonOfItem(*back)));
    EXPECT_EQ(applet->topViewController(), gallery);
    ASSERT_NE(tileNamed("All receipts"), nullptr);
    ASSERT_NE(tileNamed("Holiday"), nullptr);
    EXPECT_FALSE(gallery->enterEditModeButton()->isHidden());
    screenshot("e2e-receipts-gallery.png");
    ASSERT_TRUE(tap("gallery.edit"));
    screenshot("e2e-receipts-gallery-edit.png");
    // The second tap leaves edit mode again, so the tile tapped next opens its group.
    ASSERT_TRUE(tap("gallery.edit"));

    // The group's own gallery lists the receipt with its amount in kroner.
    ASSERT_TRUE(tap(tileNamed("Holiday")));
    // A group's gallery has the same class as the group list, so the cast cannot tell them apart;
    // the header text does.
    auto group = std::dynamic_pointer_cast<AIReceiptGalleryViewController>(applet->topViewController());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->headerLabel()->text(), "Group \"Holiday\"");
    auto tile = std::dynamic_pointer_cast<AIReceiptGalleryButton>(tileNamed("Groceries"));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->amountLabel()->text(), "281,71");
    screenshot("e2e-receipts-group-gallery.png");

    // The help page, and back.
    ASSERT_TRUE(tap(group->helpButton()));
    // Help is presented over the applet in a navigation controller of its own, so closing it
    // leaves the applet with nothing presented.
    auto helpNavigation = std::dynamic_pointer_cast<ui::NavigationController>(applet->presentedViewController());
    ASSERT_NE(helpNavigation, nullptr);
    auto help = std::dynamic_pointer_cast<AIHelpViewController>(helpNavigation->topViewController());
    ASSERT_NE(help, nullptr);
    driver.runUntilIdle();
    screenshot("e2e-receipts-help.png");
    auto close = help->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(close && tap(AIBaseViewController::buttonOfItem(*close)));
    EXPECT_EQ(applet->presentedViewController(), nullptr);
}

}  // namespace
