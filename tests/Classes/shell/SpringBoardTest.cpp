/*
 * Tests the paged board of applet tiles with pages cut from the real applet registry. Pages go in
 * through setAppletWrapperDict, touches through the driver or the window, and results are read
 * from the card on show, the selected page index, the scroll offset and the titles noted by the
 * starter delegate. SetUp leaves the board without pages, so a test sets them before it looks at a
 * card, and calls settle() after a scroll before checking where the board came to rest.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "host/Driver.h"
#include "shell/AIAppletButton.h"
#include "shell/AIMenuWallCell.h"
#include "shell/AISpringBoardView.h"
#include "shell/BizApplet.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/PanGestureRecognizer.h"
#include "ui/Window.h"

namespace {

class Starter : public AISpringBoardDelegate {
public:
    void didStartApplet(AIAppletButton& button) override { started.push_back(button.appletWrapper()->appletTitle()); }
    std::vector<std::string> started;
};

// Records the touches that reach it through the responder chain.
class TouchRecorder : public ui::View {
public:
    using ui::View::View;
    void touchesBegan(const ui::TouchSet&, const ui::Event&) override { phases.push_back("began"); }
    void touchesMoved(const ui::TouchSet&, const ui::Event&) override {
        // Consecutive moves are kept as one entry, so the expected list does not depend on how
        // many steps a gesture is sent in.
        if (phases.empty() || phases.back() != "moved") phases.push_back("moved");
    }
    void touchesEnded(const ui::TouchSet&, const ui::Event&) override { phases.push_back("ended"); }
    void touchesCancelled(const ui::TouchSet&, const ui::Event&) override { phases.push_back("cancelled"); }
    std::vector<std::string> phases;
};

std::vector<std::string> titlesOf(const BizApplet::Page& applets) {
    std::vector<std::string> titles;
    for (const auto& applet : applets) titles.push_back(applet->appletTitle());
    return titles;
}

class SpringBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application::shared().reset();
        ui::Animator::reset();
        RMLocalizationSystem::sharedLocalSystem()->setLanguage("en");
        window->makeKeyAndVisible();
        window->addSubview(board);
        board->makeWallView();
        board->setDelegate(starter);
    }
    void TearDown() override { ui::Application::shared().reset(); }
    // Lets a scroll come to rest and the card fades end.
    void settle() {
        // One second of clock time in 20 small steps, so that a scroll can progress step by step
        // instead of in a single jump.
        for (int i = 0; i < 20; ++i) driver.advance(0.05);
        driver.finishAnimations();
    }
    // Reads the offset as it is now, so it also serves in the middle of a drag.
    double restingOffset() const { return board->appletWallView()->scrollView()->contentOffset().x; }
    double pageStep() const { return board->appletWallView()->scrollView()->bounds().width(); }
    // Null when no card is selected. shownTitles() uses the result unchecked and therefore needs a
    // card on show.
    std::shared_ptr<AIMenuWallCell> shownCard() const {
        return std::dynamic_pointer_cast<AIMenuWallCell>(board->appletWallView()->selectedWallViewCell());
    }
    std::vector<std::string> shownTitles() const {
        std::vector<std::string> titles;
        for (const auto& button : shownCard()->appletButtonArray()) titles.push_back(button->appletWrapper()->appletTitle());
        return titles;
    }

    host::Driver driver;
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(gfx::Rect(0, 0, 320, 480));
    std::shared_ptr<AISpringBoardView> board = std::make_shared<AISpringBoardView>(gfx::Rect(0, 150, 320, 260));
    std::shared_ptr<Starter> starter = std::make_shared<Starter>();
    BizApplet::Page registry = BizApplet::registry();
};

TEST_F(SpringBoardTest, PagesAreShownInAscendingPageNumber) {
    // One applet a page gives page numbers past 9, where text order would put 10 before 2.
    board->setAppletWrapperDict(BizApplet::pagesOf(registry, 1));
    const auto& keys = board->appletWrapperKeys();
    ASSERT_EQ(keys.size(), registry.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(keys[i], "AppletsPage" + std::to_string(i + BizApplet::kFirstPageNumber) + "Key");
    // The first page is on show as soon as the pages are set, without any scrolling.
    EXPECT_EQ(shownTitles(), std::vector<std::string>{registry.front()->appletTitle()});
}

TEST_F(SpringBoardTest, TilesSitOnTheThreeColumnGridInRegistryOrder) {
    // The second page needs at least one applet. The comparison of that page further down takes
    // everything from the tenth applet on, so it also relies on there being no more than 18.
    ASSERT_GT(registry.size(), 9u);
    board->setAppletWrapperDict(BizApplet::pagesOf(registry, 9));
    settle();
    auto card = shownCard();
    ASSERT_NE(card, nullptr);
    const auto& buttons = card->appletButtonArray();
    ASSERT_EQ(buttons.size(), 9u);
    EXPECT_EQ(shownTitles(), titlesOf(BizApplet::Page(registry.begin(), registry.begin() + 9)));
    // Columns are 100 points apart and rows 86, so tile k sits at x = 23 + 100 * (k % 3) and y =
    // 10 + 86 * (k / 3). Tile 5, for instance, is in column 2 of row 1, at {223, 96}.
    const std::vector<gfx::Rect> expected = {{23, 10, 70, 70},  {123, 10, 70, 70}, {223, 10, 70, 70},
                                             {23, 96, 70, 70},  {123, 96, 70, 70}, {223, 96, 70, 70},
                                             {23, 182, 70, 70}, {123, 182, 70, 70}, {223, 182, 70, 70}};
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        EXPECT_EQ(buttons[k]->frame(), expected[k]) << k;
        EXPECT_EQ(buttons[k]->superview(), card) << k;
    }
    // The title label is centred under the icon, 1.4 times its width.
    EXPECT_EQ(buttons[0]->appletTitle()->frame(), gfx::Rect(-14, 62, 98, 27));

    // The last page starts its top row again, and a card recycled on the way back is refilled.
    board->appletWallView()->scrollToPageIndexAnimated(1, false);
    settle();
    EXPECT_EQ(shownTitles(), titlesOf(BizApplet::Page(registry.begin() + 9, registry.end())));
    EXPECT_EQ(shownCard()->appletButtonArray().front()->frame(), gfx::Rect(23, 10, 70, 70));
    board->appletWallView()->scrollToPageIndexAnimated(0, false);
    settle();
    EXPECT_EQ(shownTitles(), titlesOf(BizApplet::Page(registry.begin(), registry.begin() + 9)));
}

TEST_F(SpringBoardTest, ATapOnATileStartsItsAppletAndASwipeOnATilePagesTheBoard) {
    board->setAppletWrapperDict(BizApplet::pagesOf(registry, 6));
    settle();
    auto wall = board->appletWallView();
    // The middle column: a swipe of 200 points centred on it stays inside the window.
    auto tile = shownCard()->appletButtonArray()[4];
    ASSERT_TRUE(driver.tap(tile));
    EXPECT_EQ(starter->started, std::vector<std::string>{registry[4]->appletTitle()});
    EXPECT_EQ(wall->selectedIndex(), 0);

    // Emptied so that the check after the swipe sees only what the swipe itself started.
    starter->started.clear();
    ASSERT_TRUE(driver.swipe(tile, ui::SwipeLeft, 200));
    settle();
    EXPECT_EQ(wall->selectedIndex(), 1);
    EXPECT_EQ(restingOffset(), pageStep());
    EXPECT_TRUE(starter->started.empty());
    // The swipe began as a press on this tile, so the highlight must be gone once paging has taken
    // the touch over.
    EXPECT_FALSE(tile->isHighlighted());

    ASSERT_TRUE(driver.swipe(shownCard()->appletButtonArray()[1], ui::SwipeRight, 200));
    settle();
    EXPECT_EQ(wall->selectedIndex(), 0);
    EXPECT_EQ(restingOffset(), 0);
    EXPECT_TRUE(starter->started.empty());

    // A slow drag of a third of a page springs back and opens nothing.
    gfx::Point start = tile->convertPointToWindow(tile->bounds().center());
    window->sendTouch(ui::TouchPhase::Began, start);
    // Ten moves of 10 points, 0.1 seconds apart, make 100 points in one second.
    for (int step = 1; step <= 10; ++step) {
        driver.advance(0.1);
        window->sendTouch(ui::TouchPhase::Moved, {start.x - 10.0 * step, start.y});
    }
    // The finger has moved 100 points, but the content lags by the distance the pan recognizer
    // needs before it reacts.
    EXPECT_EQ(restingOffset(), 100 - ui::PanGestureRecognizer::kMinimumMovement);
    window->sendTouch(ui::TouchPhase::Ended, {start.x - 100, start.y});
    settle();
    EXPECT_EQ(wall->selectedIndex(), 0);
    EXPECT_EQ(restingOffset(), 0);
    EXPECT_TRUE(starter->started.empty());
}

TEST_F(SpringBoardTest, ATilePassesItsTouchesOnAfterHandlingThem) {
    // Added to the window after the board, so it lies above it where the two overlap.
    auto behind = std::make_shared<TouchRecorder>(gfx::Rect(0, 0, 320, 200));
    window->addSubview(behind);
    auto tile = AIAppletButton::buttonWithApplet(registry.front(), {100, 50});
    behind->addSubview(tile);
    int taps = 0;
    tile->addAction(ui::TouchUpInside, [&](ui::Control&) { ++taps; });

    ASSERT_TRUE(driver.tap(tile));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(behind->phases, (std::vector<std::string>{"began", "ended"}));

    // A touch that wanders off the tile still reaches the view behind, and is no tap.
    behind->phases.clear();
    gfx::Point start = tile->convertPointToWindow(tile->bounds().center());
    window->sendTouch(ui::TouchPhase::Began, start);
    driver.advance(0.05);
    // The tile's centre is at y = 50 + 35 = 85, so the touch moves to 205, below the tile's lower
    // edge at 120.
    window->sendTouch(ui::TouchPhase::Moved, {start.x, start.y + 120});
    driver.advance(0.05);
    window->sendTouch(ui::TouchPhase::Ended, {start.x, start.y + 120});
    driver.runUntilIdle();
    // Still 1 from the tap above: lifting the finger outside the tile must not count.
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(behind->phases, (std::vector<std::string>{"began", "moved", "ended"}));
}

}  // namespace
