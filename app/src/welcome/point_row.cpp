/*
 * Lays out a fixed-width symbol column beside a stacked title and detail, then puts both texts on
 * the row itself for assistive technology. The symbol is rendered once, in the accent colour the
 * palette has at construction.
 */
#include "welcome/point_row.hpp"

#include "welcome/welcome_style.hpp"
#include "welcome/welcome_view.hpp"
#include "welcome/wrapping_label.hpp"

#include <algorithm>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kelvane {

namespace {

constexpr int symbolColumnWidth = 22;

} // namespace

PointRow::PointRow(PlatformServices& services, Symbol symbol, const QString& title,
                   const QString& detail, QWidget* parent)
    : AccessibleElement(parent), symbol_(symbol) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);

    // The symbol sits on the title's first line, as tall as the body font's capitals allow.
    const QFontMetrics body(welcome_style::body());
    // A body height of 17 gives a 19 pixel symbol; from 20 upwards the column width caps it at 22.
    const int pixels = std::min(symbolColumnWidth, body.height() + 2);
    auto* image = new QLabel;
    image->setPixmap(services.symbolPixmap(symbol, pixels, welcome_style::accent(palette())));
    image->setFixedWidth(symbolColumnWidth);
    image->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    row->addWidget(image, 0, Qt::AlignTop);

    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    auto* titleLabel = new QLabel(title);
    titleLabel->setFont(welcome_style::headline());
    // What remains beside the symbol: 484 - 22 - 12 = 450. The 12 must match the row spacing set
    // above.
    auto* detailLabel =
        new WrappingLabel(detail, WelcomeView::contentWidth - symbolColumnWidth - 12);
    welcome_style::makeSecondary(detailLabel);
    lines->addWidget(titleLabel);
    lines->addWidget(detailLabel);
    row->addLayout(lines, 1);

    // AccessibleElement reports no children, so the labels' own texts are not read and have to be
    // repeated here.
    setAccessibleName(title);
    setAccessibleDescription(detail);
}

} // namespace kelvane
