/*
 * Drives the settlement screen through its tabs by calling the button handlers directly and
 * letting the test driver run the marker animation. After each switch the tests read the marker,
 * the dividers, the content view and the navigation bar, which together show the chosen tab. The
 * fixture hands one stored settlement to the screen before it is shown, and the outlays tab must
 * carry that same settlement. A press takes effect only when the animation ends, so the tests
 * finish animations before they look at the new tab.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SettlementScreenTest.h"
#include "expenses/AISettlementReceiptListViewController.h"
#include "expenses/AISettlementViewController.h"
#include "ui/Button.h"
#include "ui/Label.h"

namespace {

// A plain screen pushed over the settlement screen, as a tab's follow-up screen is.
class FollowUpScreen : public ui::ViewController {};

class SettlementScreenTabsTest : public expensestest::SettlementScreenTest {
protected:
    // The base goes first because it resets the stores and registers the screen classes, which the
    // stored persons and the screen depend on. The settlement must exist before show() passes it
    // to the screen.
    void SetUp() override {
        SettlementScreenTest::SetUp();
        settlement = settlementOf({storedPerson("Kari"), storedPerson("Per")}, "Lofoten");
        screen = show(std::make_shared<AISettlementViewController>());
    }
    // The fixture lets go of its own references first. The navigation stack can still hold the
    // screen until the base TearDown puts another root into the window and drops the stack.
    void TearDown() override {
        screen.reset();
        settlement.reset();
        SettlementScreenTest::TearDown();
    }
    // Hides the base template of the same name to set the settlement before the screen enters the
    // window and loads. The qualified call is needed, as an unqualified one would pick this
    // overload and recurse.
    std::shared_ptr<AISettlementViewController> show(std::shared_ptr<AISettlementViewController> made) {
        made->setSettlement(settlement);
        return SettlementScreenTest::show(std::move(made));
    }
    // Answers an empty string when the title view is missing or is no label, so a wrong title view
    // shows up as a failed comparison and not as a null dereference.
    std::string titleInBar() const {
        auto label = std::dynamic_pointer_cast<ui::Label>(screen->navigationItem()->titleView());
        return label ? label->text() : std::string();
    }

    std::shared_ptr<APSettlement> settlement;
    std::shared_ptr<AISettlementViewController> screen;
};

TEST_F(SettlementScreenTabsTest, OpensOnThePersonsTabWithTheMarkerAtTheLeftAndTheOverlayShown) {
    EXPECT_EQ(screen->currentViewController(), screen->personListViewController());
    EXPECT_EQ(screen->selectedImage()->frame().origin.x, AISettlementViewController::kPersonsMarkerX);
    EXPECT_FALSE(screen->tabOverlayImageView()->isHidden());
    EXPECT_TRUE(screen->tabDividerLeftView()->isHidden());
    EXPECT_FALSE(screen->tabDividerRightView()->isHidden());
    EXPECT_EQ(screen->headerTitleLabel()->text(), "Lofoten");
    EXPECT_EQ(titleInBar(), "Persons") << "the persons tab stands empty under its title for now";
}

TEST_F(SettlementScreenTabsTest, TheOutlaysTabPutsItsListTitleAndAddButtonIntoTheBar) {
    ui::Button sender;
    screen->didPressOutlaysButton(sender);
    EXPECT_EQ(screen->currentViewController(), screen->personListViewController()) << "the tab changes once the marker has moved";
    // Halfway through the animation the marker must already have left its start, while the tab
    // itself is unchanged. This separates the start of the move from the swap at its end.
    driver.advance(AISettlementViewController::kTabAnimationDuration / 2);
    EXPECT_GT(screen->selectedImage()->frame().origin.x, AISettlementViewController::kPersonsMarkerX);
    driver.finishAnimations();

    auto outlays = std::dynamic_pointer_cast<AISettlementReceiptListViewController>(screen->receiptListViewController());
    ASSERT_TRUE(outlays);
    EXPECT_EQ(screen->currentViewController(), outlays);
    EXPECT_EQ(outlays->settlement(), settlement);
    EXPECT_EQ(outlays->parentNavigationController(), navigation);
    EXPECT_EQ(screen->selectedImage()->frame().origin.x, AISettlementViewController::kOutlaysMarkerX);
    EXPECT_TRUE(screen->tabOverlayImageView()->isHidden());
    // Asserted and not just expected, because front() on an empty list is undefined.
    ASSERT_EQ(screen->contentView()->subviews().size(), 1u);
    EXPECT_EQ(screen->contentView()->subviews().front(), outlays->view());
    EXPECT_EQ(titleInBar(), "Outlays");
    ASSERT_TRUE(screen->navigationItem()->rightBarButtonItem());
    EXPECT_EQ(AIBaseViewController::buttonOfItem(*screen->navigationItem()->rightBarButtonItem())->accessibilityIdentifier(),
              "settlementReceipts.add");

    // Starts from the outlays tab, so the add button it put into the bar has to give way to the
    // mail button.
    screen->didPressSettlementButton(sender);
    driver.finishAnimations();
    EXPECT_EQ(screen->selectedImage()->frame().origin.x, AISettlementViewController::kSettlementMarkerX);
    EXPECT_FALSE(screen->tabDividerLeftView()->isHidden());
    EXPECT_TRUE(screen->tabDividerRightView()->isHidden());
    auto mail = screen->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(mail) << "the who-pays-whom tab has its mail button";
    auto mailButton = AIBaseViewController::buttonOfItem(*mail);
    EXPECT_EQ(mailButton->accessibilityIdentifier(), "settlementLedger.mail");
    EXPECT_TRUE(mailButton->isHidden()) << "nobody owes anything yet";
}

TEST_F(SettlementScreenTabsTest, QuickTapsLeaveOneTabInTheContent) {
    ui::Button sender;
    // No time passes between the three presses, so the second and third arrive while the marker is
    // still moving. The last press decides the tab, and a single subview shows that no earlier
    // switch left its view behind.
    screen->didPressOutlaysButton(sender);
    screen->didPressSettlementButton(sender);
    screen->didPressOutlaysButton(sender);
    driver.finishAnimations();
    EXPECT_EQ(screen->contentView()->subviews().size(), 1u);
    EXPECT_EQ(screen->currentViewController(), screen->receiptListViewController());
}

TEST_F(SettlementScreenTabsTest, ComingBackFromAFollowUpScreenTellsTheShownTabAgain) {
    ui::Button sender;
    screen->didPressOutlaysButton(sender);
    driver.finishAnimations();
    auto outlays = std::dynamic_pointer_cast<AISettlementReceiptListViewController>(screen->receiptListViewController());
    ASSERT_TRUE(outlays);
    // A marker text that only a refresh of the tab can replace, so the check at the end can tell a
    // refresh from an untouched label.
    outlays->totalSettlementLabel()->setText("stale");

    navigation->pushViewController(std::make_shared<FollowUpScreen>(), false);
    driver.finishAnimations();
    navigation->popViewControllerAnimated(false);
    driver.finishAnimations();
    EXPECT_EQ(screen->currentViewController(), outlays) << "no tab is chosen again";
    EXPECT_EQ(outlays->totalSettlementLabel()->text(), "0,00") << "the tab heard the appearance again";
}

}  // namespace
