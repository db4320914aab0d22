/*
 * Checks how rectangles with negative sizes, fractional edges and boundary points behave.
 * Measuring, containment and integral rounding work on the normalised edges, while equality
 * compares origin and size as stored, so two rectangles that cover the same area can still differ.
 */
#include "kelvane/geometry.hpp"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(Rect, MeasuresNegativeSizesAsTheirNormalisedForm) {
    const Rect r(100, 50, -40, -20);
    EXPECT_EQ(width(r), 40);
    EXPECT_EQ(height(r), 20);
    EXPECT_EQ(minX(r), 60);
    EXPECT_EQ(minY(r), 30);
    EXPECT_EQ(maxX(r), 100);
    EXPECT_EQ(midX(r), 80);
    EXPECT_EQ(midY(r), 40);
}

TEST(Rect, ContainsItsLeftAndTopEdgesButNotItsRightAndBottomEdges) {
    struct Case {
        Rect rect;
        Point point;
        bool inside;
    };
    // Each axis is half-open: from 0 to 10, 0 is inside and 10 is not. A zero width therefore
    // contains nothing, as no x satisfies 0 <= x < 0.
    const Case cases[] = {
        {Rect(0, 0, 10, 10), {0, 0}, true},
        {Rect(0, 0, 10, 10), {9.999, 9.999}, true},
        {Rect(0, 0, 10, 10), {10, 5}, false},
        {Rect(0, 0, 10, 10), {5, 10}, false},
        {Rect(0, 0, 10, 10), {-0.001, 5}, false},
        {Rect(10, 10, -10, -10), {0, 0}, true},
        {Rect(0, 0, 0, 10), {0, 5}, false},
        {Rect(0, 0, 10, 0), {5, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(contains(c.rect, c.point), c.inside)
            << c.point.x << "," << c.point.y << " in " << c.rect.origin.x << "," << c.rect.origin.y
            << " " << c.rect.size.width << "x" << c.rect.size.height;
    }
}

TEST(Rect, IntegralRoundsMinimumEdgesDownAndMaximumEdgesUp) {
    EXPECT_EQ(integral(Rect(0.5, 0, 100, 100)), Rect(0, 0, 101, 100));
    EXPECT_EQ(integral(Rect(-0.5, -1.25, 1, 1)), Rect(-1, -2, 2, 2));
    EXPECT_EQ(integral(Rect(3, 4, 5, 6)), Rect(3, 4, 5, 6));
    // Normalised, x runs from 10.25 to 10.5; rounding outwards gives 10 to 11, so the width is 1.
    EXPECT_EQ(integral(Rect(10.5, 0, -0.25, 1)), Rect(10, 0, 1, 1));
}

TEST(Rect, EqualityIsExact) {
    EXPECT_EQ(Rect(1, 2, 3, 4), Rect(Point{1, 2}, Size{3, 4}));
    EXPECT_NE(Rect(1, 2, 3, 4), Rect(1, 2, 3, 4.0000001));
    EXPECT_NE(Rect(10, 10, -10, -10), Rect(0, 0, 10, 10)) << "equal edges, other stored values";
}

} // namespace
} // namespace kelvane
