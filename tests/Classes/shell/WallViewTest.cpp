#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "host/Driver.h"
#include "shell/AIWallView.h"
#include "shell/AIWallViewCell.h"
#include "support/TemporaryHome.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/Label.h"
#include "ui/Renderer.h"
#include "ui/Responder.h"
#include "ui/SwipeGestureRecognizer.h"
#include "ui/Window.h"

namespace {

// Cards as wide as the page, one colour and label per page, recording what the wall asks.
class CardDeck : public AIWallViewDelegate {
public:
    explicit CardDeck(int pages) : pages(pages) {}

    int widthForPagesInWallView(AIWallView&) override { return width; }
    int paddingForPagesInWallView(AIWallView&) override { return padding; }
    int numberOfPagesInWallView(AIWallView&) override { return pages; }
    std::shared_ptr<AIWallViewCell> wallViewViewForIndexReusingView(AIWallView&, int index,
                                                                   const std::shared_ptr<AIWallViewCell>& reuse) override {
        asked.push_back({index, reuse != nullptr});
        auto card = reuse ? reuse : std::make_shared<AIWallViewCell>(gfx::Rect(0, 0, width, 200));
        card->setBackgroundColor(colors[index % colors.size()]);
        card->setShowRemoveButton(removable);
        std::shared_ptr<ui::Label> label;
        if (!card->subviews().empty()) label = std::dynamic_pointer_cast<ui::Label>(card->subviews().front());
        if (!label) {
            label = std::make_shared<ui::Label>(gfx::Rect(10, 10, 200, 30));
            card->addSubview(label);
            // Three levels of nested views: 60, 40 and 20 points square, at the same corner.
            auto first = std::make_shared<ui::View>(gfx::Rect(10, 50, 60, 60));
            auto second = std::make_shared<ui::View>(gfx::Rect(0, 0, 40, 40));
            second->addSubview(std::make_shared<ui::View>(gfx::Rect(0, 0, 20, 20)));
            first->addSubview(second);
            card->addSubview(first);
        }
        label->setText("Card " + std::to_string(index));
        return card;
    }
    void wallViewDidSelectViewAtIndex(AIWallView&, AIWallViewCell&, int index) override { selected.push_back(index); }
    void wallViewSelectedIndexChanged(AIWallView&, int index) override { changes.push_back(index); }
    bool wallViewShouldRemoveObjectAtIndex(AIWallView&, int) override {
        --pages;
        return true;
    }
    bool offers(Operation operation) const override {
        if (operation == Operation::ViewForIndex) return givesCards;
        if (operation == Operation::NumberOfPages) return givesCount;
        return true;
    }

    int pages;
    int width = 280;
    int padding = 20;
    bool givesCards = true;
    bool givesCount = true;
    bool removable = false;
    std::vector<std::pair<int, bool>> asked;
    std::vector<int> selected;
    std::vector<int> changes;
    std::vector<gfx::Color> colors = {gfx::Color::fromRGB255(200, 40, 40), gfx::Color::fromRGB255(40, 160, 60),
                                      gfx::Color::fromRGB255(40, 60, 200)};
};

class WallViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application::shared().reset();
        ui::Animator::reset();
        ui::Responder::resetFirstResponder();
        window->makeKeyAndVisible();
    }
    void TearDown() override { ui::Application::shared().reset(); }

    std::shared_ptr<AIWallView> makeWall(int pages) {
        deck = std::make_shared<CardDeck>(pages);
        wall = std::make_shared<AIWallView>(gfx::Rect(0, 0, 320, 300));
        window->addSubview(wall);
        wall->setDelegate(deck);
        wall->setUnFocusAlpha(0.5);
        wall->setShowPageControl(true);
        wall->reloadData();
        return wall;
    }
    const std::vector<std::shared_ptr<AIWallViewCell>>& slots() const { return wall->scrollView()->contentViews(); }
    std::vector<int> slotIndices() const {
        std::vector<int> indices;
        for (const auto& card : slots()) indices.push_back(card->index());
        return indices;
    }
    // Scroll animations and decelerations run on the clock, view animations too.
    void settle() {
        for (int step = 0; step < 30; ++step) driver.advance(0.1);
        driver.finishAnimations();
    }
    void page(int index) { wall->scrollView()->setContentOffset({index * 320.0, 0}, false); }

    host::Driver driver;
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(gfx::Rect(0, 0, 320, 480));
    std::shared_ptr<CardDeck> deck;
    std::shared_ptr<AIWallView> wall;
};

TEST_F(WallViewTest, CardsAreCentredInTheirPagesAndNeighboursDimmed) {
    makeWall(6);
    auto scroll = wall->scrollView();
    EXPECT_EQ(scroll->fullWidth(), 320);
    EXPECT_EQ(scroll->frame(), gfx::Rect(0, 0, 320, 300));
    EXPECT_EQ(scroll->contentSize(), gfx::Size(320 * 6, 300));
    EXPECT_EQ(slotIndices(), (std::vector<int>{-1, -1, 0, 1, 2}));
    // Page i's card sits at padding + i × page pitch, centred vertically.
    EXPECT_EQ(slots()[2]->frame(), gfx::Rect(20, 50, 280, 200));
    EXPECT_EQ(slots()[3]->frame(), gfx::Rect(340, 50, 280, 200));
    EXPECT_DOUBLE_EQ(slots()[2]->alpha(), 1.0);
    EXPECT_DOUBLE_EQ(slots()[3]->alpha(), 0.5);
    // Parked cards: hidden, at x = -320.
    EXPECT_TRUE(slots()[0]->isHidden());
    EXPECT_EQ(slots()[0]->frame().x(), -320);
    EXPECT_EQ(deck->changes, (std::vector<int>{0}));
    EXPECT_EQ(wall->pageControl()->numberOfPages(), 6);

    // A narrower page with padding centres the scroll view in the wall.
    deck->width = 282;
    deck->padding = 38;
    wall->reloadData();
    EXPECT_EQ(scroll->fullWidth(), 358);
    EXPECT_EQ(scroll->frame().x(), -19);
}

TEST_F(WallViewTest, PagingOneStepRecyclesTheOuterCardAndFadesTheSelection) {
    makeWall(6);
    auto leaving = slots()[0];
    auto previous = slots()[2];
    deck->asked.clear();
    page(1);
    EXPECT_EQ(slotIndices(), (std::vector<int>{-1, 0, 1, 2, 3}));
    // The slot that fell out is reloaded for selected + 2; being a placeholder, with a fresh card.
    EXPECT_NE(slots()[4], leaving);
    EXPECT_EQ(deck->asked, (std::vector<std::pair<int, bool>>{{3, false}}));
    EXPECT_EQ(deck->changes.back(), 1);
    EXPECT_EQ(wall->pageControl()->currentPage(), 1);
    // The old selection fades to the unfocus alpha over 0.25 s, the new one to full.
    EXPECT_DOUBLE_EQ(previous->alpha(), 0.5);
    EXPECT_GT(previous->presentationAlpha(), 0.9);
    driver.advance(0.125);
    EXPECT_NEAR(previous->presentationAlpha(), 0.75, 0.1);
    driver.advance(0.2);
    EXPECT_DOUBLE_EQ(previous->presentationAlpha(), 0.5);
    EXPECT_DOUBLE_EQ(slots()[2]->presentationAlpha(), 1.0);

    // Once all slots hold real cards, a step reuses the card that falls out.
    page(2);
    deck->asked.clear();
    auto reused = slots()[0];
    page(3);
    EXPECT_EQ(slots()[4], reused);
    EXPECT_EQ(deck->asked, (std::vector<std::pair<int, bool>>{{5, true}}));
    page(2);
    EXPECT_EQ(slotIndices(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(WallViewTest, AFreshCardInPlaceOfAPlaceholderStartsAtTheUnfocusAlpha) {
    makeWall(0);
    for (const auto& card : slots()) EXPECT_EQ(card->tag(), -1);
    deck->pages = 2;
    wall->reloadData();
    EXPECT_EQ(slotIndices(), (std::vector<int>{-1, -1, 0, 1, -1}));
    EXPECT_NE(slots()[2]->tag(), -1);
    // Selected or not, a card that replaces a placeholder takes the unfocus alpha.
    EXPECT_DOUBLE_EQ(slots()[2]->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(slots()[3]->alpha(), 0.5);
    // The next change of selection fades the selected card up.
    page(1);
    driver.finishAnimations();
    EXPECT_DOUBLE_EQ(slots()[2]->presentationAlpha(), 1.0);
    EXPECT_DOUBLE_EQ(slots()[1]->presentationAlpha(), 0.5);
}

TEST_F(WallViewTest, AJumpOfTwoOrMorePagesReloadsEverySlotWithoutNotice) {
    makeWall(8);
    deck->changes.clear();
    page(5);
    EXPECT_EQ(slotIndices(), (std::vector<int>{3, 4, 5, 6, 7}));
    EXPECT_TRUE(deck->changes.empty());
    page(7);
    EXPECT_EQ(slotIndices(), (std::vector<int>{5, 6, 7, -1, -1}));
    EXPECT_EQ(slots()[2]->frame().x(), 20 + 7 * 320);
}

TEST_F(WallViewTest, OnePageWallAndDelegatesThatLackOperations) {
    makeWall(1);
    EXPECT_EQ(slotIndices(), (std::vector<int>{-1, -1, 0, -1, -1}));
    EXPECT_TRUE(wall->pageControl()->hidesForSinglePage());
    ASSERT_TRUE(driver.tap(slots()[2]));
    EXPECT_EQ(deck->selected, (std::vector<int>{0}));

    // Without the page count nothing loads; without cards every slot is a placeholder.
    auto empty = std::make_shared<AIWallView>(gfx::Rect(0, 0, 320, 300));
    auto mute = std::make_shared<CardDeck>(4);
    mute->givesCount = false;
    empty->setDelegate(mute);
    empty->reloadData();
    EXPECT_TRUE(empty->scrollView()->contentViews().empty());
    EXPECT_EQ(empty->selectedWallViewCell(), nullptr);

    auto blank = std::make_shared<AIWallView>(gfx::Rect(0, 0, 320, 300));
    auto noCards = std::make_shared<CardDeck>(4);
    noCards->givesCards = false;
    blank->setDelegate(noCards);
    blank->reloadData();
    ASSERT_EQ(blank->scrollView()->contentViews().size(), 5u);
    for (const auto& card : blank->scrollView()->contentViews()) EXPECT_EQ(card->tag(), -1);
    EXPECT_TRUE(noCards->asked.empty());
}

TEST_F(WallViewTest, TapsSelectTheMiddleCardAndScrollToItsNeighbours) {
    // Pages narrower than the wall, so that the neighbours show at its sides.
    deck = std::make_shared<CardDeck>(5);
    deck->width = 220;
    deck->padding = 10;
    wall = std::make_shared<AIWallView>(gfx::Rect(0, 0, 320, 300));
    window->addSubview(wall);
    wall->setDelegate(deck);
    wall->reloadData();
    wall->scrollToPageIndexAnimated(1, false);
    EXPECT_EQ(wall->selectedIndex(), 1);

    ASSERT_TRUE(driver.tap(slots()[2]));
    EXPECT_EQ(deck->selected, (std::vector<int>{1}));

    // The visible edge of the right neighbour pages right, the left one back.
    ASSERT_TRUE(driver.tapAt({305, 150}));
    settle();
    EXPECT_EQ(wall->selectedIndex(), 2);
    EXPECT_EQ(wall->scrollView()->contentOffset().x, 480);
    ASSERT_TRUE(driver.tapAt({15, 150}));
    settle();
    EXPECT_EQ(wall->selectedIndex(), 1);
    EXPECT_EQ(deck->selected, (std::vector<int>{1}));

    // A view three levels inside a card matches no card; two levels still selects.
    deck->selected.clear();
    auto first = slots()[2]->subviews()[1];
    auto second = first->subviews().front();
    ASSERT_TRUE(driver.tap(second->subviews().front()));
    EXPECT_TRUE(deck->selected.empty());
    ASSERT_TRUE(driver.tapAt(second->convertPointToWindow({30, 30})));
    ASSERT_TRUE(driver.tapAt(first->convertPointToWindow({50, 50})));
    EXPECT_EQ(deck->selected, (std::vector<int>{1, 1}));
}

TEST_F(WallViewTest, SwipingPagesTheWall) {
    makeWall(4);
    ASSERT_TRUE(driver.swipe(wall, ui::SwipeLeft, 200));
    settle();
    EXPECT_EQ(wall->selectedIndex(), 1);
    EXPECT_EQ(wall->scrollView()->contentOffset().x, 320);
    EXPECT_EQ(slotIndices(), (std::vector<int>{-1, 0, 1, 2, 3}));
    EXPECT_EQ(wall->pageControl()->currentPage(), 1);
}

TEST_F(WallViewTest, PageControlJumpShutsOutASecondChangeUntilTheScrollEnds) {
    makeWall(5);
    auto control = wall->pageControl();
    control->setCurrentPage(3);
    control->sendActionsForControlEvents(ui::ValueChanged);
    EXPECT_FALSE(wall->isUserInteractionEnabled());
    control->setCurrentPage(1);
    control->sendActionsForControlEvents(ui::ValueChanged);  // ignored while the jump runs
    settle();
    EXPECT_EQ(wall->selectedIndex(), 3);
    EXPECT_TRUE(wall->isUserInteractionEnabled());
    EXPECT_TRUE(control->isUserInteractionEnabled());

    // A change to the page already selected has no scroll to wait for: touches stay on.
    control->setCurrentPage(3);
    control->sendActionsForControlEvents(ui::ValueChanged);
    EXPECT_TRUE(wall->isUserInteractionEnabled());

    // Without the skin the control keeps no dot images.
    auto plain = std::make_shared<AIWallView>(gfx::Rect(0, 0, 320, 300));
    plain->setShowSkinnedPageControl(false);
    plain->setShowPageControl(true);
    EXPECT_EQ(plain->pageControl()->activeImage(), nullptr);
    EXPECT_NE(control->activeImage(), nullptr);
    plain->setShowPageControl(false);
    EXPECT_TRUE(plain->pageControl()->isHidden());
}

TEST_F(WallViewTest, InsertingAtTheEndScrollsThereAndFadesTheCardInWithoutReorder) {
    makeWall(3);
    ++deck->pages;
    wall->addViewToEnd();
    EXPECT_TRUE(ui::Application::shared().isIgnoringInteractionEvents());
    settle();
    EXPECT_FALSE(ui::Application::shared().isIgnoringInteractionEvents());
    EXPECT_EQ(wall->selectedIndex(), 3);
    EXPECT_EQ(wall->scrollView()->recentAddedIndex(), -1);
    // The card that showed page 3 during the scroll is sent three pages back (k - 3 = 0), out of
    // sight behind the selected page's left neighbour; the new card fades in on page 3.
    EXPECT_EQ(slotIndices(), (std::vector<int>{1, 2, 3, 0, -1}));
    EXPECT_EQ(slots()[3]->frame().x(), 20);
    EXPECT_FALSE(slots()[3]->isHidden());
    EXPECT_DOUBLE_EQ(slots()[2]->alpha(), 1.0);
    EXPECT_DOUBLE_EQ(slots()[2]->presentationAlpha(), 1.0);
    EXPECT_EQ(wall->scrollView()->contentSize().width, 4 * 320);

    // With k - 3 before the first page, that card is parked instead.
    makeWall(1);
    ++deck->pages;
    wall->addViewToEnd();
    settle();
    EXPECT_EQ(wall->selectedIndex(), 1);
    EXPECT_EQ(slotIndices(), (std::vector<int>{-1, 0, 1, -1, -1}));
    EXPECT_TRUE(slots()[3]->isHidden());
    EXPECT_DOUBLE_EQ(slots()[2]->presentationAlpha(), 1.0);
}

TEST_F(WallViewTest, InsertingAtTheSelectedPageSlidesTheRestRight) {
    makeWall(4);
    page(1);
    settle();
    ++deck->pages;
    wall->addViewAtIndex(1);
    settle();
    EXPECT_FALSE(ui::Application::shared().isIgnoringInteractionEvents());
    EXPECT_EQ(wall->selectedIndex(), 1);
    EXPECT_EQ(slotIndices(), (std::vector<int>{-1, 0, 1, 2, 3}));
    for (int slot = 2; slot < 5; ++slot)
        EXPECT_EQ(slots()[slot]->frame().x(), 20 + slots()[slot]->index() * 320) << slot;
}

TEST_F(WallViewTest, RemovingPagesShiftsTheWall) {
    makeWall(4);
    deck->removable = true;
    wall->reloadData();
    page(1);
    settle();
    ASSERT_FALSE(wall->scrollView()->closeButton()->isHidden());

    // A middle page: the cards to its right slide one page left.
    ASSERT_TRUE(driver.tap(wall->scrollView()->closeButton()));
    EXPECT_TRUE(ui::Application::shared().isIgnoringInteractionEvents());
    settle();
    EXPECT_FALSE(ui::Application::shared().isIgnoringInteractionEvents());
    EXPECT_EQ(wall->scrollView()->viewCount(), 3);
    EXPECT_EQ(wall->selectedIndex(), 1);
    EXPECT_EQ(slotIndices(), (std::vector<int>{-1, 0, 1, 2, -1}));
    EXPECT_EQ(slots()[2]->frame().x(), 340);
    EXPECT_EQ(wall->scrollView()->contentSize().width, 3 * 320);

    // The last page: the wall moves one page left.
    page(2);
    settle();
    --deck->pages;
    wall->removeViewAtEnd();
    settle();
    EXPECT_EQ(wall->selectedIndex(), 1);
    EXPECT_EQ(wall->scrollView()->contentOffset().x, 320);
    EXPECT_EQ(deck->changes.back(), 1);
    EXPECT_EQ(slots()[2]->index(), 1);

    // The only page: the offset stays at the start.
    auto single = makeWall(1);
    --deck->pages;
    single->removeViewAtIndex(0);
    settle();
    EXPECT_EQ(single->scrollView()->contentOffset().x, 0);
    EXPECT_FALSE(ui::Application::shared().isIgnoringInteractionEvents());
}

TEST_F(WallViewTest, RefreshingAPageWithANewCardShowsTheNewCard) {
    makeWall(3);
    auto old = slots()[3];
    // The delegate answers with a new card this time.
    old->removeFromSuperview();
    auto fresh = std::make_shared<CardDeck>(3);
    wall->setDelegate(fresh);
    auto replacement = std::make_shared<AIWallViewCell>(gfx::Rect(0, 0, 280, 200));
    struct Swap : CardDeck {
        using CardDeck::CardDeck;
        std::shared_ptr<AIWallViewCell> card;
        std::shared_ptr<AIWallViewCell> wallViewViewForIndexReusingView(AIWallView&, int, const std::shared_ptr<AIWallViewCell>&) override {
            return card;
        }
    };
    auto swap = std::make_shared<Swap>(3);
    swap->card = replacement;
    wall->setDelegate(swap);
    wall->refreshViewAtIndex(1);
    EXPECT_EQ(slots()[3], replacement);
    EXPECT_EQ(replacement->superview(), wall->scrollView());
    EXPECT_EQ(replacement->frame().x(), 340);
}

TEST_F(WallViewTest, RendersAWallOfThreeCards) {
    auto wide = std::make_shared<AIWallView>(gfx::Rect(0, 0, 320, 300));
    deck = std::make_shared<CardDeck>(3);
    deck->width = 220;
    deck->padding = 10;
    wide->setBackgroundColor(gfx::Color::white());
    wide->setDelegate(deck);
    wide->setShowPageControl(true);
    wide->reloadData();
    wide->scrollView()->setContentOffset({240, 0}, false);
    settle();
    auto image = ui::Renderer::renderToImage(*wide, 1);
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->writePNG(testsupport::artifactPath("wall-three-cards.png")));
    // Left neighbour (red, dimmed), selected (green, full), right neighbour (blue, dimmed).
    auto left = image->pixel(20, 150);
    auto middle = image->pixel(160, 150);
    auto right = image->pixel(300, 150);
    EXPECT_GT(left.r, left.g);
    EXPECT_GT(left.g, 80);  // blended with the white behind it
    EXPECT_EQ(middle.g, 160);
    EXPECT_LT(middle.r, 60);
    EXPECT_GT(right.b, right.r);
    EXPECT_GT(right.r, 80);
}

}  // namespace
