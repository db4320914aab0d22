/*
 * Checks, without an engine or a desktop, the default settings and the value equality of settings
 * and events that the engine tests' expectations rest on. The scenarios' times follow from these
 * defaults: a display change at 10 restores at 12 (quietPeriod 2) and verifies at 16 (verifyDelay
 * 4).
 */
#include "kelvane/engine_event.hpp"
#include "kelvane/engine_settings.hpp"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(EngineSettings, DefaultsAndEquality) {
    // This object starts with the defaults too, so a field not assigned below is compared with its
    // own default and a changed value there goes unnoticed.
    EngineSettings byField;
    byField.autoRestore = true;
    byField.excludedBundleIDs = {};
    byField.saveInterval = 5.0;
    byField.quietPeriod = 2.0;
    byField.maxWait = 20.0;
    byField.verifyDelay = 4.0;
    byField.manualHold = 600.0;
    EXPECT_EQ(EngineSettings{}, byField);

    EngineSettings oneMore = byField;
    oneMore.excludedBundleIDs.insert("com.example.chat");
    EXPECT_NE(EngineSettings{}, oneMore);

    EngineSettings a;
    a.excludedBundleIDs = {"x", "y", "z"};
    EngineSettings b;
    b.excludedBundleIDs = {"z", "x", "y"};
    EXPECT_EQ(a, b) << "the excluded set compares regardless of order";

    EngineSettings shorter;
    shorter.verifyDelay = 3.0;
    EXPECT_NE(EngineSettings{}, shorter);
    EngineSettings off;
    off.autoRestore = false;
    EXPECT_NE(EngineSettings{}, off);
}

TEST(EngineEvent, EqualOnlyForTheSameCaseAndPayload) {
    EXPECT_EQ(EngineEvent::saved(3), EngineEvent::saved(3));
    EXPECT_NE(EngineEvent::saved(3), EngineEvent::saved(4));
    EXPECT_EQ(EngineEvent::restored(0, true), EngineEvent::restored(0, true));
    EXPECT_NE(EngineEvent::restored(0, true), EngineEvent::restored(0, false));
    EXPECT_NE(EngineEvent::restored(1, true), EngineEvent::restored(2, true));
    EXPECT_NE(EngineEvent::noLayout(), EngineEvent::busy());
    EXPECT_EQ(EngineEvent::busy(), EngineEvent::busy());
    // Same number, different case: comparing payloads alone would wrongly call these equal.
    EXPECT_NE(EngineEvent::saved(3), EngineEvent::restored(3, true));

    const EngineEvent restored = EngineEvent::restored(2, false);
    // Must be an ASSERT, since the next lines dereference the pointer.
    ASSERT_NE(restored.asRestored(), nullptr);
    EXPECT_EQ(restored.asRestored()->moved, 2);
    EXPECT_FALSE(restored.asRestored()->automatic);
    EXPECT_EQ(restored.asSaved(), nullptr);
    EXPECT_FALSE(restored.isBusy());
    EXPECT_TRUE(EngineEvent::noLayout().isNoLayout());
}

} // namespace
} // namespace kelvane
