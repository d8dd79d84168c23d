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
#include "ui/Window.h"

namespace {

class Starter : public AISpringBoardDelegate {
public:
    void didStartApplet(AIAppletButton& button) override { started.push_back(button.appletWrapper()->appletTitle()); }
    std::vector<std::string> started;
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
    void settle() { driver.finishAnimations(); }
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
    EXPECT_EQ(shownTitles(), std::vector<std::string>{registry.front()->appletTitle()});
}

TEST_F(SpringBoardTest, TilesSitOnTheThreeColumnGridInRegistryOrder) {
    ASSERT_GT(registry.size(), 9u);
    board->setAppletWrapperDict(BizApplet::pagesOf(registry, 9));
    settle();
    auto card = shownCard();
    ASSERT_NE(card, nullptr);
    const auto& buttons = card->appletButtonArray();
    ASSERT_EQ(buttons.size(), 9u);
    EXPECT_EQ(shownTitles(), titlesOf(BizApplet::Page(registry.begin(), registry.begin() + 9)));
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
    auto tile = shownCard()->appletButtonArray()[4];
    ASSERT_TRUE(driver.tap(tile));
    EXPECT_EQ(starter->started, std::vector<std::string>{registry[4]->appletTitle()});

    starter->started.clear();
    ASSERT_TRUE(driver.swipe(tile, ui::SwipeLeft, 200));
    settle();
    EXPECT_EQ(wall->selectedIndex(), 1);
    EXPECT_TRUE(starter->started.empty());
    ASSERT_TRUE(driver.swipe(shownCard()->appletButtonArray()[0], ui::SwipeRight, 200));
    settle();
    EXPECT_EQ(wall->selectedIndex(), 0);
    EXPECT_TRUE(starter->started.empty());
}

}  // namespace
