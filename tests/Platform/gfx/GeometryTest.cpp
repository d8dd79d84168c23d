/*
 * Checks rectangle arithmetic and affine transforms against values worked out by hand. Rectangle
 * results are compared exactly, while transformed points and a rotated rectangle are compared
 * within 1e-9, since sines, cosines and inverses leave small rounding errors. The tests share no
 * state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "gfx/AffineTransform.h"
#include "gfx/Rect.h"

using gfx::AffineTransform;
using gfx::EdgeInsets;
using gfx::Point;
using gfx::Rect;
using gfx::Size;

namespace {

void expectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

}  // namespace

TEST(Rect, EdgesAndCentreOfStandardAndNegativeSizes) {
    struct Case {
        Rect rect;
        double minX, midX, maxX, minY, midY, maxY;
    };
    // A negative size runs backwards from the origin. In the second case x goes from 10 to 10 - 30
    // = -20, so minX is -20, maxX is 10 and midX is -5.
    const Case cases[] = {
        {{10, 20, 30, 40}, 10, 25, 40, 20, 40, 60},
        {{10, 20, -30, -40}, -20, -5, 10, -20, 0, 20},
        {{0, 0, 0, 0}, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.rect.minX(), c.minX);
        EXPECT_EQ(c.rect.midX(), c.midX);
        EXPECT_EQ(c.rect.maxX(), c.maxX);
        EXPECT_EQ(c.rect.minY(), c.minY);
        EXPECT_EQ(c.rect.midY(), c.midY);
        EXPECT_EQ(c.rect.maxY(), c.maxY);
    }
}

TEST(Rect, InsetOffsetAndIntegral) {
    Rect r(10, 10, 20, 10);
    EXPECT_EQ(r.insetBy(2, 3), Rect(12, 13, 16, 4));
    EXPECT_EQ(r.insetBy(-5, -5), Rect(5, 5, 30, 20));
    // The width would become 20 - 2 * 11 = -2. That must give the null rect, not be read as a
    // negative width and standardized to 2.
    EXPECT_TRUE(r.insetBy(11, 0).isNull()) << "an inset past the middle gives the null rect";
    // The insets run top, left, bottom, right: x is 10 + 2, y is 10 + 1, the width 20 - 2 - 4 = 14
    // and the height 10 - 1 - 3 = 6.
    EXPECT_EQ(r.insetBy(EdgeInsets(1, 2, 3, 4)), Rect(12, 11, 14, 6));
    EXPECT_EQ(r.offsetBy(-10, 5), Rect(0, 15, 20, 10));
    EXPECT_EQ(Rect(10, 20, -5, 5).offsetBy(1, 1), Rect(6, 21, 5, 5)) << "offset standardizes";
    // Rounds the edges outwards, not the size: x covers 0.5 to 10.7 and becomes 0 to 11, y covers
    // 1.2 to 4.5 and becomes 1 to 5.
    EXPECT_EQ(Rect(0.5, 1.2, 10.2, 3.3).integral(), Rect(0, 1, 11, 4));
    EXPECT_EQ(Rect(-0.5, -1.5, 1, 1).integral(), Rect(-1, -2, 2, 2));
}

TEST(Rect, UnionAndIntersectionWithNullAndDisjointRects) {
    Rect a(0, 0, 10, 10), b(5, 5, 10, 10), far(20, 20, 5, 5);
    EXPECT_EQ(a.unionWith(b), Rect(0, 0, 15, 15));
    EXPECT_EQ(a.intersection(b), Rect(5, 5, 5, 5));
    EXPECT_TRUE(a.intersection(far).isNull());
    EXPECT_FALSE(a.intersects(far));
    EXPECT_TRUE(a.intersects(b));
    EXPECT_EQ(Rect::null().unionWith(b), b);
    EXPECT_EQ(a.unionWith(Rect::null()), a);
    EXPECT_TRUE(Rect::null().intersection(a).isNull());
    // Touching edges intersect in an empty, non-null rect.
    Rect touching = a.intersection(Rect(10, 0, 5, 10));
    EXPECT_FALSE(touching.isNull());
    EXPECT_TRUE(touching.isEmpty());
    // Asks for shared area, so it is false here although the intersection above is not null.
    EXPECT_FALSE(a.intersects(Rect(10, 0, 5, 10)));
}

TEST(Rect, ContainmentIsHalfOpenAndEmptinessCoversNull) {
    Rect r(0, 0, 10, 10);
    struct Case {
        Point point;
        bool inside;
    };
    const Case cases[] = {{{0, 0}, true}, {{9.99, 9.99}, true}, {{10, 5}, false}, {{5, 10}, false}, {{-0.01, 5}, false}};
    for (const auto& c : cases) EXPECT_EQ(r.contains(c.point), c.inside) << c.point.x << "," << c.point.y;
    EXPECT_TRUE(r.contains(Rect(0, 0, 10, 10)));
    EXPECT_FALSE(r.contains(Rect(5, 5, 6, 1)));
    // The right edge is excluded, so a rect of zero width holds no point, not even its own origin.
    EXPECT_FALSE(Rect(0, 0, 0, 10).contains(Point{0, 0}));
    EXPECT_TRUE(Rect(0, 0, 0, 10).isEmpty());
    EXPECT_FALSE(Rect(0, 0, 0, 10).isNull());
    EXPECT_TRUE(Rect::null().isEmpty());
    EXPECT_FALSE(Rect(1, 1, 1, 1).isEmpty());
}

TEST(AffineTransform, AppliesToPointsSizesAndRects) {
    const double half = std::numbers::pi / 2;
    struct Case {
        const char* name;
        AffineTransform transform;
        Point in, out;
    };
    // The chained calls run the new step before the existing one: translation(10, 0).scaledBy(2,
    // 2) takes x = 1 to 1 * 2 + 10 = 12, and scaling(2, 2).translatedBy(10, 0) takes it to (1 +
    // 10) * 2 = 22. Concatenating runs its argument afterwards, giving 1 * 2 + 1 = 3.
    const Case cases[] = {
        {"identity", AffineTransform::identity(), {3, 4}, {3, 4}},
        {"translation", AffineTransform::translation(10, -2), {3, 4}, {13, 2}},
        {"scaling", AffineTransform::scaling(2, 3), {3, 4}, {6, 12}},
        {"quarter turn is clockwise with y down", AffineTransform::rotation(half), {1, 0}, {0, 1}},
        {"scale then translate", AffineTransform::translation(10, 0).scaledBy(2, 2), {1, 1}, {12, 2}},
        {"translate then scale", AffineTransform::scaling(2, 2).translatedBy(10, 0), {1, 1}, {22, 2}},
        {"concatenating runs left first", AffineTransform::scaling(2, 2).concatenating(AffineTransform::translation(1, 0)),
         {1, 1}, {3, 2}},
        {"rotated about nothing", AffineTransform::identity().rotatedBy(std::numbers::pi), {2, 3}, {-2, -3}},
    };
    for (const auto& c : cases) {
        Point p = c.transform.apply(c.in);
        EXPECT_NEAR(p.x, c.out.x, 1e-9) << c.name;
        EXPECT_NEAR(p.y, c.out.y, 1e-9) << c.name;
    }
    Size s = AffineTransform::translation(50, 50).scaledBy(2, 0.5).apply(Size{10, 10});
    EXPECT_EQ(s, Size(20, 5)) << "sizes ignore translation";
    // The quarter turn takes (x, y) to (-y, x), so corner (10, 20) lands on (-20, 10). The result
    // is the box around the turned corners.
    expectNear(AffineTransform::rotation(half).apply(Rect(0, 0, 10, 20)), Rect(-20, 0, 20, 10));
}

TEST(AffineTransform, InversionUndoesAndSingularStaysPut) {
    AffineTransform t = AffineTransform::translation(5, 7).rotatedBy(0.3).scaledBy(2, 3);
    ASSERT_TRUE(t.isInvertible());
    Point p = t.inverted().apply(t.apply(Point{4, -9}));
    EXPECT_NEAR(p.x, 4, 1e-9);
    EXPECT_NEAR(p.y, -9, 1e-9);
    AffineTransform round = t.concatenating(t.inverted());
    EXPECT_NEAR(round.a, 1, 1e-9);
    EXPECT_NEAR(round.b, 0, 1e-9);
    EXPECT_NEAR(round.tx, 0, 1e-9);
    EXPECT_NEAR(round.ty, 0, 1e-9);

    // A zero x scale flattens the plane onto a line, so no inverse exists. The transform then
    // comes back unchanged, and callers who need a true inverse must ask isInvertible() first.
    AffineTransform singular = AffineTransform::scaling(0, 1);
    EXPECT_FALSE(singular.isInvertible());
    EXPECT_EQ(singular.inverted(), singular);
    EXPECT_TRUE(AffineTransform().isIdentity());
}
