/*
 * Plays a shared-expenses trip from start to end in the running application, once per language.
 * The journey creates the owner's profile, a trip with three participants and four outlays, then
 * reads the total, the balances and the ledger, and sends the result by mail and SMS. The
 * fixture's helpers wrap the driver so that a tap is followed by its animations, and the test
 * checks both the screens and the stored objects behind them. Demo peers supply the exchange rate,
 * which must have arrived before the euro outlay is entered. Later steps use amounts and persons
 * from earlier ones, so they cannot be reordered.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "VuzoRed/APCoreData.h"
#include "core/RunLoop.h"
#include "core/UserDefaults.h"
#include "currency-and-locations/BizCurrency.h"
#include "currency-and-locations/BizCurrencyUpdater.h"
#include "currency-and-locations/CurrencyLaunchHooks.h"
#include "currency-and-locations/AIReceiptCurrencyPickerViewController.h"
#include "expenses/AISettlementEditViewController.h"
#include "expenses/AISettlementLedgerTransactionViewController.h"
#include "expenses/AISettlementLedgerViewController.h"
#include "expenses/AISettlementListViewController.h"
#include "expenses/AISettlementPersonListViewController.h"
#include "expenses/AISettlementPersonViewController.h"
#include "expenses/AISettlementReceiptEditViewController.h"
#include "expenses/AISettlementReceiptListViewController.h"
#include "expenses/AISettlementReceiptPersonCell.h"
#include "expenses/AISettlementViewController.h"
#include "expenses/ExpensesLaunchHooks.h"
#include "core/FileManager.h"
#include "host/Driver.h"
#include "messaging/MailComposeViewController.h"
#include "messaging/MessageComposeViewController.h"
#include "host/HeadlessHost.h"
#include "persons/AIPersonEditViewController.h"
#include "persons/BizPerson.h"
#include "shell/AIAppletTransitionViewController.h"
#include "shell/AIMenuViewController.h"
#include "shell/AISpringBoardView.h"
#include "shell/AIWallScrollView.h"
#include "shell/AIWallView.h"
#include "shell/BizLanguage.h"
#include "shell/SolvraAppDelegate.h"
#include "sms-bank/AISMSBankPayWallCell.h"
#include "sms-bank/AISMSBankWallView.h"
#include "sms-bank/SMSBankLaunchHooks.h"
#include "support/DemoPeers.h"
#include "support/JourneySteps.h"
#include "ui/AlertView.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/Keyboard.h"
#include "ui/NavigationController.h"
#include "ui/Responder.h"
#include "ui/Screen.h"
#include "ui/SwipeGestureRecognizer.h"

namespace {

// The settlement applet as a customer uses it: the own profile, a trip, three outlays (one in
// euro at the demo peers' rate) and their total.
class SettlementJourneyTest : public ::testing::TestWithParam<const char*> {
protected:
    // Clears the process-wide interface state that an earlier test may have left, then sets
    // language, clock and store before the launch hooks are installed. The launch itself is left
    // to the test body.
    void SetUp() override {
        ui::Application::shared().reset();
        ui::Animator::reset();
        ui::Responder::resetFirstResponder();
        ui::Keyboard::shared().reset();
        ui::AlertView::dismissAllWithoutNotifying();
        // The language goes both into the user defaults and straight into the localization system,
        // so the texts already follow the parameter before the launch.
        core::UserDefaults::standard()->setArray({core::Value(GetParam())}, BizLanguage::kAppleLanguagesKey);
        RMLocalizationSystem::sharedLocalSystem()->setLanguage(GetParam());
        driver.clock()->setNow(static_cast<double>(std::time(nullptr)));
        APCoreData::sharedInstance()->resetInstance();
        SMSBankLaunchHooks::install();
        CurrencyLaunchHooks::install();
        ExpensesLaunchHooks::install();
    }
    void TearDown() override {
        // The updater stops first, while the demo peers it may be talking to still exist; they are
        // released on the last line.
        BizCurrencyUpdater::sharedInstance()->stopUpdating();
        ui::AlertView::dismissAllWithoutNotifying();
        ui::Application::shared().reset();
        ui::Screen::main().reset();
        ui::Keyboard::shared().reset();
        APCoreData::sharedInstance()->resetInstance();
        demo.reset();
    }
    void waitForRates() { journey::waitForRates(driver); }
    // English screenshots keep the plain name, the others get their language before ".png".
    void screenshot(const std::string& name) {
        // The name must end in ".png", since its last four characters are cut off and put back.
        // For "nb", "e2e-settlement-list.png" becomes "e2e-settlement-list-nb.png", so the two
        // runs do not overwrite each other's pictures.
        const std::string language = GetParam();
        journey::screenshot(driver, language == "en" ? name : name.substr(0, name.size() - 4) + "-" + language + ".png");
    }
    bool tap(const std::string& identifier) {
        // The animations are finished even when the tap failed, and the result is handed back so
        // that the caller can assert it with its own message.
        bool tapped = driver.tap(driver.findByIdentifier(identifier));
        driver.finishAnimations();
        return tapped;
    }
    bool tapView(const std::shared_ptr<ui::View>& view) {
        bool tapped = driver.tap(view);
        driver.finishAnimations();
        return tapped;
    }
    bool tapBarButton(const std::shared_ptr<ui::BarButtonItem>& item) {
        // A missing item gives false instead of being dereferenced, so callers can pass on what a
        // navigation item returns without a check of their own.
        return item && tapView(AIBaseViewController::buttonOfItem(*item));
    }
    static std::shared_ptr<ui::TableViewCell> rowShowing(ui::TableView& table, const std::string& text) {
        return journey::rowShowing(table, text);
    }
    // Types into a field of the screen after tapping it, as a person does.
    void typeInto(const std::string& identifier, const std::string& text) {
        // A failed ASSERT returns from this helper only. Callers wrap it in
        // ASSERT_NO_FATAL_FAILURE, or the journey would go on with an empty field.
        ASSERT_TRUE(tap(identifier)) << identifier;
        ASSERT_TRUE(driver.type(text)) << identifier;
    }
    // Taps the settlement tile, paging the springboard when it is on the next page.
    void openSettlementTile() {
        auto menu = delegate->menuViewController();
        // The first tap is a probe and may fail. Only then is the wall moved to page index 1, the
        // second page, and the tile tapped again, this time asserted.
        if (!driver.tap(driver.findByIdentifier("MainMenuSettlementKey"))) {
            auto wall = menu->springBoardView()->appletWallView();
            wall->scrollToPageIndexAnimated(1, false);
            driver.finishAnimations();
            ASSERT_TRUE(driver.tap(driver.findByIdentifier("MainMenuSettlementKey")));
        }
        // Runs the clock slightly past the length of the applet transition, so the new screen has
        // arrived before the caller reads the presented controller.
        driver.advance(AIAppletTransitionViewController::kAnimationDuration + 0.05);
        driver.finishAnimations();
    }
    // One outlay through the add button and the editor: its title, amount, currency, payer and
    // the sharers to take out.
    void addOutlay(ui::NavigationController& applet, const std::string& title, const std::string& amount,
                   const std::string& currencyName, const std::string& payer, const std::string& notSharing,
                   const std::string& editorShot = "") {
        // An empty currencyName, payer, notSharing or editorShot skips its step and leaves what
        // the editor chose by itself. Title and amount are typed in each case.
        ASSERT_TRUE(tap("settlementReceipts.add"));
        auto editor = std::dynamic_pointer_cast<AISettlementReceiptEditViewController>(applet.topViewController());
        ASSERT_NE(editor, nullptr);
        ASSERT_NO_FATAL_FAILURE(typeInto("outlayEdit.title", title));
        ASSERT_NO_FATAL_FAILURE(typeInto("outlayEdit.amount", amount));
        if (!currencyName.empty()) {
            ASSERT_TRUE(tapView(editor->currencyCell()));
            auto picker = std::dynamic_pointer_cast<AIReceiptCurrencyPickerViewController>(applet.topViewController());
            ASSERT_NE(picker, nullptr);
            // The picker gets time to fill its table before a row is looked up. Picking a row
            // closes the picker by itself, which the last assertion of this block checks.
            driver.runUntilIdle();
            ASSERT_TRUE(tapView(rowShowing(*picker->currencyTable(), currencyName))) << currencyName;
            ASSERT_EQ(applet.topViewController(), editor);
        }
        auto rowOf = [&](const std::string& name) {
            // Gives null both when no row shows the name and when the row found is not a person
            // cell, so callers assert the result before they reach for its buttons.
            return std::dynamic_pointer_cast<AISettlementReceiptPersonCell>(rowShowing(*editor->editTableView(), name));
        };
        if (!payer.empty()) {
            auto row = rowOf(payer);
            ASSERT_NE(row, nullptr) << payer;
            ASSERT_TRUE(tapView(row->hasPaidButton()));
        }
        if (!notSharing.empty()) {
            auto row = rowOf(notSharing);
            ASSERT_NE(row, nullptr) << notSharing;
            // One tap takes the person out, which relies on the editor starting with that person
            // among the sharers. Tapping somebody who is already out would not do what the
            // parameter says.
            ASSERT_TRUE(tapView(row->toPayButton()));
        }
        // Typing left a field with the focus and the keyboard up; both are cleared before the
        // picture is taken and the save button at the bottom is tapped.
        ui::Responder::resetFirstResponder();
        ui::Keyboard::shared().reset();
        driver.runUntilIdle();
        if (!editorShot.empty()) screenshot(editorShot);
        ASSERT_TRUE(tap("outlayEdit.bigSave"));
        driver.runUntilIdle();
    }

    host::Driver driver;
    host::HeadlessHost headless{host::HeadlessHost::Options{false, 2}};
    // Null until the test body creates the peers. TearDown may reset it in either state, so a test
    // that fails early is cleaned up the same way.
    std::unique_ptr<testsupport::DemoPeers> demo;
    std::shared_ptr<SolvraAppDelegate> delegate = std::make_shared<SolvraAppDelegate>();
};

TEST_P(SettlementJourneyTest, ATripWithThreeOutlaysOneInEuroAndItsTotal) {
    // The peers have to exist before the launch, as the launched application starts asking for
    // rates.
    demo = std::make_unique<testsupport::DemoPeers>();
    ASSERT_TRUE(headless.launch(delegate));
    auto root = std::dynamic_pointer_cast<AIAppletTransitionViewController>(delegate->menuViewController()->navigationController());
    ASSERT_NE(root, nullptr);
    driver.runUntilIdle();
    // The euro outlay further down is converted with these rates; without them there would be no
    // amount to compare.
    ASSERT_NO_FATAL_FAILURE(waitForRates());

    // The tile opens the list; the first time with an introduction, then the own profile.
    ASSERT_NO_FATAL_FAILURE(openSettlementTile());
    auto applet = std::dynamic_pointer_cast<ui::NavigationController>(root->presentedViewController());
    ASSERT_NE(applet, nullptr);
    auto list = std::dynamic_pointer_cast<AISettlementListViewController>(applet->topViewController());
    ASSERT_NE(list, nullptr);
    auto alerts = ui::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    screenshot("e2e-settlement-introduction.png");
    // Answering the introduction is what brings up the profile form, so the single alert is
    // asserted first and then closed by its first button.
    ASSERT_TRUE(tapView(alerts.back()->buttonAtIndex(0)));
    driver.runUntilIdle();
    auto profileNavigation = std::dynamic_pointer_cast<ui::NavigationController>(applet->presentedViewController());
    ASSERT_NE(profileNavigation, nullptr);
    auto profile = std::dynamic_pointer_cast<AIPersonEditViewController>(profileNavigation->topViewController());
    ASSERT_NE(profile, nullptr);
    // The names are set on the text fields directly and not typed, so this step does not depend on
    // which field has the focus.
    profile->cellForField(AIPersonEditViewController::Field::FirstName)->editTextField()->setText("Kari");
    profile->cellForField(AIPersonEditViewController::Field::LastName)->editTextField()->setText("Nordmann");
    ui::Responder::resetFirstResponder();
    ASSERT_TRUE(tap("personEdit.save"));
    driver.runUntilIdle();
    ASSERT_EQ(applet->presentedViewController(), nullptr);
    // Kept for the whole test: later checks compare persons with this very object and not by name.
    auto owner = BizPerson::owner();
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->fullName(), "Kari Nordmann");
    screenshot("e2e-settlement-list-empty.png");

    // A new trip: the owner takes part; it opens once saved.
    ASSERT_TRUE(tap("settlementList.bigNew"));
    auto formNavigation = std::dynamic_pointer_cast<ui::NavigationController>(applet->presentedViewController());
    ASSERT_NE(formNavigation, nullptr);
    auto form = std::dynamic_pointer_cast<AISettlementEditViewController>(formNavigation->topViewController());
    ASSERT_NE(form, nullptr);
    // No field is tapped first, so this also checks that the form gives its title field the focus
    // when it opens.
    ASSERT_TRUE(driver.type("Lofoten"));
    form->noteCell()->editTextView()->setText("Ferry from Bodø on Friday");
    ui::Responder::resetFirstResponder();
    ui::Keyboard::shared().reset();
    screenshot("e2e-settlement-new.png");
    // The date panel slides up over the dimmed form; its Abort keeps today.
    ASSERT_TRUE(tapView(form->dateCell()));
    // The panel hangs in the key window and not in the form's own view. Its superview therefore
    // tells whether it is open, and is null again after the abort.
    ASSERT_EQ(form->pickerView()->superview(), ui::Application::shared().keyWindow());
    screenshot("e2e-settlement-date.png");
    auto panelItem = form->datePickerNavigationBar()->topItem();
    ASSERT_NE(panelItem, nullptr);
    // This is the left button of the panel's own bar; the form's right button, two steps on, is
    // the one that saves the trip.
    ASSERT_TRUE(tapBarButton(panelItem->leftBarButtonItem()));
    EXPECT_EQ(form->pickerView()->superview(), nullptr);
    ASSERT_TRUE(tapBarButton(form->navigationItem()->rightBarButtonItem()));
    driver.runUntilIdle();
    auto screen = std::dynamic_pointer_cast<AISettlementViewController>(applet->topViewController());
    ASSERT_NE(screen, nullptr);
    auto trip = screen->settlement();
    ASSERT_EQ(trip->persons().size(), 1u);
    EXPECT_EQ(trip->persons().front(), owner);

    // Two more persons take part; the persons tab follows the unsaved additions.
    auto persons = std::dynamic_pointer_cast<AISettlementPersonListViewController>(screen->currentViewController());
    ASSERT_NE(persons, nullptr);
    EXPECT_FALSE(persons->noPersonsView()->isHidden()) << "only the owner so far";
    for (auto [first, last] : {std::pair{"Per", "Hansen"}, std::pair{"Ola", "Berg"}}) {
        auto person = BizPerson::person();
        person->setFirstName(std::string(first));
        person->setLastName(std::string(last));
        // The person is handed straight to the list's selection method, so no picker screen is
        // opened. The save comes only after the tab has been checked, which shows that the tab
        // does not wait for it.
        persons->didSelectPerson(person);
    }
    driver.runUntilIdle();
    EXPECT_TRUE(persons->noPersonsView()->isHidden());
    APCoreData::sharedInstance()->saveDataContext();
    ASSERT_TRUE(tap("settlement.outlaysTab"));
    auto outlays = std::dynamic_pointer_cast<AISettlementReceiptListViewController>(screen->currentViewController());
    ASSERT_NE(outlays, nullptr);
    EXPECT_FALSE(outlays->noReceiptsView()->isHidden());
    EXPECT_EQ(outlays->trackMainPath(), "/VurIrorevuze/Nytt oppgjoer/Utlegg") << "tracked as a settlement just made";
    screenshot("e2e-settlement-outlays-empty.png");

    // Ferry is 450 in local currency, Dinner is 60.50 euro paid by Per, and Fish soup is 300 paid
    // by Ola with Kari taken out. The euro amount is typed with a decimal comma in both languages
    // and is read back as 60.50 below.
    ASSERT_NO_FATAL_FAILURE(addOutlay(*applet, "Ferry", "450", "", "", ""));
    ASSERT_NO_FATAL_FAILURE(addOutlay(*applet, "Dinner", "60,50", "Euro", "Per Hansen", "", "e2e-settlement-outlay-editor.png"));
    ASSERT_NO_FATAL_FAILURE(addOutlay(*applet, "Fish soup", "300", "", "Ola Berg", "Kari Nordmann"));
    ASSERT_EQ(applet->topViewController(), screen);
    ASSERT_EQ(trip->receipts().size(), 3u);

    auto euro = BizCurrency::currencyFromCurrencyCode("EUR");
    ASSERT_NE(euro, nullptr);
    // The expected value goes through the same conversion as the application, so the check holds
    // whatever rate the peers give. 750 is Ferry and Fish soup, 450 + 300; were the rate 10,
    // Dinner would add 605 and make it 1355.
    auto dinner = BizCurrency::exchangeToLocalCurrency(*core::Decimal::fromString("60.50"), euro);
    ASSERT_TRUE(dinner);
    const core::Decimal total = *core::Decimal::fromString("750") + *dinner;
    EXPECT_EQ(trip->totalAmount(), total);
    EXPECT_EQ(outlays->totalSettlementLabel()->text(), BizCurrency::stringFromNumber(total));
    // Receipts are recognised by title because their order is not relied on. Dinner must keep its
    // original currency and amount beside the converted one, and Fish soup has three participants
    // less Kari, so two debtors.
    for (const auto& receipt : trip->receipts())
        if (receipt->title() == "Dinner") {
            EXPECT_EQ(receipt->foreignCurrency(), "EUR");
            EXPECT_EQ(receipt->foreignAmount(), core::Decimal::fromString("60.50"));
            EXPECT_EQ(receipt->creditor()->fullName(), "Per Hansen");
        } else if (receipt->title() == "Fish soup") {
            EXPECT_EQ(receipt->debtors().size(), 2u);
        }
    screenshot("e2e-settlement-outlays.png");

    // The persons tab with each balance, and one person's screen.
    ASSERT_TRUE(tap("settlement.personsTab"));
    // The same controller object has to come back: switching tabs keeps the persons screen and
    // does not build a new one.
    ASSERT_EQ(screen->currentViewController(), persons);
    driver.runUntilIdle();
    screenshot("e2e-settlement-persons-tab.png");
    ASSERT_TRUE(tapView(rowShowing(*persons->personTableView(), "Ola Berg")));
    auto olaScreen = std::dynamic_pointer_cast<AISettlementPersonViewController>(applet->topViewController());
    ASSERT_NE(olaScreen, nullptr);
    // Fish soup is the only outlay entered with Ola as payer so far, hence 300; the cabin is added
    // later.
    EXPECT_NE(rowShowing(*olaScreen->personExpensesSummaryTable(), "300,00"), nullptr) << "what Ola paid";
    screenshot("e2e-settlement-person.png");
    ASSERT_TRUE(tapBarButton(olaScreen->navigationItem()->leftBarButtonItem()));
    ASSERT_EQ(applet->topViewController(), screen);

    // A cabin Ola paid makes the owner owe; the ledger lists the owner's debts first.
    auto ola = olaScreen->person();
    ola->setNickName(std::string("ola"));
    ASSERT_TRUE(tap("settlement.outlaysTab"));
    // Nobody is taken out this time, so the owner shares the 1500 that Ola paid.
    ASSERT_NO_FATAL_FAILURE(addOutlay(*applet, "Cabin", "1500", "", "Ola Berg", ""));
    ASSERT_TRUE(tap("settlement.ledgerTab"));
    auto ledger = std::dynamic_pointer_cast<AISettlementLedgerViewController>(screen->currentViewController());
    ASSERT_NE(ledger, nullptr);
    driver.runUntilIdle();
    ASSERT_FALSE(ledger->debts().empty());
    EXPECT_EQ(ledger->debts().front().debtor->person(), owner);
    screenshot("e2e-settlement-ledger.png");

    // The report goes by mail to every participant with an address.
    ASSERT_TRUE(tap("settlementLedger.mail"));
    auto mail = std::dynamic_pointer_cast<messaging::MailComposeViewController>(applet->presentedViewController());
    ASSERT_NE(mail, nullptr);
    // The body is compared with the report generated again from the same trip and the same debts,
    // so it must be read before either changes.
    EXPECT_EQ(mail->message().body, BizSettlement::htmlDocumentForSettlement(trip, ledger->debts()));
    screenshot("e2e-settlement-report-mail.png");
    mail->send();
    driver.finishAnimations();
    driver.runUntilIdle();
    ASSERT_TRUE(mail->writtenFile());
    // A search that may match only at position 0 is a prefix test: the written file has to lie in
    // the outbox directory.
    EXPECT_EQ(mail->writtenFile()->rfind(messaging::MailComposeViewController::outboxDirectory(), 0), 0u);
    EXPECT_TRUE(core::FileManager::fileExists(*mail->writtenFile()));
    // An alert left over from sending would cover the ledger, so it is removed without telling its
    // delegate before the next tap.
    ui::AlertView::dismissAllWithoutNotifying();
    driver.finishAnimations();

    // The owner pays Ola by SMS through the SMS bank's pay-a-friend page.
    auto& ledgerTable = *ledger->settlementTableView();
    ASSERT_TRUE(tapView(ledgerTable.cellForRowAtIndexPath(ui::IndexPath{0, 1})));
    auto debt = std::dynamic_pointer_cast<AISettlementLedgerTransactionViewController>(applet->topViewController());
    ASSERT_NE(debt, nullptr);
    // The debt opened here is one the owner has to pay, so the screen must offer payment.
    ASSERT_TRUE(debt->isPayMode());
    screenshot("e2e-settlement-debt.png");
    ASSERT_TRUE(tap("debt.paySMS"));
    driver.advance(1.0);
    driver.finishAnimations();
    auto wall = debt->SMSBankWallView();
    ASSERT_NE(wall, nullptr);
    std::shared_ptr<AISMSBankPayWallCell> payPage;
    // The pages are of different classes and the cast picks out the payment page. There is no
    // early exit, so the last match would win.
    for (const auto& page : wall->scrollView()->contentViews())
        if (auto found = std::dynamic_pointer_cast<AISMSBankPayWallCell>(page)) payPage = found;
    ASSERT_NE(payPage, nullptr);
    screenshot("e2e-settlement-debt-sms-bank.png");
    ASSERT_TRUE(tapView(payPage->footerButton()));
    driver.runUntilIdle();
    auto sms = std::dynamic_pointer_cast<messaging::MessageComposeViewController>(applet->presentedViewController());
    ASSERT_NE(sms, nullptr);
    // Only the start is fixed: the keyword, Ola's nickname and a space. What follows is left open,
    // and the whole body is printed when the check fails.
    EXPECT_EQ(sms->body().rfind("BETAL ola ", 0), 0u) << sms->body();
    screenshot("e2e-settlement-debt-sms.png");
    // The message is put away without being sent, and the debt screen has to be uncovered before
    // its back button can be tapped.
    applet->dismissModalViewControllerAnimated(false);
    driver.finishAnimations();
    ASSERT_TRUE(tapBarButton(debt->navigationItem()->leftBarButtonItem()));
    ASSERT_EQ(applet->topViewController(), screen);

    // Back on the list the trip shows with its three participants.
    ASSERT_TRUE(tapBarButton(screen->navigationItem()->leftBarButtonItem()));
    ASSERT_EQ(applet->topViewController(), list);
    driver.runUntilIdle();
    EXPECT_EQ(list->settlementCount(), 1u);
    EXPECT_NE(rowShowing(*list->settlementTableView(), "Lofoten"), nullptr);
    // Three is the owner, Per and Ola, matched as the text of a row.
    EXPECT_NE(rowShowing(*list->settlementTableView(), "3"), nullptr);
    screenshot("e2e-settlement-list.png");

    // Closing the applet stores what is left unsaved.
    trip->setNote(std::string("Bring rain gear"));
    auto context = APCoreData::sharedInstance()->managedObjectContext();
    ASSERT_TRUE(context->hasChanges());
    ASSERT_TRUE(tapBarButton(list->navigationItem()->leftBarButtonItem()));
    driver.advance(AIAppletTransitionViewController::kAnimationDuration + 0.05);
    driver.finishAnimations();
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_FALSE(context->hasChanges());
}

// The whole journey runs once per language, each time with a new fixture. The names end in /0 for
// "en" and /1 for "nb", which helps when running just one of them.
INSTANTIATE_TEST_SUITE_P(Languages, SettlementJourneyTest, ::testing::Values("en", "nb"));

}  // namespace
