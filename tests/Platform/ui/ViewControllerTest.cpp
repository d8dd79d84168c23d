/*
 * Checks when view controllers load their views and in which order they hear about appearing and
 * disappearing, across pushes, modal presentations and hand-forwarded child transitions. Most
 * tests build journaling controllers that share the fixture's journal, show them in a window,
 * perform a transition and compare the log. Animated transitions need a clock advance before their
 * completion calls can be expected, while unanimated ones must be complete when the call returns.
 * The remaining checks cover the links between controllers and the views' places in the hierarchy.
 */
#include <gtest/gtest.h>

#include "UiTest.h"
#include "core/NotificationCenter.h"
#include "ui/NavigationController.h"
#include "ui/View.h"

namespace {

using uitest::JournalController;
using Journal = std::vector<std::string>;

class ViewControllerTest : public uitest::UiTest {
protected:
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    // Controllers made here share one journal, which is what makes the interleaving of "A" and "B"
    // lines visible.
    std::shared_ptr<JournalController> make(const std::string& name) {
        return std::make_shared<JournalController>(name, journal);
    }
    // Runs the step, then lets any animation finish; answers what the controllers were told.
    Journal during(const std::function<void()>& step, bool animated) {
        // Drops lines from earlier steps, so the answer holds just what this step caused.
        journal->clear();
        step();
        // A copy taken before time moves. Without animation it is the final answer, which means
        // that a "did" call put off to the run loop would show up as missing.
        Journal log = *journal;
        // The search for ".did" matches "A.didAppear" but not "B.viewDidLoad", so loading a view
        // during the transition is allowed. The advance of one second is taken to outlast the
        // animation.
        if (animated) {
            // Nothing "did" happens before the animation ends.
            for (const auto& line : log) EXPECT_EQ(line.find(".did"), std::string::npos) << line;
            advance(1.0);
            log = *journal;
        }
        return log;
    }
};

TEST_F(ViewControllerTest, ViewLoadsLazilyOnceAndAgainAfterAnUnload) {
    auto a = make("A");
    // Asking whether the view is loaded must not load it; the journal below would show a load here
    // as well, but the first view() call is the one meant to cause it.
    EXPECT_FALSE(a->isViewLoaded());
    auto v = a->view();
    EXPECT_EQ(a->view(), v);
    // Two view() calls, one load: the second returned the same object.
    EXPECT_EQ(*journal, (Journal{"A.viewDidLoad"}));

    // Not on screen: a memory warning unloads the view; the next use loads it again.
    core::NotificationCenter::defaultCenter().post(ui::Application::kDidReceiveMemoryWarningNotification);
    // The posted notification alone is enough to reach the controller, without a call to the
    // application.
    EXPECT_FALSE(a->isViewLoaded());
    a->view();
    EXPECT_EQ(*journal, (Journal{"A.viewDidLoad", "A.viewDidUnload", "A.viewDidLoad"}));

    // On screen: the view stays.
    auto window = showInWindow(a);
    // This time the warning comes through the application. The window now holds the view, which
    // makes the difference to the case above.
    ui::Application::shared().receiveMemoryWarning();
    EXPECT_TRUE(a->isViewLoaded());
}

TEST_F(ViewControllerTest, AppearanceOrderForPushAndPop) {
    for (bool animated : {false, true}) {
        SCOPED_TRACE(animated ? "animated" : "not animated");
        std::string a = animated ? "(a)" : "";
        auto root = make("A");
        auto nav = std::make_shared<ui::NavigationController>(root);
        // The journal outlives the loop pass, so the lines of the unanimated round must go before
        // the animated one.
        journal->clear();
        auto window = showInWindow(nav);
        // The first appearance is unanimated in both rounds, hence no suffix here.
        EXPECT_EQ(*journal, (Journal{"A.viewDidLoad", "A.willAppear", "A.didAppear"}));

        auto b = make("B");
        // The leaving controller is told first in both halves: A will disappear, B will appear,
        // then A did disappear, B did appear. B's view loads before any of these.
        EXPECT_EQ(during([&] { nav->pushViewController(b, animated); }, animated),
                  (Journal{"B.viewDidLoad", "A.willDisappear" + a, "B.willAppear" + a, "A.didDisappear" + a,
                           "B.didAppear" + a}));
        EXPECT_EQ(nav->topViewController(), b);
        EXPECT_EQ(b->navigationController(), nav);
        EXPECT_EQ(b->view()->superview(), nav->view());
        // A covered controller stays on the stack, but its view is taken out of the navigation
        // view.
        EXPECT_EQ(root->view()->superview(), nullptr);

        std::shared_ptr<ui::ViewController> popped;
        // No viewDidLoad for A: its view was detached by the push, not unloaded.
        EXPECT_EQ(during([&] { popped = nav->popViewControllerAnimated(animated); }, animated),
                  (Journal{"B.willDisappear" + a, "A.willAppear" + a, "B.didDisappear" + a, "A.didAppear" + a}));
        EXPECT_EQ(popped, b);
        EXPECT_EQ(b->parentViewController(), nullptr);
        EXPECT_EQ(b->view()->superview(), nullptr);
    }
}

TEST_F(ViewControllerTest, AppearanceOrderForPresentAndDismiss) {
    for (bool animated : {false, true}) {
        SCOPED_TRACE(animated ? "animated" : "not animated");
        std::string a = animated ? "(a)" : "";
        auto root = make("A");
        auto window = showInWindow(root);
        auto modal = make("M");
        bool presented = false, dismissed = false;
        // Same order as a push, with the completion block run by the time during() returns.
        EXPECT_EQ(during([&] { root->presentViewController(modal, animated, [&] { presented = true; }); }, animated),
                  (Journal{"M.viewDidLoad", "A.willDisappear" + a, "M.willAppear" + a, "A.didDisappear" + a,
                           "M.didAppear" + a}));
        EXPECT_TRUE(presented);
        EXPECT_EQ(root->presentedViewController(), modal);
        EXPECT_EQ(modal->presentingViewController(), root);
        EXPECT_EQ(modal->view()->window(), window);

        journal->clear();
        // Not wrapped in during(), because the next check has to look at the state between the
        // start and the end of the dismissal.
        modal->dismissViewControllerAnimated(animated, [&] { dismissed = true; });
        // Reported as presented until the dismissal has finished.
        EXPECT_EQ(root->presentedViewController() != nullptr, animated);
        advance(1.0);
        EXPECT_EQ(*journal, (Journal{"M.willDisappear" + a, "A.willAppear" + a, "M.didDisappear" + a,
                                     "A.didAppear" + a}));
        EXPECT_TRUE(dismissed);
        EXPECT_EQ(root->presentedViewController(), nullptr);
        EXPECT_EQ(modal->presentingViewController(), nullptr);
        EXPECT_EQ(modal->view()->superview(), nullptr);
        EXPECT_EQ(root->view()->window(), window);
    }
}

TEST_F(ViewControllerTest, EveryModalTransitionStyleFinishesAfterItsAnimation) {
    // The styles differ in how they animate, yet all must keep the same contract: no completion at
    // the start, exactly one after a second.
    for (auto style : {ui::ModalTransitionStyle::CoverVertical, ui::ModalTransitionStyle::FlipHorizontal,
                       ui::ModalTransitionStyle::CrossDissolve, ui::ModalTransitionStyle::PartialCurl}) {
        SCOPED_TRACE(static_cast<int>(style));
        auto root = make("A");
        auto window = showInWindow(root);
        auto modal = make("M");
        modal->setModalTransitionStyle(style);
        int completions = 0;
        root->presentViewController(modal, true, [&] { ++completions; });
        EXPECT_EQ(completions, 0);
        advance(1.0);
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(modal->isAppeared());
        // The same counter goes on, so 2 means one completion for presenting and one for
        // dismissing.
        root->dismissViewControllerAnimated(true, [&] { ++completions; });
        advance(1.0);
        EXPECT_EQ(completions, 2);
        EXPECT_TRUE(root->isAppeared());
        EXPECT_FALSE(modal->isAppeared());
    }
}

TEST_F(ViewControllerTest, AChildInANavigationControllerPresentsThroughTheContainer) {
    auto root = make("A");
    auto nav = std::make_shared<ui::NavigationController>(root);
    auto window = showInWindow(nav);
    auto modal = make("M");
    // Called on the child, but the navigation controller becomes the presenter. The child still
    // answers with the modal controller when asked, so code in the child need not know about its
    // container.
    root->presentModalViewController(modal, false);
    EXPECT_EQ(nav->presentedViewController(), modal);
    EXPECT_EQ(root->modalViewController(), modal);
    EXPECT_EQ(modal->presentingViewController(), nav);
    EXPECT_EQ(nav->visibleViewController(), modal);

    // A second presentation while one is up is refused.
    auto other = make("O");
    root->presentViewController(other, false);
    EXPECT_EQ(nav->presentedViewController(), modal);
    // The refusal comes early enough that the view of the refused controller is not even loaded.
    EXPECT_FALSE(other->isViewLoaded());

    // Dismissal takes the same route: asked of the child, carried out on the container.
    root->dismissModalViewControllerAnimated(false);
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    EXPECT_TRUE(root->isAppeared());
}

// Counts dismissals and then calls the base class, which does the real work; without that call the
// modal controller would stay up.
class OverridingPresenter : public JournalController {
public:
    using JournalController::JournalController;
    int dismissals = 0;
    void dismissModalViewControllerAnimated(bool animated) override {
        ++dismissals;
        JournalController::dismissModalViewControllerAnimated(animated);
    }
};

TEST_F(ViewControllerTest, APresentedControllerDismissingItselfGoesThroughThePresenter) {
    auto root = std::make_shared<OverridingPresenter>("A", journal);
    auto window = showInWindow(root);
    auto modal = make("M");
    root->presentModalViewController(modal, false);
    // Asked of the presented controller itself. The count of 1 proves that the call reaches the
    // presenter's override instead of removing the modal view directly.
    modal->dismissModalViewControllerAnimated(false);
    EXPECT_EQ(root->dismissals, 1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(ViewControllerTest, DismissingTheBottomOfAStackOfPresentationsDismissesAll) {
    auto root = make("A");
    auto window = showInWindow(root);
    auto first = make("M1"), second = make("M2");
    root->presentViewController(first, false);
    first->presentViewController(second, false);
    // A presents M1 and M1 presents M2, so one call on A has to take down two levels and clear
    // both links.
    root->dismissViewControllerAnimated(false);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(first->presentedViewController(), nullptr);
    EXPECT_EQ(second->view()->superview(), nullptr);
    EXPECT_TRUE(root->isAppeared());
    EXPECT_FALSE(second->isAppeared());
}

TEST_F(ViewControllerTest, ChildControllersGetNoAppearanceCallsOfTheirOwn) {
    auto parent = make("P");
    auto child = make("C");
    parent->addChildViewController(child);
    // Linked both as controller and as view, so the missing calls below are not due to a child
    // that is off screen.
    parent->view()->addSubview(child->view());
    // Loading the two views has already written lines that this test does not compare.
    journal->clear();
    auto window = showInWindow(parent);
    EXPECT_EQ(*journal, (Journal{"P.willAppear", "P.didAppear"}));
    EXPECT_EQ(child->parentViewController(), parent);
    // The parent forwards by hand, and a repeated call is ignored.
    child->beginAppearanceTransition(true, false);
    child->beginAppearanceTransition(true, false);
    // Ends the transition once although it was begun twice: the repeat wrote no second
    // "C.willAppear", and one end suffices for "C.didAppear".
    child->endAppearanceTransition();
    EXPECT_EQ(*journal, (Journal{"P.willAppear", "P.didAppear", "C.willAppear", "C.didAppear"}));
    child->removeFromParentViewController();
    EXPECT_TRUE(parent->childViewControllers().empty());
}

TEST_F(ViewControllerTest, StatusBarPreferencesApplyOnRequest) {
    class Light : public ui::ViewController {
    public:
        ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }
        bool prefersStatusBarHidden() const override { return true; }
    };
    auto light = std::make_shared<Light>();
    // The controller is in no window, and the request alone carries its preferences over to the
    // application.
    light->setNeedsStatusBarAppearanceUpdate();
    auto& app = ui::Application::shared();
    EXPECT_EQ(app.statusBarStyle(), ui::StatusBarStyle::LightContent);
    EXPECT_TRUE(app.isStatusBarHidden());
    // With the status bar hidden the application frame starts at y 0.
    EXPECT_EQ(ui::Screen::main().applicationFrame(), gfx::Rect(0, 0, 320, 480));
    // Light does not override this method, so these are the defaults: portrait is accepted,
    // landscape left is refused.
    EXPECT_TRUE(light->shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation::Portrait));
    EXPECT_FALSE(light->shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation::LandscapeLeft));
}

}  // namespace
