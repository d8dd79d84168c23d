/*
 * Drives the settings screen the way a user would and checks its rows, the screens and dialogs
 * they open, and the page views recorded on the way. The fixture makes the screen the root of a
 * navigation stack presented over the menu. Tests ask the screen for a cell to check its texts, or
 * tap a row through the table and look at what the stack then shows. Shared services are set
 * before the screen is presented and put back afterwards, because they outlive a single test. A
 * test that checks page views creates its recorder just before the tap, so that earlier taps do
 * not count.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Classes/persons/PersonScreenTest.h"
#include "Libraries/VuzoRed/TrackingRecorder.h"
#include "VuzoRed/TrackingPathConstants.h"
#include "messaging/MailComposeViewController.h"
#include "persons/AIPersonEditStyle.h"
#include "persons/AIPersonEditViewController.h"
#include "quick-balance/BizBalanceInApp.h"
#include "quick-balance/ZerkOAuthViewControllerTouch.h"
#include "settings/AIInformationViewController.h"
#include "settings/MoreAppsViewcontroller.h"
#include "settings/SettingsClasses.h"
#include "shell/AIBaseNavigationController.h"
#include "shell/AILanguageSelectViewController.h"
#include "shell/TermsAndPrivacyViewController.h"
#include "sms-bank/AISMSSubMenuViewController.h"
#include "ui/ClassRegistry.h"
#include "ui/RecordingURLOpener.h"

namespace {

// Builds the record expected for a page view below the settings: "/Sprak" becomes "page ", the
// tracking root, then "/Startside/Innstillinger/Sprak".
std::string settingsPage(const std::string& rest) {
    return std::string("page ") + TrackingRootPath + "/Startside/Innstillinger" + rest;
}

// The information screen as its menu tile shows it: the root of an applet stack presented
// over the menu, with English texts and a desktop that opens nothing.
class InformationScreenTest : public personstest::PersonScreenTest {
protected:
    // The base set-up runs first, and the services are in place before the screen is presented. A
    // null table is a fatal failure here, after which gtest skips the test body, so the tests use
    // the table without checking it.
    void SetUp() override {
        PersonScreenTest::SetUp();
        SettingsClasses::registerAll();
        ui::Application::shared().setURLOpener(opener);
        // The shared instance lives as long as the process. It is reset before and after each
        // test, since the flags one test sets would otherwise still be there in the next.
        BizBalanceInApp::resetSharedInstance();
        ZerkOAuthViewControllerTouch::setKeychain(keychain);
        navigation = std::make_shared<AIBaseNavigationController>(screen);
        presenter->presentModalViewController(navigation, false);
        // Lets the presentation finish before the table is fetched and laid out, so that taps meet
        // a screen that is fully in place.
        driver.finishAnimations();
        table = screen->settingsTableView();
        ASSERT_NE(table, nullptr);
        table->layoutIfNeeded();
    }
    // The keychain is held in static state and the consumer secret in the environment, so both are
    // taken back here. Unsetting a variable that was never set does no harm, so this runs after
    // every test. The base tear-down comes last, mirroring the set-up.
    void TearDown() override {
        ZerkOAuthViewControllerTouch::setKeychain(nullptr);
        BizBalanceInApp::resetSharedInstance();
        unsetenv("SOLVRA_SETTING_QuickBalanceConsumerSecret");
        PersonScreenTest::TearDown();
    }
    // Asks the screen's own data source method instead of the table, so a changed language or
    // owner can be checked without a reload. The section comes first here but second in
    // IndexPath::forRow: cell(0, 3) is row 3 of section 0.
    std::shared_ptr<ui::TableViewCell> cell(std::size_t section, std::size_t row) {
        return screen->tableViewCellForRowAtIndexPath(*table, ui::IndexPath::forRow(row, section));
    }
    // A tap on the row: selected, then the screen's action.
    void select(std::size_t section, std::size_t row) {
        table->selectRowByUser(ui::IndexPath::forRow(row, section));
        // What a tap starts may be animated. It is finished here so that the caller can look at
        // the stack at once.
        driver.finishAnimations();
    }
    std::string topClass() const { return navigation->topViewController()->className(); }

    std::shared_ptr<ui::RecordingURLOpener> opener = std::make_shared<ui::RecordingURLOpener>();
    std::shared_ptr<personstest::MemoryKeychain> keychain = std::make_shared<personstest::MemoryKeychain>();
    std::shared_ptr<AIInformationViewController> screen = std::make_shared<AIInformationViewController>();
    std::shared_ptr<AIBaseNavigationController> navigation;
    std::shared_ptr<ui::TableView> table;
};

// The owner is saved before the reload, because the profile row takes its detail text from the
// stored owner. The table of expected rows then covers each section in order, with both rows that
// cannot be selected (version and Facebook) lacking the accessory as well.
TEST_F(InformationScreenTest, ThreeSectionsOfRowsWithTheirDetailAccessoryAndSelection) {
    auto owner = storedPerson("Kari", "Nordmann");
    owner->setIsOwner(true);
    ASSERT_TRUE(save());
    table->reloadData();
    struct Row {
        std::string title;
        std::string detail;
        bool disclosure;
        bool selectable;
    };
    const std::vector<std::vector<Row>> sections = {
        {{"Version", "5.2 (BN1)", false, false},
         {"My profile", "Kari Nordmann", true, true},
         {"Facebook", "", false, false},
         {"Language", "English", true, true},
         {"Terms and privacy", "", true, true}},
        {{"Quick balance", "", true, true}, {"SMS services", "", true, true}},
        {{"E-mail customer support", "", true, true}, {"More apps from Tuv", "", true, true}},
    };
    ASSERT_EQ(screen->numberOfSectionsInTableView(*table), sections.size());
    EXPECT_EQ(screen->settingKeys(), (std::vector<std::string>{"General", "Quick balance and SMS", "Other"}));
    for (std::size_t s = 0; s < sections.size(); ++s) {
        ASSERT_EQ(screen->tableViewNumberOfRowsInSection(*table, s), sections[s].size());
        for (std::size_t r = 0; r < sections[s].size(); ++r) {
            const Row& want = sections[s][r];
            auto shown = cell(s, r);
            EXPECT_EQ(shown->textLabel()->text(), want.title);
            EXPECT_EQ(shown->detailTextLabel()->text(), want.detail) << want.title;
            // Only the presence of an accessory view is compared, not which view it is.
            EXPECT_EQ(shown->accessoryView() != nullptr, want.disclosure) << want.title;
            EXPECT_EQ(shown->selectionStyle() != ui::TableViewCellSelectionStyle::None, want.selectable) << want.title;
            // The selection style and the selected background must agree: a selectable row has
            // both, the others neither.
            EXPECT_EQ(shown->selectedBackgroundView() != nullptr, want.selectable) << want.title;
        }
    }
    // The Facebook button sits in its row only, created once, inside the row's right margin.
    auto facebookRow = cell(0, 2);
    auto button = screen->facebookLoginButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->superview(), facebookRow);
    // Asks for the same row again. The button must be the same object, now inside the cell
    // returned last, since a view has one superview at a time.
    auto reused = cell(0, 2);
    EXPECT_EQ(screen->facebookLoginButton(), button);
    EXPECT_EQ(button->superview(), reused);
    table->reloadData();
    table->layoutIfNeeded();
    // This time the cell comes from the table itself, because the button's frame can only be
    // judged in a row that has its real width.
    auto shown = table->cellForRowAtIndexPath(ui::IndexPath::forRow(2, 0));
    ASSERT_NE(shown, nullptr);
    shown->layoutIfNeeded();
    EXPECT_EQ(button->superview(), shown);
    EXPECT_EQ(button->frame().y(), 8);
    // In a row 320 points wide, for example, the button may reach to 310 at most and may not start
    // left of 180, which keeps it clear of the title.
    EXPECT_LE(button->frame().maxX(), shown->bounds().width() - 10);
    EXPECT_GE(button->frame().x(), 180);
}

TEST_F(InformationScreenTest, TheVersionAndALanguageOutsideTheListShowAsTheyShould) {
    EXPECT_EQ(AIInformationViewController::versionText(), "5.2 (BN1)");
    EXPECT_EQ(screen->languageCodes().back(), "system");
    EXPECT_EQ(screen->languageStrings().size(), screen->languageCodes().size());
    // "sv" is not among the offered languages, so the row's detail stays empty instead of showing
    // a code or another language's name. "nb" is offered and gives "Norsk".
    RMLocalizationSystem::sharedLocalSystem()->setLanguage("sv");
    EXPECT_EQ(cell(0, 3)->detailTextLabel()->text(), "");
    RMLocalizationSystem::sharedLocalSystem()->setLanguage("nb");
    EXPECT_EQ(screen->currentLanguageName(), "Norsk");
}

TEST_F(InformationScreenTest, RowsOpenTheirScreensWithTheirPageViews) {
    struct Case {
        std::size_t section, row;
        std::string screenClass;
        std::string page;
    };
    const std::vector<Case> cases = {
        {0, 4, "TermsAndPrivacyViewController", settingsPage("/TermsAndPrivacy")},
        {0, 3, "AILanguageSelectViewController", settingsPage("/Sprak")},
        {1, 1, "AISMSSubMenuViewController", settingsPage("/SMS-tjenester")},
        {2, 1, "MoreAppsViewcontroller", settingsPage("/MoreApps")},
    };
    for (const auto& c : cases) {
        // A new recorder for each row. Comparing with a list of exactly one record also shows that
        // a tap records its page once and nothing else.
        TrackingRecorder tracking;
        select(c.section, c.row);
        EXPECT_EQ(topClass(), c.screenClass);
        EXPECT_EQ(tracking.records(), std::vector<std::string>{c.page}) << c.screenClass;
        // Goes back to the root, since the next tap needs the settings screen on top again.
        navigation->popViewControllerAnimated(false);
        driver.finishAnimations();
        // Back on the screen, the row is no longer selected.
        EXPECT_FALSE(table->indexPathForSelectedRow().has_value());
    }
    // Tapping the version or the Facebook row does nothing.
    select(0, 0);
    select(0, 2);
    EXPECT_EQ(topClass(), "AIInformationViewController");
}

TEST_F(InformationScreenTest, QuickBalanceWithoutAStoredSignInClosesTheAppletAndClearsTheOptOut) {
    auto service = BizBalanceInApp::sharedInstance();
    // Both flags start as true, so finding them false after the tap shows that the tap cleared
    // them.
    service->setOptOut(true);
    service->setHasShownPopupThisInstance(true);
    select(1, 0);
    EXPECT_FALSE(service->hasOptedOut());
    EXPECT_FALSE(service->hasShownPopupThisInstance());
    // The presenter showing nothing means that the whole applet stack was closed, not just one
    // screen popped from it.
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
}

TEST_F(InformationScreenTest, QuickBalanceWithAStoredSignInOpensItsSettingsByClassName) {
    // This test provides the consumer secret through the environment and a token pair in the
    // in-memory keychain. SetUp has already handed that keychain to the sign-in class, so adding
    // the entry now is enough.
    setenv("SOLVRA_SETTING_QuickBalanceConsumerSecret", "consumer-secret", 1);
    keychain->setString(BizBalanceInApp::kKeychainServiceName, "OAuth", "oauth_token=acc&oauth_token_secret=sec");
    // The menu screen is created through the registry by its class name. A plain screen answering
    // to that name is therefore enough to check which class was asked for.
    ui::ClassRegistry::shared().registerClass(AIInformationViewController::kBalanceInAppMenuClass, [] {
        return std::make_shared<personstest::NamedScreen>(AIInformationViewController::kBalanceInAppMenuClass);
    });
    TrackingRecorder tracking;
    select(1, 0);
    EXPECT_EQ(topClass(), AIInformationViewController::kBalanceInAppMenuClass);
    EXPECT_EQ(tracking.records(), std::vector<std::string>{settingsPage("/Saldo")});
}

TEST_F(InformationScreenTest, SupportMailWithoutAMailAccountShowsTheAlertAndNoComposer) {
    // The opener is left as SetUp made it, with no scheme allowed. The tap still records its page
    // view although no composer appears.
    TrackingRecorder tracking;
    select(2, 0);
    EXPECT_EQ(ui::AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
    EXPECT_EQ(tracking.records(), std::vector<std::string>{settingsPage("/MailSupport/")});
}

TEST_F(InformationScreenTest, ASentSupportMailIsRecordedOnceAndACancelledOneNot) {
    // Allowing "mailto" is the only difference from the test above, and it is what makes the
    // composer appear.
    opener->setCanOpenScheme("mailto", true);
    for (bool send : {true, false}) {
        TrackingRecorder tracking;
        select(2, 0);
        // The composer is presented over the stack and not pushed onto it, so it is found as the
        // presented controller. The cast gives null for any other screen.
        auto composer = std::dynamic_pointer_cast<messaging::MailComposeViewController>(navigation->presentedViewController());
        ASSERT_NE(composer, nullptr);
        EXPECT_EQ(composer->message().subject, "Solvra support, version 5.2");
        EXPECT_EQ(composer->message().toRecipients, std::vector<std::string>{"app@tuv.no"});
        if (send) composer->send();
        else composer->cancel();
        driver.finishAnimations();
        ui::AlertView::dismissAllWithoutNotifying();
        EXPECT_EQ(navigation->presentedViewController(), nullptr);
        // Opening the composer gives one record in both rounds. Sending adds a second one, while
        // cancelling leaves the list at one.
        std::vector<std::string> expected = {settingsPage("/MailSupport/")};
        if (send) expected.push_back(settingsPage("/MailSupport/MailSendt/"));
        EXPECT_EQ(tracking.records(), expected);
        // Clears the selection by hand, so that the second round taps a row that is not selected.
        table->deselectRowAtIndexPath(ui::IndexPath::forRow(0, 2), false);
    }
}

TEST_F(InformationScreenTest, ANewOwnerLeftWithoutSavingIsNotLeftInTheStore) {
    // No owner is stored yet, so the tap creates one, already marked as owner, and opens the
    // editor in its style for a first profile.
    select(0, 1);
    auto editor = std::dynamic_pointer_cast<AIPersonEditViewController>(navigation->topViewController());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->editStyle(), AIPersonEditStyleFirstOwnProfile);
    ASSERT_NE(editor->person(), nullptr);
    EXPECT_TRUE(editor->person()->isOwner());
    // Back without saving; the next save of any screen stores no empty owner.
    navigation->popViewControllerAnimated(false);
    driver.finishAnimations();
    // Leaving the editor has already deleted the unsaved owner. The save and the reset of the
    // stores below then make sure that none comes back when the owner is looked up again.
    EXPECT_TRUE(editor->person()->isDeleted());
    ASSERT_TRUE(save());
    resetStores();
    EXPECT_EQ(BizPerson::owner(), nullptr);
    EXPECT_EQ(cell(0, 1)->detailTextLabel()->text(), "");

    // Saved by the editor, the owner stays, opens as the own profile and shows its new name.
    select(0, 1);
    editor = std::dynamic_pointer_cast<AIPersonEditViewController>(navigation->topViewController());
    ASSERT_NE(editor, nullptr);
    editor->person()->setFirstName(std::string("Ola"));
    // The save happens while the editor is still open, so the owner is no longer an unsaved one
    // when the screen is left, and it is kept.
    ASSERT_TRUE(save());
    navigation->popViewControllerAnimated(false);
    driver.finishAnimations();
    ASSERT_NE(BizPerson::owner(), nullptr);
    EXPECT_EQ(cell(0, 1)->detailTextLabel()->text(), "Ola");
    // With an owner in the store the same row edits that person: the style changes and the editor
    // holds the object that BizPerson::owner() returns.
    select(0, 1);
    editor = std::dynamic_pointer_cast<AIPersonEditViewController>(navigation->topViewController());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->editStyle(), AIPersonEditStyleOwnProfile);
    EXPECT_EQ(editor->person(), BizPerson::owner());
}

}  // namespace
