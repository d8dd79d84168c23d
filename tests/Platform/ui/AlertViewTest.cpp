/*
 * Shows alerts and action sheets in a window, taps or dismisses them, and checks what their
 * delegate hears and where their buttons end up. The Journal serves as delegate for both kinds and
 * turns each callback into one line of text, so a test compares the whole sequence at once. Time
 * moves only when a test calls advance, which separates the callbacks sent at the tap from the one
 * sent when the dismissal has ended. Visible alerts and sheets are kept in lists that outlive a
 * test, so the fixture empties them at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiTest.h"
#include "ui/ActionSheet.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/AlertView.h"

namespace {

using ui::ActionSheet;
using ui::AlertView;

// Only the clicked callbacks look up the button's title, which also checks that the index passed
// refers to the right button.
class Journal : public ui::AlertViewDelegate, public ui::ActionSheetDelegate {
public:
    void alertViewClickedButtonAtIndex(AlertView& a, int i) override { note("clicked", i, a.buttonTitleAtIndex(i)); }
    void alertViewWillDismissWithButtonIndex(AlertView&, int i) override { note("willDismiss", i); }
    void alertViewDidDismissWithButtonIndex(AlertView&, int i) override { note("didDismiss", i); }
    void actionSheetClickedButtonAtIndex(ActionSheet& s, int i) override { note("clicked", i, s.buttonTitleAtIndex(i)); }
    void actionSheetWillDismissWithButtonIndex(ActionSheet&, int i) override { note("willDismiss", i); }
    void actionSheetDidDismissWithButtonIndex(ActionSheet&, int i) override { note("didDismiss", i); }
    std::vector<std::string> calls;

private:
    void note(const std::string& call, int index, const std::string& title = {}) {
        // note("clicked", 2, "Settings") gives "clicked 2 Settings", and note("willDismiss", 2)
        // gives "willDismiss 2" with no trailing space.
        calls.push_back(call + " " + std::to_string(index) + (title.empty() ? "" : " " + title));
    }
};

class AlertViewTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        window = showInWindow(root);
    }
    void TearDown() override {
        // Done before the base class tears down and without callbacks, so no alert of this test
        // stays listed for the next.
        AlertView::dismissAllWithoutNotifying();
        ActionSheet::dismissAllWithoutNotifying();
        UiTest::TearDown();
    }
    void tap(const ui::View& view) {
        // Lets an entrance animation finish before the touch. The point is then taken from the
        // view's bounds, so the view must have been laid out already.
        advance(1);
        gfx::Point p = view.convertPointToWindow(view.bounds().center());
        // The touch goes through the window rather than straight to the button, so finding the
        // view under the point is tested too.
        window->sendTouch(ui::TouchPhase::Began, p);
        window->sendTouch(ui::TouchPhase::Ended, p);
    }
    // A cancel title of nullopt makes an alert without a cancel button.
    std::shared_ptr<AlertView> alert(std::optional<std::string> cancel, std::vector<std::string> others) {
        return std::make_shared<AlertView>("Kurs", "Ingen forbindelse", journal, cancel, others);
    }
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

TEST_F(AlertViewTest, ATappedButtonGivesClickedThenWillDismissThenDidDismiss) {
    auto a = alert("Cancel", {"Retry", "Settings"});
    a->show();
    EXPECT_EQ(a->superview(), window);
    EXPECT_EQ(AlertView::visibleAlerts(), std::vector<std::shared_ptr<AlertView>>{a});
    // Cancel takes index 0 and the others follow in order: Retry is 1 and Settings 2.
    EXPECT_EQ(a->cancelButtonIndex(), 0);
    EXPECT_EQ(a->firstOtherButtonIndex(), 1);
    a->layoutIfNeeded();
    tap(*a->buttonAtIndex(2));
    // Clicked and willDismiss arrive during the touch itself; didDismiss has to wait for the
    // clock.
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"clicked 2 Settings", "willDismiss 2"}));
    advance(0.5);
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"clicked 2 Settings", "willDismiss 2", "didDismiss 2"}));
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(a->superview(), nullptr);
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
    EXPECT_EQ(window->subviews().size(), 1u);  // the backdrop went too
}

TEST_F(AlertViewTest, DismissingInCodeSkipsClickedAndAlertsWithoutButtonsStayUp) {
    auto wait = alert(std::nullopt, {});
    auto spinner = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::WhiteLarge);
    // The centre lies at y = 67. The alert has to grow to hold the added view, which the height
    // check below confirms.
    spinner->setCenter({AlertView::kWidth / 2, 49 + 18});
    wait->addSubview(spinner);
    wait->show();
    EXPECT_EQ(wait->numberOfButtons(), 0);
    EXPECT_GE(wait->bounds().height(), spinner->frame().maxY());
    advance(30);
    EXPECT_TRUE(wait->isVisible());
    // Unanimated, so both callbacks have come when the call returns. The index is passed on to the
    // delegate although the alert has no button 0.
    wait->dismissWithClickedButtonIndex(0, false);
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"willDismiss 0", "didDismiss 0"}));
    EXPECT_FALSE(wait->isVisible());
}

TEST_F(AlertViewTest, SeveralAlertsStackAndButtonsSitWhereExpected) {
    auto two = alert("No", {"Yes"});
    auto three = alert(std::nullopt, {"A", "B", "C"});
    two->show();
    three->show();
    EXPECT_EQ(AlertView::visibleAlerts().size(), 2u);
    EXPECT_EQ(window->subviews().back(), three);
    // Frames mean nothing until layout has run, and no time passes here that could trigger it.
    two->layoutIfNeeded();
    three->layoutIfNeeded();
    // Two buttons side by side with the cancel one left; three stacked in order.
    EXPECT_LT(two->buttonAtIndex(0)->frame().x(), two->buttonAtIndex(1)->frame().x());
    EXPECT_EQ(two->buttonAtIndex(0)->frame().y(), two->buttonAtIndex(1)->frame().y());
    EXPECT_LT(three->buttonAtIndex(0)->frame().y(), three->buttonAtIndex(2)->frame().y());
    EXPECT_EQ(three->cancelButtonIndex(), -1);
    // An index past the last button gives an empty title instead of failing.
    EXPECT_EQ(three->buttonTitleAtIndex(5), "");
    // Taps while one is dismissing do not click twice.
    three->tapButtonAtIndex(1);
    three->tapButtonAtIndex(1);
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"clicked 1 B", "willDismiss 1"}));
}

TEST_F(AlertViewTest, InputStylesBringTheirFields) {
    auto login = alert("Cancel", {"OK"});
    login->setAlertViewStyle(ui::AlertViewStyle::LoginAndPasswordInput);
    // The fields exist as soon as the style is set, before the alert is shown: 0 is the login, 1
    // the hidden password, and there is no third.
    ASSERT_TRUE(login->textFieldAtIndex(1));
    EXPECT_TRUE(login->textFieldAtIndex(1)->isSecureTextEntry());
    EXPECT_EQ(login->textFieldAtIndex(2), nullptr);
    login->show();
    login->layoutIfNeeded();
    EXPECT_EQ(login->textFieldAtIndex(0)->superview(), login);
    EXPECT_LT(login->textFieldAtIndex(1)->frame().maxY(), login->buttonAtIndex(0)->frame().y());
}

TEST_F(AlertViewTest, AnActionSheetSlidesUpAndPutsCancelLast) {
    auto sheet = std::make_shared<ActionSheet>("Share", journal, "Cancel", "Delete", std::vector<std::string>{"Mail", "SMS"});
    // Indices run from the top: Delete 0, Mail 1, SMS 2, Cancel 3. Unlike in an alert, cancel
    // comes last.
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);
    sheet->showInView(root->view());
    // The view given only names the place; the sheet itself is put in that view's window.
    EXPECT_EQ(sheet->superview(), window);
    advance(1);
    EXPECT_EQ(sheet->frame().maxY(), window->bounds().maxY());
    EXPECT_LT(sheet->buttonAtIndex(2)->frame().maxY(), sheet->buttonAtIndex(3)->frame().y());
    tap(*sheet->buttonAtIndex(1));
    advance(1);
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"clicked 1 Mail", "willDismiss 1", "didDismiss 1"}));
    EXPECT_TRUE(ActionSheet::visibleSheets().empty());
}

TEST_F(AlertViewTest, AnActionSheetKeepsTheHeightGivenForItsCustomContent) {
    auto sheet = std::make_shared<ActionSheet>();
    sheet->setActionSheetStyle(ui::ActionSheetStyle::BlackTranslucent);
    auto content = std::make_shared<ui::View>(gfx::Rect(0, 40, 320, 216));
    sheet->addSubview(content);
    sheet->setBounds(gfx::Rect(0, 0, 320, 485));
    sheet->showInView(root->view());
    advance(1);
    // The sheet is bottom-aligned and 485 high in a window of 480, so its top lies 5 above the
    // window's edge. It is not shrunk to fit.
    EXPECT_EQ(sheet->frame(), gfx::Rect(0, 480 - 485, 320, 485));
    EXPECT_EQ(content->superview(), sheet);
    sheet->dismissWithClickedButtonIndex(-1, true);
    advance(1);
    EXPECT_EQ(journal->calls.size(), 0u);  // no delegate
    EXPECT_EQ(sheet->superview(), nullptr);
}

}  // namespace
