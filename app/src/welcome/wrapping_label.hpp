// A label that wraps its text into a known width and takes exactly the height the wrapped
// text needs: never truncated, and no spare height for a layout to spread around.
#pragma once

#include <QLabel>

namespace kelvane {

class WrappingLabel : public QLabel {
public:
    WrappingLabel(const QString& text, int width, QWidget* parent = nullptr);

    // Replaces the text and takes the height the new one needs.
    void setWrappedText(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    void fit();

    int width_;
};

} // namespace kelvane
