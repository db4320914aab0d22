// One explanatory row of the welcome window: a symbol in the accent colour, a title and a
// detail that wraps. The row is one accessibility element that reads its title and detail.
#pragma once

#include "platform/platform_services.hpp"
#include "welcome/accessible_element.hpp"

#include <QString>
#include <QWidget>

namespace kelvane {

class PointRow : public AccessibleElement {
public:
    PointRow(PlatformServices& services, Symbol symbol, const QString& title, const QString& detail,
             QWidget* parent = nullptr);

    Symbol symbol() const { return symbol_; }

private:
    Symbol symbol_;
};

} // namespace kelvane
