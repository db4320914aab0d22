// A push button that shows keyboard focus as a ring of the accent colour. Styles such as Fusion
// draw focus on a default button exactly like the default frame itself, so a user moving with
// Tab could not see that Done had the focus.
#pragma once

#include <QPushButton>

namespace kelvane {

class FocusRingButton : public QPushButton {
public:
    explicit FocusRingButton(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kelvane
