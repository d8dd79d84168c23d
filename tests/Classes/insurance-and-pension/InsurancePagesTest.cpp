// The on-damage pages, the card page and the calls to the insurance lines.
#include <gtest/gtest.h>

#include <cstdlib>

#include "InsuranceScreenTest.h"
#include "insurance-and-pension/AccidentSicknessViewController.h"
#include "insurance-and-pension/CancellationViewController.h"
#include "insurance-and-pension/DelayViewController.h"
#include "insurance-and-pension/InsuranceCallHelper.h"
#include "insurance-and-pension/LostStolenViewController.h"
#include "insurance-and-pension/MasterCardInsuranceViewController.h"
#include "shell/BizTelephony.h"
#include "ui/ScrollView.h"

namespace {

using insurancetest::text;

// Gives the insurance lines known phone numbers, so the tests can compare the exact address
// dialled.
class InsurancePagesTest : public insurancetest::InsuranceScreenTest {
protected:
    void SetUp() override {
        InsuranceScreenTest::SetUp();
        // The numbers come from environment settings, and the final 1 replaces a value already
        // set. Two of them contain spaces and one a plus sign, so the calls also show how a number
        // is reduced to digits.
        setenv("SOLVRA_SETTING_BankShortNumber", "02800", 1);
        setenv("SOLVRA_SETTING_DamageInsurancePhoneNumber", "915 02 850", 1);
        setenv("SOLVRA_SETTING_SOSInternationalPhoneNumber", "+45 70 10 50 50", 1);
    }
    // Environment variables last as long as the process, so they are removed to keep later tests
    // from seeing these numbers.
    void TearDown() override {
        unsetenv("SOLVRA_SETTING_BankShortNumber");
        unsetenv("SOLVRA_SETTING_DamageInsurancePhoneNumber");
        unsetenv("SOLVRA_SETTING_SOSInternationalPhoneNumber");
        InsuranceScreenTest::TearDown();
    }
    // The on-damage topics are on tab 1 of the root. Null when the row opened a page of another
    // kind.
    std::shared_ptr<InsuranceOnDamageViewController> openOnDamage(const char* key) {
        return std::dynamic_pointer_cast<InsuranceOnDamageViewController>(openTopic(1, key));
    }
};

bool bounces(ui::WebView& web) {
    // Layout runs first so that subviews created or placed by it are there to be searched. Only
    // direct subviews are looked at, and one bouncing scroll view is enough for true.
    web.layoutIfNeeded();
    for (const auto& subview : web.subviews())
        if (auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(subview); scroll && scroll->bounces()) return true;
    return false;
}

TEST_F(InsurancePagesTest, OnDamagePagesShowTheirTextTitleAndOneCallButton) {
    struct Page {
        const char* key;
        const char* htmlKey;
        bool showsSOSInternational;
    };
    // The flag decides both buttons, so exactly one is visible on each page: the accident page
    // shows the SOS button and hides the damage button, and the other three do the reverse.
    for (const auto& page : {Page{"AccidentSicknessKey", "AccidentSicknessHTMLKey", true},
                             Page{"DelayKey", "DelayHTMLKey", false},
                             Page{"LostStolenPropertyKey", "LostStolenPropertyHTMLKey", false},
                             Page{"CancellationKey", "CancellationHTMLKey", false}}) {
        auto screen = openOnDamage(page.key);
        ASSERT_NE(screen, nullptr) << page.key;
        EXPECT_EQ(screen->titleLabel()->text(), text(page.key));
        EXPECT_EQ(screen->htmlContentString(), text(page.htmlKey));
        EXPECT_EQ(screen->callSOSInternationalButton()->isHidden(), !page.showsSOSInternational) << page.key;
        EXPECT_EQ(screen->callDamageInsuranceButton()->isHidden(), page.showsSOSInternational) << page.key;
        EXPECT_EQ(screen->callDamageInsuranceButton()->titleForState(ui::ControlStateNormal),
                  text("CallTUVDamageInsuranceKey"));
        auto request = screen->contentWebView()->request();
        // Both optionals are asserted before they are dereferenced for the address.
        ASSERT_TRUE(request.has_value());
        ASSERT_TRUE(request->url().has_value());
        EXPECT_EQ(request->url()->absoluteString(), "about:blank") << "an HTML string shown with no base address";
        EXPECT_NE(screen->contentWebView()->displayedText().find("call"), std::string::npos) << page.key;
        EXPECT_FALSE(bounces(*screen->contentWebView()));
        // Each pass opens the applet anew, so the current one is closed first.
        closeApplet();
    }
}

TEST_F(InsurancePagesTest, AnHTMLKeyWithoutTextShowsTheKey) {
    auto screen = std::make_shared<DelayViewController>();
    // The text is set before view() is called, because that call loads the view and with it the
    // content. The page is used on its own, outside the navigation stack.
    screen->setHtmlContentString(text("NoSuchInsuranceHTMLKey"));
    screen->view();
    settle();
    EXPECT_NE(screen->contentWebView()->displayedText().find("NoSuchInsuranceHTMLKey"), std::string::npos);
}

TEST_F(InsurancePagesTest, TheCardPageShowsItsTableWithoutBouncing) {
    openRoot();
    auto screen = std::dynamic_pointer_cast<MasterCardInsuranceViewController>(tapTopic("TravelInsuranceMasterCardKey"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->headerLabel()->text(), text("MasterCardInsuranceHeaderKey"));
    EXPECT_EQ(screen->descLabel()->text(), text("MasterCardInsuranceDescKey"));
    EXPECT_NE(screen->webView()->displayedText().find("Medical expenses"), std::string::npos);
    EXPECT_FALSE(bounces(*screen->webView()));
}

// Each line: the call, the number dialled once the question (if any) is answered "From
// Norway", and the end of the event's path.
struct Call {
    // A plain function pointer, which is enough because the calls are static functions.
    void (*call)();
    // True when the call first puts up a question and dials only after the answer.
    bool asks;
    const char* dialled;
    const char* end;
};

const Call kCalls[] = {
    {&InsuranceCallHelper::callOrderInsurance, true, "tel://02800", "/CallOrderInsurance"},
    {&InsuranceCallHelper::callSOSInternational, false, "tel://4570105050", "/CallSOSInternational"},
    {&InsuranceCallHelper::callDamageInsurance, true, "tel://91502850", "/CallDamageInsurance"},
};

TEST_F(InsurancePagesTest, CallsDialTheirLineAndRecordTheCall) {
    for (const auto& line : kCalls) {
        // A new recorder and a cleared opener in each pass keep the events and addresses of the
        // previous call out of the comparison.
        TrackingRecorder recorder;
        opener->clear();
        line.call();
        driver.runUntilIdle();
        // Checked before any answer is given, which shows that the event belongs to making the
        // call and not to dialling.
        EXPECT_EQ(trackedEnds(recorder), (std::vector<std::string>{line.end}));
        if (line.asks) {
            EXPECT_TRUE(opener->openedURLs().empty()) << line.end;
            tapAlertButton(BizTelephony::kDomesticButtonIndex);
        }
        EXPECT_EQ(opener->openedURLs(), (std::vector<std::string>{line.dialled})) << line.end;
    }
}

TEST_F(InsurancePagesTest, ACallCancelledAtTheQuestionIsRecordedAllTheSame) {
    for (const auto& line : kCalls) {
        // Without a question there is nothing to cancel, so the SOS call is left out.
        if (!line.asks) continue;
        TrackingRecorder recorder;
        opener->clear();
        line.call();
        tapAlertButton(BizTelephony::kCancelButtonIndex);
        EXPECT_TRUE(opener->openedURLs().empty()) << line.end;
        EXPECT_EQ(trackedEnds(recorder), (std::vector<std::string>{line.end}));
    }
}

TEST_F(InsurancePagesTest, ThePagesCallButtonsCallTheirLines) {
    struct Case {
        const char* key;
        bool sos;
        const char* end;
    };
    for (const auto& c : {Case{"AccidentSicknessKey", true, "/CallSOSInternational"},
                          Case{"DelayKey", false, "/CallDamageInsurance"}}) {
        auto screen = openOnDamage(c.key);
        ASSERT_NE(screen, nullptr);
        TrackingRecorder recorder;
        // The tap goes through the visible button of each page, covering the link from button to
        // line as well as the handler.
        ASSERT_TRUE(driver.tap(c.sos ? screen->callSOSInternationalButton() : screen->callDamageInsuranceButton()));
        settle();
        EXPECT_EQ(trackedEnds(recorder), (std::vector<std::string>{c.end}));
        // The damage call leaves its question open. It is removed without telling its delegate, so
        // no answer is acted on and the next pass starts without an alert.
        ui::AlertView::dismissAllWithoutNotifying();
        // Any other sender does nothing.
        ui::Button other;
        // The handler picks the line by comparing the sender with its buttons, so an unknown
        // button adds no second event.
        screen->didTapCallButton(other);
        EXPECT_EQ(trackedEnds(recorder).size(), 1u);
        closeApplet();
    }
}

TEST_F(InsurancePagesTest, TheRootsOrderButtonCallsTheBank) {
    openRoot();
    TrackingRecorder recorder;
    ASSERT_TRUE(driver.tap(root->orderInsuranceButton()));
    settle();
    EXPECT_EQ(trackedEnds(recorder), (std::vector<std::string>{"/CallOrderInsurance"}));
    // The open question answers to the telephony object, which does the dialling once a button is
    // chosen.
    EXPECT_EQ(alert()->delegate(), BizTelephony::instance());
}

}  // namespace
