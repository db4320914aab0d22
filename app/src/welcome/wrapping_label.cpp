/*
 * Keeps a plain-text label at a fixed size, the given width by the height its wrapped text needs,
 * measuring again after setWrappedText and on font or style changes.
 */
#include "welcome/wrapping_label.hpp"

#include <QEvent>

#include <algorithm>

namespace kelvane {

WrappingLabel::WrappingLabel(const QString& text, int width, QWidget* parent)
    : QLabel(text, parent), width_(width) {
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    fit();
}

void WrappingLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        fit();
    }
}

void WrappingLabel::setWrappedText(const QString& text) {
    // An unchanged text keeps its size, so nothing is measured again.
    if (text != this->text()) {
        setText(text);
        fit();
    }
}

void WrappingLabel::fit() {
    // An empty label has no height of its own (-1).
    setFixedSize(width_, std::max(0, heightForWidth(width_)));
}

} // namespace kelvane
