#include <gtest/gtest.h>

#include <memory>

#include "messaging/MessageComposeViewController.h"
#include "shell/BizDevice.h"
#include "shell/BizTelephony.h"
#include "ui/Application.h"
#include "ui/RecordingURLOpener.h"

namespace {

class TelephonyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application::shared().reset();
        ui::Application::shared().setURLOpener(opener);
        BizTelephony::instance()->setQuestionPresenter([this](const BizTelephony::Question& q) { questions.push_back(q); });
        setenv("SOLVRA_SETTING_InternationalNumberPrefix", "+47 915 ", 1);
    }
    void TearDown() override {
        unsetenv("SOLVRA_SETTING_InternationalNumberPrefix");
        BizTelephony::instance()->setQuestionPresenter({});
        BizDevice::resetProfile();
        messaging::MessageComposeViewController::setCanSendTextOverride(std::nullopt);
        ui::Application::shared().reset();
    }
    std::vector<std::string> dialled() const { return opener->openedURLs(); }

    std::shared_ptr<ui::RecordingURLOpener> opener = std::make_shared<ui::RecordingURLOpener>();
    std::vector<BizTelephony::Question> questions;
};

TEST_F(TelephonyTest, DomesticCallsDialTheDigitsAtOnce) {
    BizTelephony::callNumberPromptForInternationalCalls("915 02-800", false);
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(dialled(), (std::vector<std::string>{"tel://91502800"}));
}

TEST_F(TelephonyTest, TheQuestionDecidesBetweenDomesticAndInternational) {
    BizTelephony::callNumberPromptForInternationalCalls("07070", true);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].cancelButtonTitle, "Cancel");
    EXPECT_EQ(questions[0].otherButtonTitles.size(), 2u);
    EXPECT_TRUE(dialled().empty());

    auto telephony = BizTelephony::instance();
    telephony->alertViewClickedButtonAtIndex(BizTelephony::kCancelButtonIndex);
    EXPECT_TRUE(dialled().empty());
    telephony->alertViewClickedButtonAtIndex(BizTelephony::kInternationalButtonIndex);
    telephony->alertViewClickedButtonAtIndex(BizTelephony::kDomesticButtonIndex);
    EXPECT_EQ(dialled(), (std::vector<std::string>{"tel://4791507070", "tel://07070"}));

    // A second question replaces the kept number.
    BizTelephony::callNumberPromptForInternationalCalls("2280", true);
    EXPECT_EQ(telephony->numberBeingCalled(), "2280");
    telephony->alertViewClickedButtonAtIndex(BizTelephony::kDomesticButtonIndex);
    EXPECT_EQ(dialled().back(), "tel://2280");
}

TEST_F(TelephonyTest, DeviceCapabilities) {
    struct Case {
        std::optional<std::string> model;
        bool canCall;
    };
    for (const auto& c : {Case{"iPhone", true}, Case{"iPhone Simulator", true}, Case{"iPad", false},
                          Case{"iPod touch", false}, Case{std::nullopt, true}}) {
        BizDevice::Profile profile;
        profile.modelName = c.model;
        BizDevice::setProfile(profile);
        EXPECT_EQ(BizDevice::canDeviceCall(), c.canCall) << c.model.value_or("(none)");
    }
    struct Version {
        std::string system;
        bool atLeast4;
    };
    for (const auto& v : {Version{"4.0", true}, Version{"10.0", true}, Version{"3.9.9", false}, Version{"4", true},
                          Version{"3.10", false}}) {
        BizDevice::Profile profile;
        profile.systemVersion = v.system;
        BizDevice::setProfile(profile);
        EXPECT_EQ(BizDevice::isDeviceRunningVersionLaterThan("4.0"), v.atLeast4) << v.system;
    }
    BizDevice::resetProfile();
    EXPECT_TRUE(BizDevice::canDeviceOpenSMS());
    messaging::MessageComposeViewController::setCanSendTextOverride(false);
    EXPECT_FALSE(BizDevice::canDeviceOpenSMS());

    struct Machine {
        std::optional<std::string> identifier;
        bool slow;
    };
    for (const auto& m : {Machine{"iPhone1,1", true}, Machine{"iPhone1,2", true}, Machine{"iPhone11,2", false},
                          Machine{"iPhone5,2", false}, Machine{"garbage", true}, Machine{std::nullopt, true}}) {
        BizDevice::Profile profile;
        profile.machineIdentifier = m.identifier;
        BizDevice::setProfile(profile);
        EXPECT_EQ(BizDevice::isDeviceUsingSlowProcessor(), m.slow) << m.identifier.value_or("(none)");
    }
}

}  // namespace
