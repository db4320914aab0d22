/*
 * Checks what AppSettings stores and how it reads it back, including missing and malformed values.
 * Most tests write through one object and read through a second QSettings opened on the same file
 * name, standing in for the next launch. TestSettings provides the file and has to outlive both.
 */
#include "app_test_support.hpp"
#include "model/app_settings.hpp"

#include <gmock/gmock.h>

namespace kelvane {
namespace {

using test::TestSettings;

TEST(AppSettings, FirstLaunchReadsTheDefaults) {
    TestSettings file;
    AppSettings settings(file.store);
    EXPECT_TRUE(settings.autoRestore());
    EXPECT_TRUE(settings.excludedBundleIDs().empty());
    EXPECT_FALSE(settings.onboarded());
}

TEST(AppSettings, ExcludedIdentifiersAreWrittenSortedAndReadBackByTheNextLaunch) {
    TestSettings file;
    AppSettings settings(file.store);
    settings.setExcludedBundleIDs(
        {QStringLiteral("org.b"), QStringLiteral("Org.c"), QStringLiteral("com.a")});
    // Byte order: capitals first.
    EXPECT_EQ(
        file.reread().value(QStringLiteral("excludedBundleIDs")).toStringList(),
        (QStringList{QStringLiteral("Org.c"), QStringLiteral("com.a"), QStringLiteral("org.b")}));
    AppSettings next(std::make_shared<QSettings>(file.store->fileName(), QSettings::IniFormat));
    EXPECT_EQ(next.excludedBundleIDs().size(), 3u);
}

TEST(AppSettings, AnEmptyExclusionListStaysPresent) {
    TestSettings file;
    AppSettings settings(file.store);
    settings.setExcludedBundleIDs({QStringLiteral("com.a")});
    // Clearing the list must store an empty value, not remove the key, and that value must read
    // back as an empty set.
    settings.setExcludedBundleIDs({});
    QSettings next = file.reread();
    EXPECT_TRUE(next.contains(QStringLiteral("excludedBundleIDs")));
    AppSettings nextSettings(
        std::make_shared<QSettings>(file.store->fileName(), QSettings::IniFormat));
    EXPECT_TRUE(nextSettings.excludedBundleIDs().empty());
}

TEST(AppSettings, ValuesOfTheWrongKindReadAsTheDefaults) {
    TestSettings file;
    // None of these may be converted loosely. Qt's own conversions would turn 7 into true and the
    // numbers into the strings "1" and "2", so the last two checks would fail.
    file.store->setValue(QStringLiteral("autoRestore"), QStringLiteral("perhaps"));
    file.store->setValue(QStringLiteral("excludedBundleIDs"), QVariantList{1, 2});
    file.store->setValue(QStringLiteral("onboarded"), 7);
    AppSettings settings(file.store);
    EXPECT_TRUE(settings.autoRestore());
    EXPECT_TRUE(settings.excludedBundleIDs().empty());
    EXPECT_FALSE(settings.onboarded());
}

TEST(AppSettings, BooleansSurviveTheFileRoundTrip) {
    TestSettings file;
    AppSettings settings(file.store);
    // Both values are the opposite of their defaults, so falling back to the defaults cannot pass
    // for a successful read.
    settings.setAutoRestore(false);
    settings.setOnboarded(true);
    AppSettings next(std::make_shared<QSettings>(file.store->fileName(), QSettings::IniFormat));
    EXPECT_FALSE(next.autoRestore());
    EXPECT_TRUE(next.onboarded());
}

} // namespace
} // namespace kelvane
