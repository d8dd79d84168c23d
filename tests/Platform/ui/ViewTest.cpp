/*
 * Checks view geometry, hierarchy, layout, hit testing and the responder chain on small view trees
 * built inside the tests. Geometry tests rely on one relation: center and bounds are the stored
 * basis, and the frame is what the transform makes of them. Hit tests and point conversions then
 * apply the same relation through several levels of superviews. Table-driven tests build a new
 * tree for each case, so a change made for one case does not reach the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "UiTest.h"
#include "core/Assert.h"
#include "ui/View.h"

namespace {

using gfx::AffineTransform;
using gfx::Point;
using gfx::Rect;
using ui::View;

std::shared_ptr<View> makeView(Rect frame) { return std::make_shared<View>(frame); }

// Compares with a tolerance because rotated rectangles carry rounding errors: the cosine of a
// quarter turn comes out as a tiny number rather than 0.
void expectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

class ViewTest : public uitest::UiTest {};

TEST_F(ViewTest, FrameFollowsTransformWhileBoundsKeepTheirSize) {
    struct Case {
        const char* name;
        AffineTransform transform;
        Rect frame;
    };
    // The view is 100 by 50 around the center (60, 45). Scaled by 2 it is 200 by 100 around that
    // center, so x is 60 - 100 = -40 and y is 45 - 50 = -5. The quarter turn swaps the sides: 60 -
    // 25 = 35 and 45 - 50 = -5.
    const Case cases[] = {
        {"identity", AffineTransform::identity(), Rect(10, 20, 100, 50)},
        {"scale 2", AffineTransform::scaling(2, 2), Rect(-40, -5, 200, 100)},
        {"scale 0.1", AffineTransform::scaling(0.1, 0.1), Rect(55, 42.5, 10, 5)},
        {"quarter turn", AffineTransform::rotation(std::numbers::pi / 2), Rect(35, -5, 50, 100)},
        {"translation", AffineTransform::translation(5, -7), Rect(15, 13, 100, 50)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = makeView(Rect(10, 20, 100, 50));
        view->setTransform(c.transform);
        expectRectNear(view->frame(), c.frame);
        expectRectNear(view->bounds(), Rect(0, 0, 100, 50));
        // Holds for the translation too: it shifts the frame by (5, -7) but leaves the center
        // alone.
        EXPECT_EQ(view->center(), Point(60, 45));
    }
}

TEST_F(ViewTest, SettingTheFrameUnderAScaleSizesTheBoundsSoTheFrameComesOutAsSet) {
    auto view = makeView(Rect(0, 0, 10, 10));
    view->setTransform(AffineTransform::scaling(2, 4));
    // The frame is divided by the scale to get the bounds: 100 / 2 = 50 wide and 100 / 4 = 25
    // high.
    view->setFrame(Rect(0, 0, 100, 100));
    expectRectNear(view->bounds(), Rect(0, 0, 50, 25));
    expectRectNear(view->frame(), Rect(0, 0, 100, 100));
}

TEST_F(ViewTest, BoundsOriginAndTransformsShiftConvertedPoints) {
    auto root = makeView(Rect(0, 0, 320, 480));
    auto scroller = makeView(Rect(10, 10, 100, 100));
    auto child = makeView(Rect(0, 50, 20, 20));
    root->addSubview(scroller);
    scroller->addSubview(child);
    scroller->setBounds(Rect(0, 40, 100, 100));  // scrolled down by 40
    // The child's y of 50 minus the bounds origin of 40 gives 10, and the scroller's own position
    // adds 10, so y is 20. The x is 0 + 10.
    EXPECT_EQ(child->convertPointToView({0, 0}, root.get()), Point(10, 20));

    auto scaled = makeView(Rect(200, 200, 40, 40));
    root->addSubview(scaled);
    scaled->setTransform(AffineTransform::scaling(2, 2));  // centre stays at (220, 220)
    // The scaled half width is 20 * 2 = 40, and 220 - 40 = 180.
    EXPECT_EQ(scaled->convertPointToView({0, 0}, root.get()), Point(180, 180));
    EXPECT_EQ(scaled->convertPointFromView({180, 180}, root.get()), Point(0, 0));
    // The views are in different branches, so the conversion goes up to the root and down again:
    // root point (10, 20) becomes ((10 - 180) / 2, (20 - 180) / 2) = (-85, -80). Converting back
    // must undo it exactly.
    Point there = child->convertPointToView({0, 0}, scaled.get());
    EXPECT_EQ(scaled->convertPointToView(there, child.get()), Point(0, 0));
    expectRectNear(scaled->convertRectToView(scaled->bounds(), root.get()), Rect(180, 180, 80, 80));
}

TEST_F(ViewTest, SubviewOrderOperations) {
    auto root = makeView(Rect(0, 0, 100, 100));
    // Siblings with empty frames will do, since just their order in the list matters. The list
    // runs from back to front, and the operations below build on each other's result.
    auto a = makeView({}), b = makeView({}), c = makeView({}), d = makeView({});
    root->addSubview(a);
    root->addSubview(b);
    root->addSubview(c);
    using List = std::vector<std::shared_ptr<View>>;
    EXPECT_EQ(root->subviews(), (List{a, b, c}));
    root->bringSubviewToFront(a);
    EXPECT_EQ(root->subviews(), (List{b, c, a}));
    root->sendSubviewToBack(a);
    EXPECT_EQ(root->subviews(), (List{a, b, c}));
    root->insertSubviewBelow(d, b);
    EXPECT_EQ(root->subviews(), (List{a, d, b, c}));
    root->insertSubviewAbove(a, c);  // moving a view already there
    EXPECT_EQ(root->subviews(), (List{d, b, c, a}));
    // The view leaves its old place first: {d, b, c, a} without c is {d, b, a}, and c then goes to
    // index 0.
    root->insertSubview(c, 0);
    EXPECT_EQ(root->subviews(), (List{c, d, b, a}));
    // Swaps the two ends and leaves the middle alone.
    root->exchangeSubviews(0, 3);
    EXPECT_EQ(root->subviews(), (List{a, d, b, c}));

    auto other = makeView({});
    other->addSubview(b);  // adding elsewhere removes it here
    EXPECT_EQ(root->subviews(), (List{a, d, c}));
    EXPECT_EQ(b->superview(), other);
    d->removeFromSuperview();
    EXPECT_EQ(root->subviews(), (List{a, c}));
    EXPECT_EQ(d->superview(), nullptr);
}

TEST_F(ViewTest, AViewCannotBecomeASubviewOfItsDescendant) {
    // The refused call raises an assertion, which in this mode is recorded so that the test can go
    // on and count it.
    core::Assertions::setMode(core::AssertMode::RecordAndContinue);
    core::Assertions::clearRecorded();
    auto parent = makeView({}), child = makeView({});
    parent->addSubview(child);
    child->addSubview(parent);
    EXPECT_EQ(parent->superview(), nullptr);
    EXPECT_EQ(core::Assertions::recorded().size(), 1u);
    // The mode is shared by the whole process. The checks above do not stop the test when they
    // fail, so this line still restores it.
    core::Assertions::setMode(core::AssertMode::Abort);
}

TEST_F(ViewTest, ViewWithTagSearchesDepthFirstIncludingItself) {
    auto root = makeView({});
    auto first = makeView({}), nested = makeView({}), second = makeView({});
    root->setTag(1);
    nested->setTag(10);
    second->setTag(10);
    first->addSubview(nested);
    root->addSubview(first);
    root->addSubview(second);
    EXPECT_EQ(root->viewWithTag(1), root);
    // Two views carry tag 10. The nested one lies a level deeper but in the first branch, so a
    // level-by-level search would have answered with second instead.
    EXPECT_EQ(root->viewWithTag(10), nested);
    EXPECT_EQ(root->viewWithTag(99), nullptr);
}

TEST_F(ViewTest, AutoresizingSpreadsTheChangeOverTheFlexibleParts) {
    struct Case {
        const char* name;
        std::uint32_t mask;
        Rect after;
    };
    // A 100-wide child at x 50 in a 200 × 200 parent that grows to 300 × 260.
    const Case cases[] = {
        {"none", ui::AutoresizingNone, Rect(50, 50, 100, 100)},
        {"flexible width", ui::FlexibleWidth, Rect(50, 50, 200, 100)},
        {"flexible left margin", ui::FlexibleLeftMargin, Rect(150, 50, 100, 100)},
        {"flexible top margin", ui::FlexibleTopMargin, Rect(50, 110, 100, 100)},
        {"flexible height", ui::FlexibleHeight, Rect(50, 50, 100, 160)},
        {"both margins", ui::FlexibleLeftMargin | ui::FlexibleRightMargin, Rect(100, 50, 100, 100)},
        {"width and margins", ui::FlexibleLeftMargin | ui::FlexibleWidth | ui::FlexibleRightMargin,
         Rect(75, 50, 150, 100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto parent = makeView(Rect(0, 0, 200, 200));
        auto child = makeView(Rect(50, 50, 100, 100));
        child->setAutoresizingMask(c.mask);
        parent->addSubview(child);
        // The child must be in the parent by now, as the resize is what adjusts it.
        parent->setFrame(Rect(0, 0, 300, 260));
        expectRectNear(child->frame(), c.after);
    }
}

class CountingView : public View {
public:
    int layouts = 0;
    gfx::Size fit{42, 17};
    void layoutSubviews() override { ++layouts; }
    // Ignores the size offered and answers a fixed one, so sizeToFit() has a known outcome.
    gfx::Size sizeThatFits(gfx::Size) const override { return fit; }
};

TEST_F(ViewTest, LayoutRunsOncePerRequestAndAfterASizeChange) {
    auto view = std::make_shared<CountingView>();
    view->layoutIfNeeded();
    // A new view starts out needing layout, without a request.
    EXPECT_EQ(view->layouts, 1);
    view->layoutIfNeeded();
    EXPECT_EQ(view->layouts, 1);
    view->setNeedsLayout();
    view->setNeedsLayout();
    // Two requests before the pass are merged into one layout.
    view->layoutIfNeeded();
    EXPECT_EQ(view->layouts, 2);
    // The size change marks the view by itself; setNeedsLayout() is not called here.
    view->setFrame(Rect(0, 0, 10, 10));
    view->layoutIfNeeded();
    EXPECT_EQ(view->layouts, 3);
    view->setCenter({100, 100});  // moving does not need a layout
    view->layoutIfNeeded();
    EXPECT_EQ(view->layouts, 3);
}

TEST_F(ViewTest, SizeToFitKeepsTheOrigin) {
    auto view = std::make_shared<CountingView>();
    view->setFrame(Rect(5, 6, 100, 100));
    view->sizeToFit();
    expectRectNear(view->frame(), Rect(5, 6, 42, 17));
}

// Hit testing -------------------------------------------------------------------------------

TEST_F(ViewTest, HitTestingSkipsHiddenTransparentAndNonInteractiveViews) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(View&);
        bool frontIsHit;
    };
    // The alpha cases pin the limit: 0.01 can still be hit, values below cannot. What the
    // background looks like has no influence.
    const Case cases[] = {
        {"plain", [](View&) {}, true},
        {"hidden", [](View& v) { v.setHidden(true); }, false},
        {"alpha below 0.01", [](View& v) { v.setAlpha(0.005); }, false},
        {"alpha of 0.01", [](View& v) { v.setAlpha(0.01); }, true},
        {"no user interaction", [](View& v) { v.setUserInteractionEnabled(false); }, false},
        {"clear background", [](View& v) { v.setBackgroundColor(gfx::Color::clear()); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = makeView(Rect(0, 0, 320, 480));
        auto back = makeView(Rect(0, 0, 200, 200));
        auto front = makeView(Rect(50, 50, 100, 100));
        auto inner = makeView(Rect(0, 0, 50, 50));
        // Added before front, so front lies above it and back gets the hit just when front is
        // passed over.
        root->addSubview(back);
        root->addSubview(front);
        front->addSubview(inner);
        // Applied to front alone; the second check shows that inner is skipped along with it.
        c.change(*front);
        // A hit inside the front view but outside its subview, and one in the subview.
        EXPECT_EQ(root->hitTest({120, 120}, nullptr), c.frontIsHit ? front : back);
        EXPECT_EQ(root->hitTest({60, 60}, nullptr), c.frontIsHit ? inner : back);
    }
}

TEST_F(ViewTest, HitTestingNeedsThePointInsideEveryAncestorAndFollowsTransforms) {
    auto root = makeView(Rect(0, 0, 320, 480));
    auto box = makeView(Rect(100, 100, 50, 50));
    auto sticking = makeView(Rect(40, 40, 40, 40));  // partly outside its superview
    root->addSubview(box);
    box->addSubview(sticking);
    // In root coordinates the box covers 100 to 150 and the sticking view 140 to 180, so 145 lies
    // in both.
    EXPECT_EQ(root->hitTest({145, 145}, nullptr), sticking);
    EXPECT_EQ(root->hitTest({160, 160}, nullptr), root);  // outside box, so not inside sticking
    // Beyond the root's width of 320, so not even the root is hit.
    EXPECT_EQ(root->hitTest({400, 10}, nullptr), nullptr);

    box->setTransform(AffineTransform::scaling(2, 2));  // box now covers 75...175
    EXPECT_EQ(root->hitTest({80, 80}, nullptr), box);
    // In box coordinates this is (170 - 75) / 2 = 47.5, within the box's 50 and past the 40 where
    // the sticking view starts.
    EXPECT_EQ(root->hitTest({170, 170}, nullptr), sticking);
}

// Responder chain -------------------------------------------------------------------------

TEST_F(ViewTest, ResponderChainRunsThroughTheControllerToTheWindowAndApplication) {
    auto controller = std::make_shared<ui::ViewController>();
    auto window = showInWindow(controller);
    auto leaf = makeView(Rect(0, 0, 10, 10));
    controller->view()->addSubview(leaf);
    EXPECT_EQ(leaf->nextResponder(), controller->view());
    // A controller's root view hands on to its controller, not straight to the superview, so the
    // controller gets its turn before the window.
    EXPECT_EQ(controller->view()->nextResponder(), controller);
    EXPECT_EQ(controller->nextResponder(), window);
    EXPECT_EQ(window->nextResponder(), ui::Application::sharedPointer());
    EXPECT_EQ(controller->view()->viewController(), controller);
}

// Accepts first responder status, which a plain view declines, and lets a test decide whether it
// will give that status up.
class Field : public View {
public:
    bool canBecomeFirstResponder() const override { return true; }
    bool canResignFirstResponder() const override { return mayResign; }
    bool mayResign = true;
};

TEST_F(ViewTest, OnlyOneFirstResponderAndAStubbornOneKeepsIt) {
    auto a = std::make_shared<Field>(), b = std::make_shared<Field>();
    auto plain = makeView({});
    EXPECT_FALSE(plain->becomeFirstResponder());
    EXPECT_TRUE(a->becomeFirstResponder());
    // Taking over makes a resign first, which it allows.
    EXPECT_TRUE(b->becomeFirstResponder());
    EXPECT_FALSE(a->isFirstResponder());
    EXPECT_TRUE(b->isFirstResponder());
    b->mayResign = false;
    // The current holder is asked before the change; its refusal makes the request fail and leaves
    // b in place.
    EXPECT_FALSE(a->becomeFirstResponder());
    EXPECT_EQ(ui::Responder::firstResponder(), b);

    auto parent = makeView({});
    parent->addSubview(b);
    // Finds the first responder among the subviews. Without force b's refusal stands, while with
    // force it is overruled, although mayResign is still false.
    EXPECT_FALSE(parent->endEditing(false));
    EXPECT_TRUE(parent->endEditing(true));
    EXPECT_EQ(ui::Responder::firstResponder(), nullptr);
}

}  // namespace
