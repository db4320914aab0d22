// A widget that assistive technology reads as one element: its accessible name (and
// description), with the images and labels inside it not reported on their own. Used where an
// icon and its text, or a title and its detail, say one thing.
#pragma once

#include <QWidget>

namespace kelvane {

class AccessibleElement : public QWidget {
    Q_OBJECT
public:
    explicit AccessibleElement(QWidget* parent = nullptr);
};

} // namespace kelvane
