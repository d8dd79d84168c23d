#include <gtest/gtest.h>

#include <memory>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "host/Driver.h"
#include "messaging/MessageComposeViewController.h"
#include "shell/BizDevice.h"
#include "shell/BizTelephony.h"
#include "ui/AlertView.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/RecordingURLOpener.h"
#include "ui/Window.h"

namespace {

class TelephonyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application::shared().reset();
        ui::Application::shared().setURLOpener(opener);
        ui::Animator::reset();
        window->makeKeyAndVisible();
        // The plus and the spaces do not reach the dialled address: "+47 915 " before "07070"
        // gives 4791507070.
        setenv("SOLVRA_SETTING_InternationalNumberPrefix", "+47 915 ", 1);
    }
    void TearDown() override {
        unsetenv("SOLVRA_SETTING_InternationalNumberPrefix");
        // A test may end with its question still open, as the language check does. Left up, it
        // would be counted by question() in the next test.
        ui::AlertView::dismissAllWithoutNotifying();
        BizDevice::resetProfile();
        messaging::MessageComposeViewController::setCanSendTextOverride(std::nullopt);
        ui::Application::shared().reset();
    }
    // Addresses in the order they were opened since the opener was created or last cleared.
    std::vector<std::string> dialled() const { return opener->openedURLs(); }
    // The question on screen; it must be the only alert.
    std::shared_ptr<ui::AlertView> question() const {
        auto alerts = ui::AlertView::visibleAlerts();
        // A failed count is reported but does not stop the test, so callers must check the result
        // for null before using it.
        EXPECT_EQ(alerts.size(), 1u);
        return alerts.empty() ? nullptr : alerts.back();
    }
    // Taps a button of the one open question and lets the alert finish closing. A failed ASSERT
    // here leaves only this helper; the calling test goes on.
    void answer(int buttonIndex) {
        auto alert = question();
        ASSERT_NE(alert, nullptr);
        alert->tapButtonAtIndex(buttonIndex);
        driver.finishAnimations();
        EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
    }

    host::Driver driver;
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(gfx::Rect(0, 0, 320, 480));
    // Shared with the application, which opens addresses through it while the test reads them
    // back.
    std::shared_ptr<ui::RecordingURLOpener> opener = std::make_shared<ui::RecordingURLOpener>();
};

TEST_F(TelephonyTest, DomesticCallsDialTheDigitsAtOnce) {
    // With false there is no question. The space and the hyphen are dropped, so "915 02-800" is
    // dialled as 91502800.
    BizTelephony::callNumberPromptForInternationalCalls("915 02-800", false);
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
    EXPECT_EQ(dialled(), (std::vector<std::string>{"tel://91502800"}));
}

TEST_F(TelephonyTest, ANumberInInternationalFormKeepsItsPlus) {
    // A space before the plus does not hide it, and a number without a plus gets neither a plus
    // nor the prefix from the settings.
    for (const char* number : {"+47 22 00 00 00", " +4722000000", "22 00 00 00"})
        BizTelephony::callNumberInInternationalForm(number);
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
    EXPECT_EQ(dialled(), (std::vector<std::string>{"tel://+4722000000", "tel://+4722000000", "tel://22000000"}));
}

TEST_F(TelephonyTest, TheQuestionAsksWhereTheUserCallsFrom) {
    BizTelephony::callNumberPromptForInternationalCalls("07070", true);
    auto alert = question();
    ASSERT_NE(alert, nullptr);
    // The answer goes to the shared instance, which also holds the number until then.
    EXPECT_EQ(alert->delegate(), BizTelephony::instance());
    EXPECT_EQ(alert->title(), "");
    EXPECT_EQ(alert->message(), "Are you calling from Norway or from abroad?");
    ASSERT_EQ(alert->numberOfButtons(), 3);
    EXPECT_EQ(alert->cancelButtonIndex(), BizTelephony::kCancelButtonIndex);
    EXPECT_EQ(alert->buttonTitleAtIndex(BizTelephony::kCancelButtonIndex), "Cancel");
    EXPECT_EQ(alert->buttonTitleAtIndex(BizTelephony::kDomesticButtonIndex), "From Norway");
    EXPECT_EQ(alert->buttonTitleAtIndex(BizTelephony::kInternationalButtonIndex), "From abroad");
    EXPECT_EQ(alert->superview(), window);
    EXPECT_TRUE(dialled().empty());
    // Closes this question, since question() accepts only one alert when the second is raised
    // below.
    answer(BizTelephony::kCancelButtonIndex);

    // The texts follow the chosen language.
    auto localization = RMLocalizationSystem::sharedLocalSystem();
    auto language = localization->getCurrentLanguage();
    localization->setLanguage("nb");
    BizTelephony::callNumberPromptForInternationalCalls("07070", true);
    // The language goes back before the checks, so an ASSERT that ends the test early cannot leave
    // Norwegian set for later tests. The open alert keeps the texts it was made with.
    localization->setLanguage(language.value_or("en"));
    alert = question();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), "Ringer du fra Norge eller fra utlandet?");
    EXPECT_EQ(alert->buttonTitleAtIndex(BizTelephony::kCancelButtonIndex), "Avbryt");
    EXPECT_EQ(alert->buttonTitleAtIndex(BizTelephony::kInternationalButtonIndex), "Fra utlandet");
}

TEST_F(TelephonyTest, EachAnswerDialsTheKeptNumberOrNothing) {
    struct Case {
        std::string number;
        int button;
        std::vector<std::string> dialled;
    };
    // Cancel dials nothing and the domestic answer dials the number without the prefix. From
    // abroad the digits of the prefix come first: 47915 and 02800 make 4791502800.
    for (const auto& c : {Case{"07070", BizTelephony::kCancelButtonIndex, {}},
                          Case{"07070", BizTelephony::kDomesticButtonIndex, {"tel://07070"}},
                          Case{"07070", BizTelephony::kInternationalButtonIndex, {"tel://4791507070"}},
                          Case{"02 800", BizTelephony::kInternationalButtonIndex, {"tel://4791502800"}}}) {
        SCOPED_TRACE(c.number + " / " + std::to_string(c.button));
        // The opener gathers addresses across rounds, so each case starts from an empty list.
        opener->clear();
        BizTelephony::callNumberPromptForInternationalCalls(c.number, true);
        // The number is kept as it was given, "02 800" with its space; the digits are picked out
        // when it is dialled.
        EXPECT_EQ(BizTelephony::instance()->numberBeingCalled(), c.number);
        answer(c.button);
        EXPECT_EQ(dialled(), c.dialled);
    }
}

TEST_F(TelephonyTest, ASecondQuestionReplacesTheKeptNumber) {
    BizTelephony::callNumberPromptForInternationalCalls("07070", true);
    answer(BizTelephony::kCancelButtonIndex);
    BizTelephony::callNumberPromptForInternationalCalls("2280", true);
    // The number from the cancelled question must not linger, or the answer below would dial
    // 07070.
    EXPECT_EQ(BizTelephony::instance()->numberBeingCalled(), "2280");
    answer(BizTelephony::kDomesticButtonIndex);
    EXPECT_EQ(dialled(), (std::vector<std::string>{"tel://2280"}));
}

TEST_F(TelephonyTest, DeviceCapabilities) {
    struct Case {
        std::optional<std::string> model;
        bool canCall;
    };
    // A profile without a model name counts as able to call.
    for (const auto& c : {Case{"iPhone", true}, Case{"iPhone Simulator", true}, Case{"iPad", false},
                          Case{"iPod touch", false}, Case{std::nullopt, true}}) {
        // A new profile in each round, so only the field under test differs from the defaults.
        BizDevice::Profile profile;
        profile.modelName = c.model;
        BizDevice::setProfile(profile);
        EXPECT_EQ(BizDevice::canDeviceCall(), c.canCall) << c.model.value_or("(none)");
    }
    struct Version {
        std::string system;
        bool atLeast4;
    };
    // The parts are compared as numbers: 10.0 is above 4.0, although it sorts before it as text,
    // and 3.10 is below. An equal version passes too, and "4" equals "4.0".
    for (const auto& v : {Version{"4.0", true}, Version{"10.0", true}, Version{"3.9.9", false}, Version{"4", true},
                          Version{"3.10", false}}) {
        BizDevice::Profile profile;
        profile.systemVersion = v.system;
        BizDevice::setProfile(profile);
        EXPECT_EQ(BizDevice::isDeviceRunningVersionLaterThan("4.0"), v.atLeast4) << v.system;
    }
    BizDevice::resetProfile();
    EXPECT_TRUE(BizDevice::canDeviceOpenSMS());
    // The override outlasts the profile reset, so TearDown clears it separately.
    messaging::MessageComposeViewController::setCanSendTextOverride(false);
    EXPECT_FALSE(BizDevice::canDeviceOpenSMS());

    struct Machine {
        std::optional<std::string> identifier;
        bool slow;
    };
    // Identifiers such as "iPhone11,2" and "iPhone21,1" share a beginning or an end with the slow
    // ones, so a match on part of the text would fail here. A missing identifier counts as slow,
    // an unknown one does not.
    for (const auto& m : {Machine{"iPhone1,1", true}, Machine{"iPhone1,2", true}, Machine{"iPod1,1", true},
                          Machine{"iPhone11,2", false}, Machine{"iPhone11,1", false}, Machine{"iPhone1,3", false},
                          Machine{"iPhone21,1", false}, Machine{"iPhone5,2", false}, Machine{"x86_64", false},
                          Machine{"aarch64", false}, Machine{"garbage", false}, Machine{std::nullopt, true}}) {
        BizDevice::Profile profile;
        profile.machineIdentifier = m.identifier;
        BizDevice::setProfile(profile);
        EXPECT_EQ(BizDevice::isDeviceUsingSlowProcessor(), m.slow) << m.identifier.value_or("(none)");
    }
    // The desktop reports its own hardware, which is no first-generation phone.
    BizDevice::resetProfile();
    EXPECT_EQ(BizDevice::profile().machineIdentifier, BizDevice::hardwareName());
    EXPECT_FALSE(BizDevice::isDeviceUsingSlowProcessor());
}

}  // namespace
