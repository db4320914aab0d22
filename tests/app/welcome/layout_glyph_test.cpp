/*
 * Checks the geometry and the painting of the layout glyph. layoutGlyphShapes returns its
 * rectangles in a fixed order that the tests index into: the two outlined displays first, then the
 * filled windows inside them. The widget paints at 64 by 48, the same canvas whose exact numbers
 * the first test pins down.
 */
#include "welcome/layout_glyph.hpp"

#include <QImage>

#include <gmock/gmock.h>

namespace kelvane {
namespace {

TEST(LayoutGlyph, ShapesAtTheHeadersSize) {
    using Paint = GlyphShape::Paint;
    const auto shapes = layoutGlyphShapes(64, 48);
    struct Expected {
        double x, y, width, height, radius;
        Paint paint;
    };
    // The outlines follow the canvas (23.04 is 0.36 of 64), while the insets are fixed: the third
    // shape starts at 0 + 4 and is 23.04 - 8 = 15.04 wide.
    const Expected expected[] = {
        {0, 10.56, 23.04, 26.88, 4, Paint::strokedSecondary},
        {26.88, 0, 37.12, 41.28, 4, Paint::strokedSecondary},
        {4, 14.56, 15.04, 18.88, 2, Paint::filledAccent},
        {30.88, 4, 20.416, 33.28, 2, Paint::filledAccent},
        {54.296, 4, 5.704, 20.64, 2, Paint::filledAccent},
    };
    for (size_t i = 0; i < shapes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(shapes[i].rect.x(), expected[i].x, 1e-9);
        EXPECT_NEAR(shapes[i].rect.y(), expected[i].y, 1e-9);
        EXPECT_NEAR(shapes[i].rect.width(), expected[i].width, 1e-9);
        EXPECT_NEAR(shapes[i].rect.height(), expected[i].height, 1e-9);
        EXPECT_EQ(shapes[i].cornerRadius, expected[i].radius);
        EXPECT_EQ(shapes[i].paint, expected[i].paint);
    }
}

TEST(LayoutGlyph, ShapesScaleWithTheCanvasButKeepTheirInsets) {
    const auto shapes = layoutGlyphShapes(128, 96);
    EXPECT_DOUBLE_EQ(shapes[2].rect.x(), shapes[0].rect.x() + 4);
    EXPECT_DOUBLE_EQ(shapes[2].rect.width(), shapes[0].rect.width() - 8);
    EXPECT_DOUBLE_EQ(shapes[1].rect.right(), 128);
}

TEST(LayoutGlyph, PaintsInsideItsFrameOnATransparentGround) {
    LayoutGlyph glyph;
    EXPECT_EQ(glyph.size(), QSize(64, 48));
    QImage image(glyph.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    glyph.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // Window A is filled; the gap between the displays is left clear.
    EXPECT_GT(qAlpha(image.pixel(10, 24)), 100);
    // Column 25 lies between the first display's right edge at 23.04 and the second's left edge at
    // 26.88.
    EXPECT_EQ(qAlpha(image.pixel(25, 24)), 0);
    EXPECT_EQ(qAlpha(image.pixel(10, 2)), 0);
}

} // namespace
} // namespace kelvane
