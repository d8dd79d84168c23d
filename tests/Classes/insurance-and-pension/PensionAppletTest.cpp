// The pension applet's root: its tabs, the calculator, the blog and the pyramid's levels.
#include <gtest/gtest.h>

#include "PensionScreenTest.h"
#include "core/NotificationCenter.h"
#include "insurance-and-pension/PensionVideoPage.h"
#include "media/MoviePlayerController.h"
#include "shell/AIWebViewController.h"
#include "shell/BizDevice.h"
#include "ui/DeviceOrientation.h"

namespace {

using pensiontest::text;

// Adds nothing to its base; it gives these tests their own suite name.
class PensionAppletTest : public pensiontest::PensionScreenTest {};

TEST_F(PensionAppletTest, TheRootOpensOnWhatIsPensionWithOnePageViewAndTheMarkerAtTheFirstTab) {
    // The recorder must exist before the root opens, or the first page view would be missed. The
    // exact list also rules out a second event for the same tab.
    TrackingRecorder recorder;
    openRoot();
    EXPECT_EQ(pensionPaths(recorder), (std::vector<std::string>{"page /HvaErPensjon"}));
    EXPECT_EQ(root->title(), text("MainMenuPensionKey"));
    EXPECT_EQ(root->navigationIdent(), std::optional<std::string>("PensionAppletViewController"));
    // Comparing the whole list shows both that the right page is in the content and that no other
    // view lies beside it.
    EXPECT_EQ(root->contentView()->subviews(),
              (std::vector<std::shared_ptr<ui::View>>{root->whatIsPensionViewController()->view()}));
    EXPECT_EQ(root->selectedImage()->frame().x(), 0);
    EXPECT_EQ(root->tabPensionButton()->titleForState(ui::ControlStateNormal), text("TabBarPensiobButtonTitle"));
    EXPECT_EQ(root->tabPyramidButton()->titleForState(ui::ControlStateNormal), text("TabBarPyramidbButtonTitle"));
    EXPECT_EQ(root->tabCalculatorButton()->titleForState(ui::ControlStateNormal), text("TabBarCalculatorButtonTitle"));
    auto whatIsPension = root->whatIsPensionViewController();
    EXPECT_EQ(whatIsPension->titleLabel()->text(), text("WhatIsPensjonTitle"));
    // Both child pages report to the root, which is the one on the navigation stack.
    EXPECT_EQ(whatIsPension->delegate(), root);
    EXPECT_EQ(root->pensionPyramidViewController()->delegate(), root);
    EXPECT_NE(root->yourPensionViewController(), nullptr);
}

TEST_F(PensionAppletTest, TheTabsMoveTheMarkerAndSwapTheContent) {
    openRoot();
    // Started after the root has opened, so the first page view is not counted and the two taps
    // must give exactly two events, in tap order.
    TrackingRecorder recorder;
    ASSERT_TRUE(tap(root->tabPyramidButton()));
    // The marker stands at 107 under the second tab and goes back to 0 under the first.
    EXPECT_EQ(root->selectedImage()->frame().x(), 107);
    EXPECT_EQ(root->contentView()->subviews(),
              (std::vector<std::shared_ptr<ui::View>>{root->pensionPyramidViewController()->view()}));
    ASSERT_TRUE(tap(root->tabPensionButton()));
    EXPECT_EQ(root->selectedImage()->frame().x(), 0);
    EXPECT_EQ(root->contentView()->subviews(),
              (std::vector<std::shared_ptr<ui::View>>{root->whatIsPensionViewController()->view()}));
    EXPECT_EQ(pensionPaths(recorder), (std::vector<std::string>{"page /Pyramide", "page /HvaErPensjon"}));
}

TEST_F(PensionAppletTest, TheCalculatorPushesTheWebPageAndLeavesTheMarkerUnderTheActiveTab) {
    openRoot();
    // Starting from the pyramid makes the later marker check meaningful. From the first tab the
    // marker would stand at 0 anyway, and a wrong reset to 0 would go unnoticed.
    ASSERT_TRUE(tap(root->tabPyramidButton()));
    TrackingRecorder recorder;
    ASSERT_TRUE(tap(root->tabCalculatorButton()));
    auto page = std::dynamic_pointer_cast<AIWebViewController>(top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->stringURL(), "https://m.tuv.no/pensjon/kalkulator");
    EXPECT_EQ(page->title(), text("YourPensionTitleKey"));
    EXPECT_EQ(pensionPaths(recorder), (std::vector<std::string>{"page /Kalkulator"}));
    // The calculator is pushed as a page of its own and is not swapped into the content, so marker
    // and content still belong to the pyramid.
    EXPECT_EQ(root->selectedImage()->frame().x(), 107);
    EXPECT_EQ(root->contentView()->subviews(),
              (std::vector<std::shared_ptr<ui::View>>{root->pensionPyramidViewController()->view()}));
}

TEST_F(PensionAppletTest, EachPyramidLevelPushesItsOneScreenOnEveryTap) {
    openRoot();
    ASSERT_TRUE(tap(root->tabPyramidButton()));
    auto pyramid = root->pensionPyramidViewController();
    struct Level {
        std::shared_ptr<ui::Button> button;
        std::shared_ptr<ui::ViewController> screen;
        const char* path;
    };
    // Each level pairs a button with the screen the pyramid holds for it. The pointers are taken
    // once, before the taps, so the comparison proves that this very screen is pushed.
    for (const auto& level : {Level{pyramid->governmentButton(), pyramid->governmentViewController(), "page /Pyramide/Folketrygden"},
                              Level{pyramid->employerButton(), pyramid->employerViewController(), "page /Pyramide/Ytelsespensjon"},
                              Level{pyramid->ownSavingButton(), pyramid->ownSavingViewController(), "page /Pyramide/EgenSparing"}}) {
        ASSERT_NE(level.screen, nullptr) << level.path;
        // The second visit shows that the same screen is used again after it was popped, and that
        // its page view is recorded each time.
        for (int visit = 0; visit < 2; ++visit) {
            TrackingRecorder recorder;
            ASSERT_TRUE(tap(level.button)) << level.path;
            EXPECT_EQ(top(), level.screen) << level.path;
            EXPECT_EQ(pensionPaths(recorder), (std::vector<std::string>{level.path}));
            // The screen has to leave the stack before the next tap pushes the same object again.
            navigation->popViewControllerAnimated(false);
            settle();
            EXPECT_EQ(top(), root);
        }
    }
    EXPECT_EQ(pyramid->ownSavingButton()->titleForState(ui::ControlStateNormal), text("pensionPyramidTopLabel"));
    EXPECT_EQ(pyramid->employerButton()->titleForState(ui::ControlStateNormal), text("pensionPyramidMidLabel"));
    EXPECT_EQ(pyramid->governmentButton()->titleForState(ui::ControlStateNormal), text("pensionPyramidBottomLabel"));
}

TEST_F(PensionAppletTest, TheMoviePlayerIsWatchedOnlyUnderSystemVersionFive) {
    struct Case {
        const char* version;
        bool watched;
    };
    // Only the major number counts: "5.1" and "5" are watched, while "6.0", "4.3" and an empty
    // version are not.
    for (const auto& c : {Case{"5.1", true}, Case{"5", true}, Case{"6.0", false}, Case{"4.3", false}, Case{"", false}}) {
        BizDevice::Profile profile;
        profile.systemVersion = c.version;
        // The version has to be in place before the root opens, as the root's choice is read right
        // after opening.
        BizDevice::setProfile(profile);
        openRoot();
        EXPECT_EQ(root->observesMoviePlayer(), c.watched) << c.version;
        // Landscape is set so that the notification has something to change. A watching root turns
        // it to portrait, and otherwise landscape stays.
        ui::DeviceOrientation::setOrientation(ui::InterfaceOrientation::LandscapeLeft);
        core::NotificationCenter::defaultCenter().post(media::MoviePlayerController::kWillExitFullscreenNotification);
        EXPECT_EQ(ui::DeviceOrientation::statusBarOrientation(),
                  c.watched ? ui::InterfaceOrientation::Portrait : ui::InterfaceOrientation::LandscapeLeft)
            << c.version;
        presenter->dismissModalViewControllerAnimated(false);
        settle();
        // Both references are dropped so that no earlier root lives on. One from a version 5 case
        // would still react to the notification and turn the screen in the "6.0" case.
        navigation.reset();
        root.reset();
        ui::DeviceOrientation::setOrientation(ui::InterfaceOrientation::Portrait);
    }
}

TEST_F(PensionAppletTest, LeavingFullScreenTurnsEveryOtherOrientationBackToPortrait) {
    openRoot();
    for (auto orientation : {ui::InterfaceOrientation::Portrait, ui::InterfaceOrientation::PortraitUpsideDown,
                             ui::InterfaceOrientation::LandscapeLeft, ui::InterfaceOrientation::LandscapeRight}) {
        ui::DeviceOrientation::setOrientation(orientation);
        // Called directly, so the result depends neither on the notification nor on the system
        // version. Portrait is among the inputs to show that it stays as it is.
        root->moviePlayerDidExitFullScreen();
        EXPECT_EQ(ui::DeviceOrientation::statusBarOrientation(), ui::InterfaceOrientation::Portrait);
    }
}

TEST_F(PensionAppletTest, TheVideoPagesEmbedOnlyCheckedAndEscapedValues) {
    // Width and height are written with two decimals, so 290 becomes "290.00", and the video name
    // becomes the last part of the address.
    const std::string intro = PensionVideoPage::introPage({290, 140}, "pensjonsspesialisten");
    EXPECT_NE(intro.find("<body style=\"margin:0\">"), std::string::npos);
    EXPECT_NE(intro.find("background-color: transparent; color: white;"), std::string::npos);
    EXPECT_NE(intro.find("<iframe class=\"youtube-player\" type=\"text/html\" width=\"290.00\" height=\"140.00\" "
                         "src=\"https://video.tuv.no/embed/pensjonsspesialisten\" frameborder=\"0\"></iframe>"),
              std::string::npos)
        << intro;
    // An unfit name gives a page without a player and not one with a repaired name. The cases are
    // an empty name, one that would close the attribute and add markup, one that would climb out
    // of the path, and one with a space.
    for (const char* id : {"", "a\"><script>alert(1)</script>", "../../x", "abc def"})
        EXPECT_EQ(PensionVideoPage::introPage({290, 140}, id).find("<iframe"), std::string::npos) << id;

    // Here the address is kept and escaped: the quote becomes &quot; and the ampersand &amp;, so
    // neither can end or alter the attribute. The width 280.5 is filled up to "280.50".
    const std::string embed = PensionVideoPage::embedPage({280.5, 150}, "https://video.tuv.no/v/a\"b&c");
    EXPECT_NE(embed.find("<embed id=\"yt\" src=\"https://video.tuv.no/v/a&quot;b&amp;c\" "
                         "type=\"application/x-shockwave-flash\" width=\"280.50\" height=\"150.00\"></embed>"),
              std::string::npos)
        << embed;
}

TEST_F(PensionAppletTest, TheWhatIsPensionPageEmbedsTheIntroVideoAtTheVideoViewsSize) {
    openRoot();
    auto video = root->whatIsPensionViewController()->pensionVideoView();
    ASSERT_NE(video, nullptr);
    // Reads the document the web view has loaded, so the check covers the page as shown and not
    // only the text that the builder returns. The sizes 290.00 and 140.00 are expected to come
    // from the video view.
    const std::string html = video->engine().documentHTML();
    EXPECT_NE(html.find("youtube-player"), std::string::npos) << html;
    EXPECT_NE(html.find("https://video.tuv.no/embed/pensjonsspesialisten"), std::string::npos) << html;
    EXPECT_NE(html.find("290.00"), std::string::npos) << html;
    EXPECT_NE(html.find("140.00"), std::string::npos) << html;
}

}  // namespace
