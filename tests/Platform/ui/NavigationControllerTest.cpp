/*
 * Drives ui::NavigationController through pushes, pops, stack swaps and bar changes, and compares
 * what its children, delegate and bars report. Controllers from make() write to one shared
 * journal, so a single list shows the order of appearance calls across them; tests clear it after
 * their set-up to keep only the step in question. Appearance calls need showInWindow, because off
 * screen a push changes nothing but the stack. An animated change is complete only after advance()
 * has let enough time pass.
 */
#include <gtest/gtest.h>

#include <utility>

#include "UiTest.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/View.h"

namespace {

using Journal = std::vector<std::string>;
using uitest::JournalController;
using Stack = std::vector<std::shared_ptr<ui::ViewController>>;

// Notes each call with the controller's title, so a test can check the order of "will" and "did"
// across several controllers.
class RecordingDelegate : public ui::NavigationControllerDelegate {
public:
    Journal calls;
    void navigationControllerWillShowViewControllerAnimated(ui::NavigationController&,
                                                            const std::shared_ptr<ui::ViewController>& c, bool) override {
        calls.push_back("will " + c->title());
    }
    void navigationControllerDidShowViewControllerAnimated(ui::NavigationController&,
                                                           const std::shared_ptr<ui::ViewController>& c, bool) override {
        calls.push_back("did " + c->title());
    }
};

class NavigationControllerTest : public uitest::UiTest {
protected:
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<JournalController> make(const std::string& name) {
        auto c = std::make_shared<JournalController>(name, journal);
        // The title is needed besides the name: RecordingDelegate writes it, and the back button
        // takes its text from it.
        c->setTitle(name);
        return c;
    }
};

TEST_F(NavigationControllerTest, PopToAndPopToRootTellOnlyTheVisibleControllers) {
    auto a = make("A"), b = make("B"), c = make("C"), d = make("D");
    auto nav = std::make_shared<ui::NavigationController>(a);
    auto window = showInWindow(nav);
    nav->pushViewController(b, false);
    nav->pushViewController(c, false);
    nav->pushViewController(d, false);
    journal->clear();
    auto popped = nav->popToViewController(b, false);
    EXPECT_EQ(popped, (Stack{c, d}));
    // C is popped as well but was covered by D, so it gets no calls; only the controller that
    // leaves the screen and the one that comes into view do.
    EXPECT_EQ(*journal, (Journal{"D.willDisappear", "B.willAppear", "D.didDisappear", "B.didAppear"}));
    EXPECT_EQ(nav->viewControllers(), (Stack{a, b}));
    // A controller that is not on the stack pops nothing, and the empty result tells the caller
    // so.
    EXPECT_TRUE(nav->popToViewController(make("X"), false).empty());
    EXPECT_EQ(nav->popToRootViewControllerAnimated(false), (Stack{b}));
    EXPECT_EQ(nav->popViewControllerAnimated(false), nullptr);  // the root stays
    EXPECT_EQ(nav->topViewController(), a);
}

TEST_F(NavigationControllerTest, SetViewControllersSwapsTheStackAndReleasesTheRest) {
    auto a = make("A"), b = make("B"), c = make("C");
    auto nav = std::make_shared<ui::NavigationController>(a);
    auto window = showInWindow(nav);
    nav->pushViewController(b, false);
    journal->clear();
    // The stack goes from A, B to A, C. A stays covered throughout and gets no calls, and C's view
    // is loaded only now that it is needed.
    nav->setViewControllers({a, c}, false);
    EXPECT_EQ(nav->viewControllers(), (Stack{a, c}));
    EXPECT_EQ(*journal, (Journal{"C.viewDidLoad", "B.willDisappear", "C.willAppear", "B.didDisappear", "C.didAppear"}));
    // Leaving the stack must also clear the parent link, or B would still count as a child of nav.
    EXPECT_EQ(b->parentViewController(), nullptr);
    EXPECT_EQ(c->navigationController(), nav);
    // Removing a controller under the top one causes no appearance calls.
    journal->clear();
    nav->setViewControllers({c}, false);
    EXPECT_TRUE(journal->empty());
    EXPECT_EQ(a->parentViewController(), nullptr);
}

TEST_F(NavigationControllerTest, AChangeDuringASlideFinishesTheSlideFirst) {
    auto a = make("A"), b = make("B"), c = make("C");
    auto nav = std::make_shared<ui::NavigationController>(a);
    auto window = showInWindow(nav);
    nav->pushViewController(b, true);
    // No time passes between the two pushes, so this one arrives while B is still sliding in.
    nav->pushViewController(c, true);
    // The first slide ended at once: A is gone and B is on its way out.
    EXPECT_FALSE(a->isAppearingOrAppeared());
    EXPECT_EQ(a->view()->superview(), nullptr);
    // B has stopped being "appeared" but its disappearance is not over; only after advance() does
    // isAppearingOrAppeared() turn false as well.
    EXPECT_FALSE(b->isAppeared());
    advance(1.0);
    EXPECT_TRUE(c->isAppeared());
    EXPECT_FALSE(b->isAppearingOrAppeared());
    EXPECT_FALSE(a->isAppearingOrAppeared());
    EXPECT_EQ(c->view()->frame(), nav->contentFrame());
}

TEST_F(NavigationControllerTest, PushingWhileOffScreenOnlyChangesTheStack) {
    auto a = make("A"), b = make("B");
    auto nav = std::make_shared<ui::NavigationController>(a);
    nav->pushViewController(b, true);
    EXPECT_EQ(nav->topViewController(), b);
    // Not even viewDidLoad is recorded, so pushing off screen does not load a view.
    EXPECT_TRUE(journal->empty());
    auto window = showInWindow(nav);
    // A is covered by B from the start, so its view is never loaded and it gets no calls.
    EXPECT_EQ(*journal, (Journal{"B.viewDidLoad", "B.willAppear", "B.didAppear"}));
}

// Pushes a screen while it is about to appear, as a list opens what was added while it was covered.
class PushingOnAppearController : public JournalController {
public:
    using JournalController::JournalController;
    std::shared_ptr<ui::ViewController> next;
    void viewWillAppear(bool animated) override {
        // The base call comes first so that "A.willAppear" is in the journal before the push adds
        // entries of its own.
        JournalController::viewWillAppear(animated);
        // std::exchange empties next before the push runs, so a later appearance of this screen
        // does not push the same controller again.
        if (next) navigationController()->pushViewController(std::exchange(next, nullptr), false);
    }
};

TEST_F(NavigationControllerTest, AScreenPushedWhileTheStackComesOnScreenIsTheOneThatAppears) {
    auto a = std::make_shared<PushingOnAppearController>("A", journal);
    auto b = make("B");
    a->next = b;
    auto nav = std::make_shared<ui::NavigationController>(a);
    auto root = make("Root");
    auto window = showInWindow(root);
    // A's viewWillAppear pushes B in the middle of this presentation. A therefore gets
    // willDisappear and didDisappear without ever getting didAppear, and the closing didAppear
    // goes to B, the top controller by then.
    root->presentModalViewController(nav, false);
    EXPECT_EQ(nav->topViewController(), b);
    EXPECT_EQ(*journal, (Journal{"Root.viewDidLoad", "Root.willAppear", "Root.didAppear", "A.viewDidLoad",
                                 "Root.willDisappear", "A.willAppear", "B.viewDidLoad", "A.willDisappear", "A.didDisappear",
                                 "B.willAppear", "Root.didDisappear", "B.didAppear"}));
    EXPECT_TRUE(b->isAppeared());
    EXPECT_FALSE(a->isAppearingOrAppeared());
}

TEST_F(NavigationControllerTest, TheBarFollowsTheStackWithBackTitlesAndTheBackButtonPops) {
    auto a = make("Rates"), b = make("Detail"), c = make("More");
    auto nav = std::make_shared<ui::NavigationController>(a);
    auto window = showInWindow(nav);
    auto bar = nav->navigationBar();
    EXPECT_EQ(bar->topItem(), a->navigationItem());
    EXPECT_EQ(bar->backItem(), nullptr);
    nav->pushViewController(b, false);
    EXPECT_EQ(bar->backButtonTitle(), "Rates");
    // The back button describes the screen underneath, so the item is set on A while B is on top,
    // and it wins over A's title.
    a->navigationItem()->setBackBarButtonItem(std::make_shared<ui::BarButtonItem>("Back to list", ui::BarButtonItemStyle::Plain, nullptr));
    EXPECT_EQ(bar->backButtonTitle(), "Back to list");
    b->setTitle("");
    nav->pushViewController(c, false);
    EXPECT_EQ(bar->backButtonTitle(), "Back");
    EXPECT_EQ(bar->backButton()->superview(), bar);

    c->navigationItem()->setHidesBackButton(true);
    // Hiding takes the button out of the bar's view tree, so the check looks at the superview and
    // not at a hidden flag.
    EXPECT_EQ(bar->backButton()->superview(), nullptr);
    c->navigationItem()->setHidesBackButton(false);

    // Sends the control event a tap would send, which covers the wiring between the bar's button
    // and the pop.
    bar->backButton()->sendActionsForControlEvents(ui::TouchUpInside);
    advance(1.0);
    EXPECT_EQ(nav->topViewController(), b);
}

TEST_F(NavigationControllerTest, BarButtonItemsShowTheirViewsAndRunTheirActions) {
    auto a = make("A");
    auto nav = std::make_shared<ui::NavigationController>(a);
    auto window = showInWindow(nav);
    // The action below holds a reference to this counter, so it is declared before the item and
    // outlives it.
    int taps = 0;
    auto done = std::make_shared<ui::BarButtonItem>(ui::BarButtonSystemItem::Done, [&](ui::BarButtonItem&) { ++taps; });
    auto custom = std::make_shared<ui::View>(gfx::Rect(0, 0, 73, 30));
    a->navigationItem()->setRightBarButtonItem(done);
    a->navigationItem()->setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(custom));
    auto bar = nav->navigationBar();
    // A system item has no view of its own from the caller; it supplies a Button, and the cast
    // gives null for another kind of view.
    auto button = std::dynamic_pointer_cast<ui::Button>(done->view());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->superview(), bar);
    EXPECT_EQ(button->currentTitle(), "Done");
    EXPECT_EQ(custom->superview(), bar);
    // The view was created at x 0, so the 5 comes from the bar's own layout.
    EXPECT_EQ(custom->frame().x(), 5);
    button->sendActionsForControlEvents(ui::TouchUpInside);
    done->setEnabled(false);
    // A disabled item ignores the trigger: taps stays at the 1 from the button event instead of
    // reaching 2.
    done->trigger();
    EXPECT_EQ(taps, 1);
}

TEST_F(NavigationControllerTest, DelegateHearsWillAndDidShow) {
    auto a = make("A"), b = make("B");
    auto nav = std::make_shared<ui::NavigationController>(a);
    auto delegate = std::make_shared<RecordingDelegate>();
    nav->setDelegate(delegate);
    auto window = showInWindow(nav);
    nav->pushViewController(b, true);
    // Showing the root in the window is not reported, and "did B" has to wait for the end of the
    // slide.
    EXPECT_EQ(delegate->calls, (Journal{"will B"}));
    advance(1.0);
    // Without animation both calls are made before the method returns, so no time needs to pass.
    nav->popViewControllerAnimated(false);
    EXPECT_EQ(delegate->calls, (Journal{"will B", "did B", "will A", "did A"}));
}

TEST_F(NavigationControllerTest, HidingTheBarGivesItsRoomToTheContent) {
    auto a = make("A");
    auto nav = std::make_shared<ui::NavigationController>(a);
    auto window = showInWindow(nav);
    // The space is 460 high and the bar takes 44, which leaves 416. With the toolbar shown below,
    // another 44 go and 372 remain, and the toolbar starts at 460 - 44 = 416.
    EXPECT_EQ(a->view()->frame(), gfx::Rect(0, 44, 320, 416));
    nav->setNavigationBarHidden(true, true);
    // The content gets its final frame at once, while the bar is marked hidden only when its slide
    // has ended.
    EXPECT_EQ(a->view()->frame(), gfx::Rect(0, 0, 320, 460));
    EXPECT_FALSE(nav->navigationBar()->isHidden());  // still sliding away
    advance(1.0);
    EXPECT_TRUE(nav->navigationBar()->isHidden());
    nav->setNavigationBarHidden(false, false);
    EXPECT_EQ(a->view()->frame(), gfx::Rect(0, 44, 320, 416));
    nav->setToolbarHidden(false);
    EXPECT_EQ(a->view()->frame(), gfx::Rect(0, 44, 320, 372));
    EXPECT_EQ(nav->toolbar()->frame(), gfx::Rect(0, 416, 320, 44));
}

TEST_F(NavigationControllerTest, AReplacedBarKeepsTheItems) {
    auto a = make("A"), b = make("B");
    auto nav = std::make_shared<ui::NavigationController>(a);
    auto window = showInWindow(nav);
    nav->pushViewController(b, false);
    auto custom = std::make_shared<ui::NavigationBar>();
    nav->setNavigationBar(custom);
    EXPECT_EQ(custom->superview(), nav->view());
    // Both items, A's and B's, must move to the new bar, or the back button would have nothing to
    // refer to.
    EXPECT_EQ(custom->items().size(), 2u);
    EXPECT_EQ(custom->topItem(), b->navigationItem());
}

}  // namespace
