#include "model/app_settings.hpp"

#include <QStringList>
#include <QVariant>

namespace kelvane {

namespace {

constexpr const char* autoRestoreKey = "autoRestore";
constexpr const char* excludedKey = "excludedBundleIDs";
constexpr const char* onboardedKey = "onboarded";

// Native stores keep booleans; an INI file gives back the text "true" or "false".
bool readBool(const QSettings& store, const char* key, bool fallback) {
    const QVariant value = store.value(QLatin1String(key));
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool();
    }
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (text == QLatin1String("true")) {
            return true;
        }
        if (text == QLatin1String("false")) {
            return false;
        }
    }
    return fallback;
}

} // namespace

AppSettings::AppSettings(std::shared_ptr<QSettings> store) : store_(std::move(store)) {}

bool AppSettings::autoRestore() const {
    return readBool(*store_, autoRestoreKey, true);
}

void AppSettings::setAutoRestore(bool on) {
    store_->setValue(QLatin1String(autoRestoreKey), on);
    store_->sync();
}

std::set<QString> AppSettings::excludedBundleIDs() const {
    const QVariant value = store_->value(QLatin1String(excludedKey));
    std::set<QString> ids;
    switch (value.typeId()) {
    case QMetaType::QStringList:
        for (const QString& id : value.toStringList()) {
            ids.insert(id);
        }
        break;
    case QMetaType::QVariantList:
        // A list holding anything but texts is not a list of identifiers.
        for (const QVariant& item : value.toList()) {
            if (item.typeId() != QMetaType::QString) {
                return {};
            }
            ids.insert(item.toString());
        }
        break;
    case QMetaType::QString:
        // An INI file cannot tell a one-element list from a single text.
        ids.insert(value.toString());
        break;
    default:
        break;
    }
    return ids;
}

void AppSettings::setExcludedBundleIDs(const std::set<QString>& ids) {
    // The set is ordered by plain comparison of UTF-16 code units, no locale, so this list is
    // sorted as it is written.
    const QStringList sorted(ids.begin(), ids.end());
    store_->setValue(QLatin1String(excludedKey), sorted);
    store_->sync();
}

bool AppSettings::onboarded() const {
    return readBool(*store_, onboardedKey, false);
}

void AppSettings::setOnboarded(bool on) {
    store_->setValue(QLatin1String(onboardedKey), on);
    store_->sync();
}

} // namespace kelvane
