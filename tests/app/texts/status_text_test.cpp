/*
 * Checks the exact English status line for engine events and the short clock time that goes into
 * it. The first test hands statusText a finished time string, so its results depend on neither
 * time zone nor time format. The second feeds time points to shortTime, which follows the default
 * QLocale. That default is shared by the whole process, so the test that switches it to German
 * must switch it back before later checks run.
 */
#include "app_test_support.hpp"
#include "texts/status_text.hpp"
#include "texts/texts.hpp"

#include <gmock/gmock.h>

#include <limits>

namespace kelvane {
namespace {

// The text holds UTF-8, such as the curly apostrophe in "Couldn’t", and must be read with
// fromUtf8.
struct StatusCase {
    EngineEvent event;
    const char* text;
};

TEST(StatusText, EveryEventHasItsLine) {
    const StatusCase cases[] = {
        {EngineEvent::saved(3), "Layout saved at 9:41 AM (windows: 3)"},
        {EngineEvent::saved(0), "Layout saved at 9:41 AM (windows: 0)"},
        {EngineEvent::saveFailed(SaveOutcome::diskFull),
         "Couldn’t save the layout: the disk is full."},
        {EngineEvent::saveFailed(SaveOutcome::readOnly),
         "Couldn’t save the layout: the disk is read-only."},
        {EngineEvent::saveFailed(SaveOutcome::noPermission),
         "Couldn’t save the layout: Kelvane isn’t allowed to write to its folder."},
        {EngineEvent::saveFailed(SaveOutcome::blocked),
         "Couldn’t save the layout: another file or folder is in the way in Kelvane’s folder."},
        {EngineEvent::saveFailed(SaveOutcome::failed), "Couldn’t save the layout."},
        {EngineEvent::restored(12, true), "Restored at 9:41 AM (windows moved: 12)"},
        {EngineEvent::restored(1, false), "Restored at 9:41 AM (windows moved: 1)"},
        {EngineEvent::restored(0, true), "Everything was already in place (9:41 AM)"},
        {EngineEvent::restored(0, false), "Everything was already in place (9:41 AM)"},
        {EngineEvent::restored(2, true, 2),
         "Restored at 9:41 AM (windows moved: 2); windows that stayed where they were: 2"},
        {EngineEvent::noLayout(), "Nothing saved for these displays yet. Arrange your windows "
                                  "and Kelvane will remember them."},
        {EngineEvent::busy(), "Displays are still settling. Try again in a moment."},
    };
    for (const StatusCase& c : cases) {
        EXPECT_EQ(statusText(c.event, QStringLiteral("9:41 AM")), QString::fromUtf8(c.text));
    }
}

TEST(StatusText, TimeIsTheLocalesShortTimeWithoutDate) {
    EXPECT_EQ(test::plainSpaces(shortTime(test::nineFortyOne())), QStringLiteral("9:41 AM"));
    // Five hours are 18000 seconds, which takes 9:41 to 14:41 and so proves the afternoon half of
    // the 12-hour form.
    EXPECT_EQ(test::plainSpaces(shortTime(test::nineFortyOne() + 3600 * 5)),
              QStringLiteral("2:41 PM"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(shortTime(test::nineFortyOne()), QStringLiteral("09:41"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Infinities, NaN and seconds far beyond any calendar have no right answer; the test asks only
    // that some text comes back.
    for (const double absurd : {1e300, -1e300, std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_FALSE(shortTime(TimePoint::fromSeconds(absurd)).isEmpty()) << absurd;
    }
}

} // namespace
} // namespace kelvane
