// The pension pyramid's level pages: the contact-me messages and the employer page's segments.
#include <gtest/gtest.h>

#include "PensionScreenTest.h"
#include "core/Log.h"
#include "gfx/TextLayout.h"
#include "insurance-and-pension/OwnSavingViewController.h"
#include "insurance-and-pension/PensionEmployerViewController.h"
#include "insurance-and-pension/PensionGovernmentViewController.h"
#include "messaging/MessageComposeViewController.h"

namespace {

using pensiontest::text;

// Picks the pyramid button in openLevel(). Employer is also handled apart in contact(), since its
// page reaches the composer through its own move button and not through the base page's contact
// button.
enum class Level { Government, Employer, OwnSaving };

class PensionLevelsTest : public pensiontest::PensionScreenTest {
protected:
    // The root on the pyramid tab and the level's button tapped.
    std::shared_ptr<ui::ViewController> openLevel(Level level) {
        // The root is made on the first call and reused afterwards, so a second visit in the same
        // test goes through the same pyramid controller.
        // TheEmployerPageKeepsItsSegmentBetweenVisits depends on this.
        if (!root) openRoot();
        root->showPyramid();
        settle();
        auto pyramid = root->pensionPyramidViewController();
        const auto& button = level == Level::Government ? pyramid->governmentButton()
                             : level == Level::Employer ? pyramid->employerButton()
                                                        : pyramid->ownSavingButton();
        // A non-fatal check, because gtest's ASSERT macros return without a value and so compile
        // just in void functions. After a missed tap the method still returns what is on top, and
        // the callers notice by a cast that gives null.
        EXPECT_TRUE(tap(button));
        return top();
    }
    std::shared_ptr<PensionEmployerViewController> openEmployer() {
        // Gives null when the page on top is of another class, so callers assert the result before
        // using it.
        return std::dynamic_pointer_cast<PensionEmployerViewController>(openLevel(Level::Employer));
    }
    // The level's contact-me action tapped, the deposit segment chosen first on the employer page.
    void contact(Level level) {
        // A failing ASSERT in this helper leaves the helper but not the test that called it. The
        // tests therefore look at composer() or alert() themselves afterwards.
        auto page = openLevel(level);
        if (level == Level::Employer) {
            auto employer = std::dynamic_pointer_cast<PensionEmployerViewController>(page);
            ASSERT_NE(employer, nullptr);
            // The page opens on the performance segment, where the move button has alpha 0 and a
            // tap on it does nothing. The right segment has to be chosen first or the composer
            // would not appear.
            ASSERT_TRUE(tap(employer->segmentedButtonRight()));
            ASSERT_TRUE(tap(employer->moveButton()));
            return;
        }
        auto base = std::dynamic_pointer_cast<PensionBaseViewController>(page);
        ASSERT_NE(base, nullptr);
        ASSERT_TRUE(tap(base->contactButton()));
    }
    std::shared_ptr<messaging::MessageComposeViewController> composer() const {
        // The cast turns both "nothing is presented" and "something else is presented" into null,
        // so a null check covers the two.
        return std::dynamic_pointer_cast<messaging::MessageComposeViewController>(navigation->presentedViewController());
    }
};

TEST_F(PensionLevelsTest, EachContactButtonComposesItsCodeTextToTheBankAndRecordsItsPageView) {
    struct Case {
        Level level;
        const char* messageKey;
        const char* path;
    };
    // Government and own saving share one message and one page view, while the employer page has
    // its own pair. Going through the three in one test shows that the pages do not mix up their
    // texts.
    for (const auto& c : {Case{Level::Government, "Pensjonssparing App", "page /SMS/Sparing"},
                          Case{Level::OwnSaving, "Pensjonssparing App", "page /SMS/Sparing"},
                          Case{Level::Employer, "Fripolise App", "page /SMS/Fripolise"}}) {
        messaging::MessageComposeViewController::setCanSendTextOverride(true);
        // Made anew in each round, so records of an earlier level cannot satisfy this one. It also
        // hears the page views of opening the level, which come before the tap's own; that is why
        // the last path is compared below.
        TrackingRecorder recorder;
        contact(c.level);
        auto shown = composer();
        ASSERT_NE(shown, nullptr) << c.path;
        EXPECT_EQ(shown->recipients(), (std::vector<std::string>{"02800"}));
        EXPECT_EQ(shown->body(), text(c.messageKey));
        // The composer holds its delegate weakly, hence the lock(). It is presented over the
        // navigation controller and not pushed, so top() is still the level's page and must be
        // that delegate.
        EXPECT_EQ(shown->messageComposeDelegate().lock(), std::dynamic_pointer_cast<PensionBaseViewController>(top()));
        const auto paths = pensionPaths(recorder);
        // Fatal, because back() on an empty vector is undefined behaviour.
        ASSERT_FALSE(paths.empty());
        EXPECT_EQ(paths.back(), c.path);
        // Cancelling has to dismiss the composer without an alert. The next round also needs it
        // gone, as composer() reads whatever the navigation controller presents.
        shown->cancel();
        settle();
        EXPECT_EQ(navigation->presentedViewController(), nullptr);
        EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
        // Drops the level's page so that the next openLevel() finds the root on top and can tap
        // the pyramid.
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
    // Guards the body checks above: if both keys gave the same text, a page that sent the wrong
    // message would go unnoticed.
    EXPECT_NE(text("Pensjonssparing App"), text("Fripolise App"));
}

TEST_F(PensionLevelsTest, ADeviceThatCannotTextGetsTheAlertAndTheTapIsStillRecorded) {
    messaging::MessageComposeViewController::setCanSendTextOverride(false);
    TrackingRecorder recorder;
    // The tap itself succeeds here, so the checks inside contact() pass; what differs is what the
    // page does in answer.
    contact(Level::Government);
    EXPECT_EQ(composer(), nullptr);
    auto shown = alert();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->title(), text("Feil"));
    EXPECT_EQ(shown->message(), text("Kan ikke sende SMS"));
    // Fatal, so that the title at index 0 is read just when there is a button.
    ASSERT_EQ(shown->numberOfButtons(), 1);
    EXPECT_EQ(shown->buttonTitleAtIndex(0), "Cancel");
    // The page view is recorded although no composer came up, so tracking follows the tap and not
    // a message that could be sent.
    EXPECT_EQ(pensionPaths(recorder).back(), "page /SMS/Sparing");
}

TEST_F(PensionLevelsTest, OnlyAFailedSendShowsAnAlertAndTheComposerIsDismissedInEveryCase) {
    messaging::MessageComposeViewController::setCanSendTextOverride(true);
    std::vector<std::string> lines;
    // Collects the log lines of the three rounds in one vector. The lambda refers to that local
    // vector, and the returned sink is kept so that it can be put back.
    auto previous = core::Log::setSink([&](core::LogLevel, const std::string& line) { lines.push_back(line); });
    struct Case {
        messaging::MessageComposeResult result;
        bool alerts;
    };
    for (const auto& c : {Case{messaging::MessageComposeResult::Cancelled, false},
                          Case{messaging::MessageComposeResult::Sent, false},
                          Case{messaging::MessageComposeResult::Failed, true}}) {
        // Own saving stands for the pages here. Cancelled and Sent must end quietly and Failed
        // must leave exactly one alert.
        contact(Level::OwnSaving);
        auto shown = composer();
        ASSERT_NE(shown, nullptr);
        // Ends the composer with a chosen result in place of a user, which lets the test reach the
        // failed case without sending anything.
        shown->finishWithResult(c.result);
        settle();
        EXPECT_EQ(navigation->presentedViewController(), nullptr);
        const auto alerts = ui::AlertView::visibleAlerts();
        // Fatal because back() below needs an element: the expected count is 1 for Failed and 0
        // for the other two.
        ASSERT_EQ(alerts.size(), c.alerts ? 1u : 0u);
        if (c.alerts) {
            EXPECT_EQ(alerts.back()->title(), text("Feil"));
            EXPECT_EQ(alerts.back()->message(), text("SMS ble ikke sendt"));
            EXPECT_EQ(alerts.back()->buttonTitleAtIndex(0), "Ok");
        }
        // Clears the visible alerts, so that one left by a failed send is not counted in a later
        // round or test.
        ui::AlertView::dismissAllWithoutNotifying();
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
    // Ends the use of the local vector before its contents are searched.
    core::Log::setSink(previous);
    // One matching line among the three rounds is enough; the search does not ask which round
    // wrote it.
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& line) { return line.find("didFinishWithResult: 2") != std::string::npos; }),
              lines.end());
}

TEST_F(PensionLevelsTest, TheEmployerSegmentsMoveTheMarkerAndChangeTheTextHeightOnlyOnARealSwitch) {
    auto page = openEmployer();
    ASSERT_NE(page, nullptr);
    // The height at opening is the measure for the rest of the test, so the expected heights are
    // differences of 50 and do not depend on the screen.
    const double fullHeight = page->textContainer()->frame().height();
    // Checks the whole state of a segment at once. Deposit means marker at x 161, divider at 160,
    // the right button selected and the move button at alpha 1; performance means 0, 159, the left
    // button and alpha 0.
    auto expectSegment = [&](bool deposit, double height) {
        EXPECT_EQ(page->textContainer()->frame().height(), height);
        EXPECT_EQ(page->selectedImage()->frame().x(), deposit ? 161 : 0);
        EXPECT_EQ(page->segmentedDivider()->frame().x(), deposit ? 160 : 159);
        EXPECT_EQ(page->segmentedButtonRight()->isSelected(), deposit);
        EXPECT_EQ(page->segmentedButtonLeft()->isSelected(), !deposit);
        EXPECT_EQ(page->moveButton()->alpha(), deposit ? 1 : 0);
        // The English views are the ones compared, so the test relies on an interface language for
        // which showsNorwegian() is false.
        const auto& shown = deposit ? page->depositEnglishContentView() : page->performanceEnglishContentView();
        const auto& hidden = deposit ? page->performanceEnglishContentView() : page->depositEnglishContentView();
        // The two contents take turns in the scroll view: the chosen one is a subview and the
        // other has no superview at all, so it is taken out and not just hidden.
        EXPECT_EQ(shown->superview(), page->scrollView());
        EXPECT_EQ(hidden->superview(), nullptr);
        // The scrollable area has to follow the content now in place, and the position goes back
        // to the top, or the new text would open part-way down.
        EXPECT_EQ(page->scrollView()->contentSize(), shown->frame().size);
        EXPECT_EQ(page->scrollView()->contentOffset().y, 0);
    };
    expectSegment(false, fullHeight);
    EXPECT_EQ(page->titleLabel()->text(), text("PensionPerformanceTitleKey"));
    EXPECT_EQ(page->segmentedButtonLeft()->titleForState(ui::ControlStateNormal), text("PensionPerformanceSegmented"));
    EXPECT_EQ(page->segmentedButtonRight()->titleForState(ui::ControlStateNormal), text("PensionDepositSegmented"));

    ASSERT_TRUE(tap(page->segmentedButtonRight()));
    expectSegment(true, fullHeight - 50);
    EXPECT_EQ(page->moveButton()->titleForState(ui::ControlStateNormal), text("PensionMoveCertificateTitleKey"));
    // Scrolled down on purpose before the selected segment is tapped again. The second tap must
    // bring the offset from 120 back to 0, yet leave the height at fullHeight - 50; taking the 50
    // off once more would give fullHeight - 100.
    page->scrollView()->setContentOffset({0, 120});
    ASSERT_TRUE(tap(page->segmentedButtonRight()));
    expectSegment(true, fullHeight - 50);
    ASSERT_TRUE(tap(page->segmentedButtonLeft()));
    expectSegment(false, fullHeight);
    // The same check the other way: a repeated tap on the left segment must not add another 50 to
    // fullHeight.
    ASSERT_TRUE(tap(page->segmentedButtonLeft()));
    expectSegment(false, fullHeight);
}

TEST_F(PensionLevelsTest, TheMoveButtonCannotBeTappedOnThePerformanceSegment) {
    messaging::MessageComposeViewController::setCanSendTextOverride(true);
    auto page = openEmployer();
    ASSERT_NE(page, nullptr);
    // Made after the page has opened, so the opening's page views are not in it and the records
    // can be expected to be entirely empty.
    TrackingRecorder recorder;
    // The result of the tap is not looked at; what counts is that neither a composer nor a record
    // comes of it.
    tap(page->moveButton());
    EXPECT_EQ(composer(), nullptr);
    EXPECT_TRUE(recorder.records().empty());
}

TEST_F(PensionLevelsTest, TheEmployerPageShowsTheContentOfTheInterfaceLanguageOnBothSegments) {
    struct Case {
        const char* language;
        bool norwegian;
    };
    for (const auto& c : {Case{"nb", true}, Case{"en", false}}) {
        RMLocalizationSystem::sharedLocalSystem()->setLanguage(c.language);
        // A new page for each language, made after the language is set, so that its content is
        // chosen under that language. It is not put in a navigation controller.
        auto page = std::make_shared<PensionEmployerViewController>();
        // Called for its effect: it loads the view, and with it the subviews that are read below.
        page->view();
        EXPECT_EQ(PensionEmployerViewController::showsNorwegian(), c.norwegian) << c.language;
        const auto& performance = c.norwegian ? page->performanceContentView() : page->performanceEnglishContentView();
        const auto& deposit = c.norwegian ? page->depositContentView() : page->depositEnglishContentView();
        EXPECT_EQ(performance->superview(), page->scrollView()) << c.language;
        // The handler is called directly because this page is not on screen, where the driver
        // could tap it.
        page->didPressSegmentedController(*page->segmentedButtonRight());
        EXPECT_EQ(deposit->superview(), page->scrollView()) << c.language;
        // After the switch the deposit content of the current language must be the one view in
        // place. The loop covers the other three, including the performance content that was shown
        // a moment ago.
        for (const auto& other : {page->performanceContentView(), page->depositContentView(),
                                  page->performanceEnglishContentView(), page->depositEnglishContentView()})
            if (other != deposit) {
                EXPECT_EQ(other->superview(), nullptr) << c.language;
            }
    }
}

TEST_F(PensionLevelsTest, TheEmployerPageKeepsItsSegmentBetweenVisits) {
    auto page = openEmployer();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(tap(page->segmentedButtonRight()));
    navigation->popViewControllerAnimated(false);
    settle();
    // The same controller comes back, which is why the segment is kept. A new page would start on
    // the performance segment with the move button at alpha 0.
    EXPECT_EQ(openLevel(Level::Employer), page);
    EXPECT_TRUE(page->segmentedButtonRight()->isSelected());
    EXPECT_EQ(page->moveButton()->alpha(), 1);
}

TEST_F(PensionLevelsTest, TheEmployerVideosEmbedTheirAddressesAtThePerformanceVideoSize) {
    auto page = openEmployer();
    ASSERT_NE(page, nullptr);
    // The Norwegian and the English view of a segment embed the same address. The search accepts
    // it anywhere in the page's HTML, so the markup around it may change.
    for (const auto& view : {page->performanceVideoView(), page->performanceEnglishVideoView()})
        EXPECT_NE(view->engine().documentHTML().find("https://video.tuv.no/v/ytelsespensjon"), std::string::npos);
    for (const auto& view : {page->depositVideoView(), page->depositEnglishVideoView()})
        EXPECT_NE(view->engine().documentHTML().find("https://video.tuv.no/v/innskuddspensjon"), std::string::npos);
}

TEST_F(PensionLevelsTest, TheTextBackgroundsFitTheDescriptions) {
    auto government = std::dynamic_pointer_cast<PensionGovernmentViewController>(openLevel(Level::Government));
    ASSERT_NE(government, nullptr);
    const auto& description = *government->descriptionLabel();
    EXPECT_EQ(description.text(), text("governmentDescriptionText"));
    // Equal heights mean that the whole text fits its view with nothing left to scroll. The
    // background is then held to the same bottom edge.
    EXPECT_EQ(description.frame().height(), description.contentSize().height);
    EXPECT_EQ(government->textViewBackgroundImageView()->frame().maxY(), description.frame().maxY());
    EXPECT_EQ(government->titleLabel()->text(), text("pensionPyramidBottomLabel"));
    // Leaves the first page so that the pyramid is on top again for the second level.
    navigation->popViewControllerAnimated(false);
    settle();

    auto ownSaving = std::dynamic_pointer_cast<OwnSavingViewController>(openLevel(Level::OwnSaving));
    ASSERT_NE(ownSaving, nullptr);
    // This local name hides the text() function for the rest of the test, so the last check has to
    // spell out pensiontest::text.
    const auto& text = *ownSaving->descriptionLabel();
    // Measures the text independently of the page, with the label's own font, word wrap and frame
    // size. The background must be that height plus the page's extra height, so a longer
    // translation moves the expected value along with it.
    gfx::TextLayout layout(text.text(), text.font());
    layout.setLineBreakMode(gfx::LineBreakMode::WordWrap);
    EXPECT_EQ(ownSaving->textViewBackgroundImageView()->frame().height(),
              layout.measure(text.frame().size).height + OwnSavingViewController::kBackgroundExtraHeight);
    EXPECT_EQ(ownSaving->titleLabel()->text(), pensiontest::text("PensionOwnSavingTitleKey"));
}

}  // namespace
