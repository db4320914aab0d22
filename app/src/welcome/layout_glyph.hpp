// The welcome window's small drawing of two displays and three windows. Its geometry is a pure
// function of the canvas size, so the numbers can be checked without painting.
#pragma once

#include <QRectF>
#include <QWidget>

#include <array>

namespace kelvane {

struct GlyphShape {
    enum class Paint { strokedSecondary, filledAccent };

    QRectF rect;
    double cornerRadius = 0;
    Paint paint = Paint::strokedSecondary;
};

inline constexpr double glyphLineWidth = 1.5;
inline constexpr double glyphFillOpacity = 0.75;

// In drawing order: display 1, display 2, windows A, B and C. Origin top left, y downwards.
std::array<GlyphShape, 5> layoutGlyphShapes(double width, double height);

class LayoutGlyph : public QWidget {
public:
    static constexpr int width = 64;
    static constexpr int height = 48;

    explicit LayoutGlyph(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kelvane
