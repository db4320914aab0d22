/*
 * Gives one widget class its own accessible interface through a factory that Qt consults by class
 * name. That interface denies having children, so the labels inside are not reached through it.
 */
#include "welcome/accessible_element.hpp"

#include <QAccessible>
#include <QAccessibleWidget>

#include <mutex>

namespace kelvane {

namespace {

class CombinedInterface : public QAccessibleWidget {
public:
    explicit CombinedInterface(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::StaticText) {}

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
};

QAccessibleInterface* combinedFactory(const QString& className, QObject* object) {
    // PointRow declares no Q_OBJECT, so its meta-object is still AccessibleElement's and it
    // matches here too.
    if (className == QLatin1String(AccessibleElement::staticMetaObject.className()) &&
        object != nullptr && object->isWidgetType()) {
        return new CombinedInterface(static_cast<QWidget*>(object));
    }
    // Null declines the object, and Qt carries on looking for another interface.
    return nullptr;
}

} // namespace

AccessibleElement::AccessibleElement(QWidget* parent) : QWidget(parent) {
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(combinedFactory); });
}

} // namespace kelvane
