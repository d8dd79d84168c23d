/*
 * Checks the language screen from its rows to the end of the process that a choice brings about.
 * Tests call the table's data source and delegate methods directly: choosing a row raises a
 * confirmation alert, accepting it updates the stored code and shows a second alert, and the
 * terminator runs once kStopDelay has passed. A recording terminator takes the place of the real
 * exit, and the driver advances time instead of waiting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "core/NotificationCenter.h"
#include "core/UserDefaults.h"
#include "host/Driver.h"
#include "shell/AILanguageSelectViewController.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/ApplicationDelegate.h"

namespace {

class LanguageScreenTest : public ::testing::Test {
protected:
    // The stored choice is removed so that no earlier test decides the outcome, and the view is
    // asked for last, once language, defaults and terminator are in place.
    void SetUp() override {
        ui::Application::shared().reset();
        ui::AlertView::dismissAllWithoutNotifying();
        RMLocalizationSystem::sharedLocalSystem()->setLanguage("en");
        core::UserDefaults::standard()->removeObjectForKey(AILanguageSelectViewController::kUserSetLanguageKey);
        AILanguageSelectViewController::setTerminator([this](int status) { exits.push_back(status); });
        screen->view();
    }
    // The recorder captured this fixture, so an empty terminator replaces it before the fixture is
    // destroyed. A late exit would otherwise write to a vector that is gone.
    void TearDown() override {
        AILanguageSelectViewController::setTerminator([](int) {});
        ui::AlertView::dismissAllWithoutNotifying();
        ui::Application::shared().reset();
    }
    std::shared_ptr<ui::TableViewCell> cell(std::size_t row) {
        auto& table = *screen->settingsTableView();
        return screen->tableViewCellForRowAtIndexPath(table, ui::IndexPath::forRow(row, 0));
    }
    // Only raises the confirmation alert; nothing is stored until a button on it is tapped.
    void choose(std::size_t row) {
        screen->tableViewDidSelectRowAtIndexPath(*screen->settingsTableView(), ui::IndexPath::forRow(row, 0));
    }
    // Holds no value when the user has made no choice of their own, which is also how the device
    // row is stored.
    std::optional<std::string> storedLanguage() {
        return core::UserDefaults::standard()->stringForKey(AILanguageSelectViewController::kUserSetLanguageKey);
    }

    host::Driver driver;
    std::vector<int> exits;
    std::shared_ptr<AILanguageSelectViewController> screen = std::make_shared<AILanguageSelectViewController>();
};

TEST_F(LanguageScreenTest, TheMarketsLanguagesAndAFollowTheDeviceRowWithTheCheckOnTheLanguageInUse) {
    auto& table = *screen->settingsTableView();
    ASSERT_EQ(screen->numberOfSectionsInTableView(table), 1u);
    ASSERT_EQ(screen->tableViewNumberOfRowsInSection(table, 0), 3u);
    EXPECT_EQ(screen->languageCodes(), (std::vector<std::string>{"nb", "en", "system"}));
    const std::vector<std::string> titles = {"Norsk", "English",
                                             RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(
                                                 "AISettingsUseiPhoneSettingsKey", "")};
    // The comparison works both ways: row 1 must carry the check, and rows 0 and 2 must not.
    for (std::size_t row = 0; row < titles.size(); ++row) {
        auto c = cell(row);
        EXPECT_EQ(c->textLabel()->text(), titles[row]);
        // English is in use without a stored choice: the check is on its row, not on the device row.
        EXPECT_EQ(c->accessoryType() == ui::TableViewCellAccessoryType::Checkmark, row == 1) << row;
    }
}

TEST_F(LanguageScreenTest, CancellingStoresNothingAndTheProcessGoesOn) {
    // A stored code other than the chosen row's makes a wrong write visible: row 1 would turn nb
    // into en.
    core::UserDefaults::standard()->setString("nb", AILanguageSelectViewController::kUserSetLanguageKey);
    choose(1);
    auto alert = screen->confirmationAlert();
    ASSERT_TRUE(alert && alert->isVisible());
    alert->tapButtonAtIndex(alert->cancelButtonIndex());
    // Goes far past the stop delay, so a timer started in spite of the cancel would have fired.
    driver.advance(60);
    EXPECT_EQ(storedLanguage(), "nb");
    EXPECT_EQ(screen->stoppingAlert(), nullptr);
    EXPECT_TRUE(exits.empty());
}

TEST_F(LanguageScreenTest, AcceptingStoresTheChoiceAndEndsTheProcessFourSecondsAfterTheNotice) {
    struct Case {
        std::size_t row;
        std::optional<std::string> stored;
    };
    // The language already in use ends the process all the same; the device row removes the choice.
    const std::vector<Case> cases = {{0, "nb"}, {1, "en"}, {2, std::nullopt}};
    for (const auto& c : cases) {
        exits.clear();
        // No row has the code xx, so each case proves that accepting wrote or removed the value,
        // even where the language is already in use.
        core::UserDefaults::standard()->setString("xx", AILanguageSelectViewController::kUserSetLanguageKey);
        choose(c.row);
        auto alert = screen->confirmationAlert();
        ASSERT_TRUE(alert);
        alert->tapButtonAtIndex(alert->firstOtherButtonIndex());
        EXPECT_EQ(storedLanguage(), c.stored) << c.row;
        ASSERT_TRUE(screen->stoppingAlert());
        EXPECT_TRUE(screen->stoppingAlert()->isVisible());
        // The two steps bracket the delay. With four seconds, nothing may have ended at 3.9, and
        // at 4.1 there must be exactly one exit with status 0.
        driver.advance(AILanguageSelectViewController::kStopDelay - 0.1);
        EXPECT_TRUE(exits.empty()) << c.row;
        driver.advance(0.2);
        EXPECT_EQ(exits, std::vector<int>{0}) << c.row;
        ui::AlertView::dismissAllWithoutNotifying();
    }
}

// Watches the end of the process: the delegate's will-terminate and the notification the data
// store saves on, each in order with the exit.
struct EndRecorder : ui::ApplicationDelegate {
    // Not owned. It has to be set before the application calls the delegate, and the vector must
    // live until the last call.
    std::vector<std::string>* events = nullptr;
    void applicationWillTerminate(ui::Application&) override { events->push_back("delegate"); }
};

TEST_F(LanguageScreenTest, TheStoreIsSavedBeforeTheProcessEnds) {
    std::vector<std::string> events;
    auto delegate = std::make_shared<EndRecorder>();
    delegate->events = &events;
    ui::Application::shared().launch(delegate);
    auto token = core::NotificationCenter::defaultCenter().addObserver(
        ui::Application::kWillTerminateNotification, nullptr, [&](const core::Notification&) { events.push_back("save"); });
    // Takes the place of the fixture's recorder, so the exit lands in the same list as the other
    // two events and their order can be compared.
    AILanguageSelectViewController::setTerminator([&](int status) { events.push_back("exit " + std::to_string(status)); });
    choose(0);
    screen->confirmationAlert()->tapButtonAtIndex(screen->confirmationAlert()->firstOtherButtonIndex());
    driver.advance(AILanguageSelectViewController::kStopDelay + 0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"delegate", "save", "exit 0"}));
}

}  // namespace
