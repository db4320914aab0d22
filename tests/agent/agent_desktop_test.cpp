// What Kelvane reads from an agent's state: display uuids, the windows it saves and restores,
// the owner map and when a move maximises.
#include "agent_desktop.hpp"

#include "kelvane/display_uuid.hpp"

#include <gtest/gtest.h>

namespace kelvane::agent {
namespace {

// The macro must expand to a string literal, since it is joined with "/drm" at compile time.
const std::filesystem::path drmFixture = KELVANE_AGENT_FIXTURES "/drm";

// An output with nothing but a name to identify it. The maximise area equals the geometry, as if
// no panel took any room.
AgentOutput output(std::string name, Rect geometry) {
    AgentOutput o;
    o.name = std::move(name);
    o.geometry = geometry;
    o.maximizeArea = geometry;
    return o;
}

// A 128-byte EDID block with just the header, vendor, product and serial filled in; the rest,
// checksum included, stays zero.
std::vector<std::uint8_t> edid(const char vendor[3], std::uint16_t product, std::uint32_t serial) {
    std::vector<std::uint8_t> bytes(128, 0);
    const std::uint8_t header[] = {0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00};
    std::copy(std::begin(header), std::end(header), bytes.begin());
    // Three letters of five bits each, with A as 1: "BOE" is 2, 15, 5, so 2048 + 480 + 5 = 0x09E5.
    const unsigned packed =
        unsigned(vendor[0] - 64) << 10 | unsigned(vendor[1] - 64) << 5 | unsigned(vendor[2] - 64);
    // The vendor goes high byte first (09 E5), but product and serial go low byte first: 0x0BCA is
    // stored as CA 0B.
    bytes[8] = static_cast<std::uint8_t>(packed >> 8);
    bytes[9] = static_cast<std::uint8_t>(packed);
    bytes[10] = static_cast<std::uint8_t>(product);
    bytes[11] = static_cast<std::uint8_t>(product >> 8);
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[12 + i] = static_cast<std::uint8_t>(serial >> (8 * i));
    }
    return bytes;
}

// The rows run from the strongest identity to the weakest: the EDID the agent sent, the one sysfs
// holds for the connector, the manufacturer, model and serial texts, and last the bare name. A
// name that is a path must not lead the reader to card0's EDID, so it ends at the name too.
TEST(AgentDesktopTest, DisplayUUIDsComeFromTheBestIdentityThereIs) {
    const EDIDReader sysfs = sysfsEDIDReader(drmFixture);
    AgentOutput given = output("eDP-1", Rect(0, 0, 1920, 1200));
    given.edid = edid("BOE", 0x0BCA, 7);
    AgentOutput strings = output("HDMI-A-1", Rect(0, 0, 1, 1)); // its sysfs EDID is empty
    strings.manufacturer = "Acme";
    strings.model = "View 27";
    strings.serial = "X1";
    const struct {
        const char* what;
        AgentOutput output;
        std::string uuid;
    } cases[] = {
        {"EDID from the agent", given, edidDisplayUUID({"BOE", 0x0BCA, 7})},
        {"EDID of the connector", output("DP-1", Rect(0, 0, 1, 1)),
         edidDisplayUUID({"DEL", 0xA0C4, 0x4C4B3241})},
        {"connector on a second card", output("DP-2", Rect(0, 0, 1, 1)),
         edidDisplayUUID({"GSM", 0x5B7F, 0x0001E240})},
        {"strings", strings, nameBasedUUID("output:Acme:View 27:X1")},
        {"name only", output("Virtual-1", Rect(0, 0, 1, 1)), monitorNameUUID("Virtual-1")},
        {"a path as a name", output("../card0-DP-1", Rect(0, 0, 1, 1)),
         monitorNameUUID("../card0-DP-1")},
    };
    // Each output is passed alone, so no twin brings the connector into the expected uuid.
    for (const auto& c : cases) {
        const auto displays = agentDisplays({c.output}, sysfs);
        ASSERT_EQ(displays.size(), 1u) << c.what;
        EXPECT_EQ(displays[0].uuid, c.uuid) << c.what;
        EXPECT_EQ(displays[0].frame, c.output.geometry) << c.what;
    }
}

TEST(AgentDesktopTest, TheSameMonitorGetsTheSameUUIDAsUnderX11) {
    // X11 reads the same EDID from RandR; both end in the core's EDID uuid.
    AgentOutput o = output("DP-3", Rect(0, 0, 2560, 1440));
    o.edid = edid("DEL", 0xA0B1, 0x12345678);
    // The uuid is written out, not computed with edidDisplayUUID: a change in how the core derives
    // it would alter both sides of such a comparison and go unnoticed.
    EXPECT_EQ(agentDisplays({o}, {})[0].uuid, "D3EFCA58-4BBB-5886-8E91-B96F86249160");
}

// Vendor, product and serial are equal here, so the EDID alone would give both outputs one uuid.
// The connector name then becomes part of the uuid, for the first twin as well as the second.
TEST(AgentDesktopTest, TwinMonitorsAreToldApartByConnector) {
    AgentOutput left = output("DP-1", Rect(0, 0, 1920, 1080));
    AgentOutput right = output("DP-2", Rect(1920, 0, 1920, 1080));
    left.edid = right.edid = edid("DEL", 1, 0);
    const auto displays = agentDisplays({left, right}, {});
    ASSERT_EQ(displays.size(), 2u);
    EXPECT_EQ(displays[0].uuid, edidDisplayUUID({"DEL", 1, 0}, "DP-1"));
    EXPECT_EQ(displays[1].uuid, edidDisplayUUID({"DEL", 1, 0}, "DP-2"));
}

// A folder that cannot be found counts as having no EDID; it must not make the whole listing fail.
TEST(AgentDesktopTest, AMissingDRMFolderFallsBackToTheName) {
    const auto displays =
        agentDisplays({output("DP-1", Rect(0, 0, 1, 1))}, sysfsEDIDReader("/nonexistent/drm"));
    EXPECT_EQ(displays[0].uuid, monitorNameUUID("DP-1"));
}

// A window that gets listed as it stands, provided its class is not empty and its pid is not
// Kelvane's. The tests then change single fields; the caption is made from the id so that a title
// can be traced to its window.
AgentWindow window(std::string id, std::string resourceClass, ProcessID pid) {
    AgentWindow w;
    w.id = std::move(id);
    w.resourceClass = std::move(resourceClass);
    w.pid = pid;
    w.caption = "caption of " + w.id;
    w.frame = Rect(10, 20, 300, 200);
    return w;
}

// A row begins as an ordinary window and is altered through cases.back() right after it is added,
// so those lines must stay directly below their push_back.
TEST(AgentDesktopTest, OnlyOrdinaryVisibleWindowsOfOtherProcessesAreListed) {
    const ProcessID own = 99;
    AgentState state;
    struct Case {
        const char* what;
        AgentWindow w;
        bool listed;
    };
    std::vector<Case> cases;
    cases.push_back({"ordinary", window("a", "org.example.a", 1), true});
    cases.push_back({"not normal", window("b", "x", 1), false});
    cases.back().w.normal = false;
    cases.push_back({"minimised", window("c", "x", 1), false});
    cases.back().w.minimized = true;
    cases.push_back({"full screen", window("d", "x", 1), false});
    cases.back().w.fullScreen = true;
    cases.push_back({"off the task bar", window("e", "x", 1), false});
    cases.back().w.skipTaskbar = true;
    cases.push_back({"other desktop", window("f", "x", 1), false});
    cases.back().w.onCurrentDesktop = false;
    cases.push_back({"no application id", window("g", "", 1), false});
    cases.push_back({"Kelvane's own", window("h", "x", own), false});
    cases.push_back({"empty", window("i", "x", 1), false});
    // The width stays 300: one side of zero is enough to make a window empty.
    cases.back().w.frame.size.height = 0;
    cases.push_back({"desktop file first", window("j", "resource", 2), true});
    // When both are set, the desktop file name becomes the bundle id and the class "resource" is
    // passed over.
    cases.back().w.desktopFileName = "org.example.j";
    cases.push_back({"no process", window("k", "org.example.k", 1), true});
    cases.back().w.pid.reset();
    cases.push_back({"maximised", window("l", "org.example.l", 3), true});
    cases.back().w.maximized = Maximized::both;
    for (const Case& c : cases) {
        state.windows.push_back(c.w);
    }
    const ListedWindows listed = listedWindows(state, own);
    // Collected in the order of the rows, so the comparison also checks that listing keeps the
    // agent's order.
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        if (c.listed) {
            expected.push_back(c.w.id);
        }
    }
    EXPECT_EQ(listed.agentIDs, expected);
    ASSERT_EQ(listed.windows.size(), expected.size());
    for (std::size_t i = 0; i < listed.windows.size(); ++i) {
        // Ids count the listed windows from 1, not the places in the agent's state: "j" is the
        // tenth window there but gets id 2.
        EXPECT_EQ(listed.windows[i].id, static_cast<std::int64_t>(i) + 1);
        EXPECT_EQ(listed.windows[i].windowNumber, windowNumberOf(expected[i]));
    }
    // The four listed windows are a, j, k and l, at indices 0 to 3; a new listed row placed before
    // them shifts these checks.
    EXPECT_EQ(listed.windows[0].bundleID, "org.example.a");
    EXPECT_EQ(listed.windows[0].title, "caption of a");
    EXPECT_EQ(listed.windows[0].frame, Rect(10, 20, 300, 200));
    EXPECT_EQ(listed.windows[1].bundleID, "org.example.j");
    EXPECT_LT(listed.windows[2].pid, 0) << "a process of its own that no real one has";
    EXPECT_EQ(listed.windows[3].maximized, Maximized::both);
    EXPECT_FALSE(listed.windows[0].maximized);
}

// The owner map, unlike the listing, leaves out neither minimised windows nor those on other
// desktops. A window without a pid gets a negative number in its place, which must be the same in
// the map and in the listing.
TEST(AgentDesktopTest, OwnersCoverEveryWindowWithoutAProcessByAStandIn) {
    AgentState state;
    state.windows = {window("a", "x", 5), window("b", "x", 6), window("c", "x", 7),
                     window("d", "x", 7)};
    state.windows[1].minimized = true;
    state.windows[1].onCurrentDesktop = false;
    state.windows[2].pid.reset();
    state.windows[3].pid.reset();
    state.windows[3].minimized = true;
    const OwnerMap owners = agentOwners(state);
    EXPECT_EQ(owners.size(), 4u);
    EXPECT_TRUE(ownedBy(owners, windowNumberOf("a"), 5));
    EXPECT_TRUE(ownedBy(owners, windowNumberOf("b"), 6));
    // Minimised, a window without a process keeps the owner it was listed and saved with.
    const ProcessID c = listedWindows(state, 99).windows[1].pid;
    // The listing holds only a and c, because b and d are minimised, so its index 1 is c.
    EXPECT_TRUE(ownedBy(owners, windowNumberOf("c"), c));
    EXPECT_LT(c, 0);
    EXPECT_LT(owners.at(windowNumberOf("d")), 0);
    EXPECT_NE(owners.at(windowNumberOf("d")), c) << "each window stands for a process of its own";
}

// The number depends on the id text alone, so it can be worked out again at any time without a
// table. The two ids that must differ do so in their last digit only.
TEST(AgentDesktopTest, WindowNumbersFollowTheCompositorsIDs) {
    EXPECT_EQ(windowNumberOf("{e6c71241-056f-463c-a80e-6d499231b20f}"),
              windowNumberOf("{e6c71241-056f-463c-a80e-6d499231b20f}"));
    EXPECT_NE(windowNumberOf("{e6c71241-056f-463c-a80e-6d499231b20f}"),
              windowNumberOf("{e6c71241-056f-463c-a80e-6d499231b20e}"));
}

} // namespace
} // namespace kelvane::agent

#include "kelvane/agent/agent_session.hpp"

namespace kelvane {
namespace {

// The desktop is a colon-separated list in which KDE must be a whole entry: "ubuntu:KDE" is
// served, while "KDEX" and "xKDE:GNOME" merely contain the letters. The session type is compared
// with its case, so "Wayland" is refused.
TEST(AgentSessionTest, TheAgentServesWaylandSessionsOfKDEOnly) {
    const struct {
        const char* type;
        const char* desktop;
        bool served;
    } cases[] = {
        {"wayland", "KDE", true},         {"wayland", "ubuntu:KDE", true},
        {"wayland", "KDE:plasma", true},  {"x11", "KDE", false},
        {"wayland", "GNOME", false},      {"wayland", "KDEX", false},
        {"wayland", "", false},           {"", "KDE", false},
        {"wayland", "xKDE:GNOME", false}, {"Wayland", "KDE", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(agentServesSession(c.type, c.desktop), c.served) << c.type << " " << c.desktop;
    }
}

} // namespace
} // namespace kelvane
