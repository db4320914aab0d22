/*
 * Checks how the boot session text is read from the kernel and cleaned. The reader asks for the
 * value's size, reads that many bytes, cuts them at the first NUL and repairs ill-formed UTF-8. A
 * failure at any of the tested steps gives the text "unknown" instead of an error. The tests steer
 * the simulated kernel's results and compare the returned text or the logged calls.
 */
#include "mac_test_support.hpp"

namespace kelvane {
namespace {

using testing::ElementsAre;

const std::string session = "5D2F8A31-6C4B-4E07-9A1E-3B7C9D0E2F46";

class BootSession : public MacDesktopTest {};

TEST_F(BootSession, ReadsTheKernelValueInTwoCalls) {
    desktop->setBootSession(session);
    // The value must be readable without the Accessibility permission.
    desktop->trusted = false;

    EXPECT_EQ(system().bootSession(), session);
    EXPECT_EQ(system().bootSession(), session);
    // Nothing is kept between calls, so two requests make four kernel calls. The 37 is the 36
    // characters of the session text plus its NUL.
    EXPECT_THAT(desktop->callsTo("sysctlByName"),
                ElementsAre("sysctlByName(kern.bootsessionuuid, null)",
                            "sysctlByName(kern.bootsessionuuid, 37)",
                            "sysctlByName(kern.bootsessionuuid, null)",
                            "sysctlByName(kern.bootsessionuuid, 37)"));
}

TEST_F(BootSession, IsUnknownWhenTheValueCannotBeRead) {
    struct Case {
        const char* name;
        int sizeQuery;
        std::optional<std::size_t> reportedSize;
        int read;
        bool present;
    };
    const Case cases[] = {
        {"size query fails", -1, std::nullopt, 0, true},
        {"size 0", 0, 0, 0, true},
        {"read fails", 0, std::nullopt, -1, true},
        {"reported size too small for the value", 0, 4, 0, true},
        {"no such value", 0, std::nullopt, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new desktop for each case keeps one case's forced results, or the cleared kernel
        // values, from reaching the next.
        desktop = std::make_shared<SimulatedMacDesktop>();
        desktop->kernelSizeQueryResult = c.sizeQuery;
        desktop->kernelReportedSize = c.reportedSize;
        desktop->kernelReadResult = c.read;
        if (!c.present) {
            desktop->kernelValues.clear();
        }
        AXWindowSystem system(desktop);

        EXPECT_EQ(system.bootSession(), "unknown");
    }
}

TEST_F(BootSession, KeepsTheBytesBeforeTheFirstNulAndReplacesInvalidUTF8) {
    struct Case {
        const char* name;
        std::string bytes; // the kernel value, as stored
        std::string text;
    };
    const std::string fffd = "\xEF\xBF\xBD";
    // The lengths 8 and 3 are given because a string built from a bare literal would stop at its
    // first NUL and lose the bytes under test.
    const Case cases[] = {
        {"bytes after the NUL", std::string("abc\0def\0", 8), "abc"},
        {"no NUL at all", "abc", "abc"},
        {"valid multi-byte text", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        // The core's cleaner, whose own table holds the other ill-formed cases.
        {"truncated sequence then ASCII", "a\xE2\x82z", "a" + fffd + "z"},
        {"invalid bytes after the NUL are cut, not replaced", std::string("a\0\xFF", 3), "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop->kernelValues["kern.bootsessionuuid"] = c.bytes;

        EXPECT_EQ(system().bootSession(), c.text);
    }
}

TEST_F(BootSession, StopsAtTheFirstNulOfALargerBuffer) {
    desktop->setBootSession(session);
    // The reported 64 bytes exceed the 37 needed, so the length must come from the NUL and not
    // from the reported size.
    desktop->kernelReportedSize = 64;

    EXPECT_EQ(system().bootSession(), session);
}

} // namespace
} // namespace kelvane
