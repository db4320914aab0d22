// The agent protocol: what a push must look like to be taken, and the commands sent back.
#include "agent_protocol.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace kelvane::agent {
namespace {

using nlohmann::json;

// A valid push that the tests copy and change in one place. The braces matter: the JSON library
// turns a list of pairs that start with a text into an object, so the extra pair around the single
// output and the single window is what makes each a list. The maximise area is 40 lower than the
// geometry so that mixing up the two shows.
json goodPush() {
    return {{"protocol", 1},
            {"agent", "kwin 5"},
            {"outputs",
             {{{"name", "DP-1"},
               {"geometry", {{"x", 0}, {"y", 0}, {"width", 1920}, {"height", 1080}}},
               {"maximizeArea", {{"x", 0}, {"y", 0}, {"width", 1920}, {"height", 1040}}},
               {"edid", "00ffffffffffff00"}}}},
            {"windows",
             {{{"id", "{a}"},
               {"caption", "Notes"},
               {"resourceClass", "org.example.notes"},
               {"pid", 4242},
               {"frame", {{"x", 10.5}, {"y", 20}, {"width", 300}, {"height", 200}}},
               {"minimized", false}}}},
            {"events", {"outputs", "someFutureEvent", "windowAdded"}}};
}

// Checks the values that were sent as well as the defaults for fields that were not.
TEST(AgentProtocolTest, AWellFormedPushIsTakenWhole) {
    std::string error;
    const auto push = parsePush(goodPush().dump(), error);
    // Has to stop the test on failure, since the lines below dereference `push`.
    ASSERT_TRUE(push) << error;
    EXPECT_EQ(push->state.agent, "kwin 5");
    ASSERT_EQ(push->state.outputs.size(), 1u);
    EXPECT_EQ(push->state.outputs[0].name, "DP-1");
    EXPECT_EQ(push->state.outputs[0].maximizeArea, Rect(0, 0, 1920, 1040));
    // Sixteen hexadecimal digits become eight bytes. The parser takes this although a real EDID
    // block has 128, so the length is not its concern.
    EXPECT_EQ(push->state.outputs[0].edid,
              (std::vector<std::uint8_t>{0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00}));
    ASSERT_EQ(push->state.windows.size(), 1u);
    const AgentWindow& w = push->state.windows[0];
    EXPECT_EQ(w.id, "{a}");
    EXPECT_EQ(w.pid, 4242);
    // The x of 10.5 must arrive unrounded: frames may have fractions.
    EXPECT_EQ(w.frame, Rect(10.5, 20, 300, 200));
    // The push names neither of these two flags; left out, they count as true, so an agent need
    // only mention windows that are out of the ordinary.
    EXPECT_TRUE(w.normal);
    EXPECT_TRUE(w.onCurrentDesktop);
    EXPECT_FALSE(w.maximized);
    // An event this side does not know is left out, the others kept in order.
    EXPECT_EQ(push->events,
              (std::vector<AgentEvent>{AgentEvent::outputsChanged, AgentEvent::windowsAdded}));
}

// The area is optional. Its fallback is the full geometry, 1080 high here, not the 1040 the sample
// push normally carries.
TEST(AgentProtocolTest, AnOutputWithoutMaximizeAreaMaximisesOverItsWholeGeometry) {
    json push = goodPush();
    push["outputs"][0].erase("maximizeArea");
    std::string error;
    const auto parsed = parsePush(push.dump(), error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->state.outputs[0].maximizeArea, parsed->state.outputs[0].geometry);
}

// The agent sends a word, not a flag, since a window can be maximised in one direction alone. The
// refusal test below covers a plain `true` and an unknown word.
TEST(AgentProtocolTest, AMaximisedWindowSaysWhichWays) {
    for (const auto& [text, maximized] :
         {std::pair{"horizontal", Maximized::horizontally},
          std::pair{"vertical", Maximized::vertically}, std::pair{"both", Maximized::both}}) {
        json push = goodPush();
        push["windows"][0]["maximized"] = text;
        std::string error;
        const auto parsed = parsePush(push.dump(), error);
        ASSERT_TRUE(parsed) << error;
        EXPECT_EQ(parsed->state.windows[0].maximized, maximized) << text;
    }
}

// A pid of 0 is accepted and read as "no process", the case for which the listing later makes up a
// negative owner.
TEST(AgentProtocolTest, AWindowWithoutAProcessHasNoPID) {
    json push = goodPush();
    push["windows"][0]["pid"] = 0;
    std::string error;
    const auto parsed = parsePush(push.dump(), error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_FALSE(parsed->state.windows[0].pid);
}

// One way to break a good push. `spoil` edits the message in place, and `reason` is searched for
// within the error, so the text around it may change freely but that part may not.
struct BadPush {
    const char* what;
    std::function<void(json&)> spoil;
    const char* reason; // a part of the error text
};

// Each row must do a single kind of damage, or the parser could report another fault than the one
// the row names. A few rows guard neighbouring limits: a pid of 1.5 is no whole number while 1LL
// << 40 is whole but out of range, and a caption is refused at just one byte over maxTextBytes. A
// version below the supported one is refused like a newer one.
TEST(AgentProtocolTest, EveryMalformedPushIsRefusedWithItsReason) {
    const BadPush cases[] = {
        {"no version", [](json& m) { m.erase("protocol"); }, "no protocol version"},
        {"version as text", [](json& m) { m["protocol"] = "1"; }, "no protocol version"},
        {"newer version", [](json& m) { m["protocol"] = 2; }, "unsupported protocol version 2"},
        {"older version", [](json& m) { m["protocol"] = 0; }, "unsupported protocol version 0"},
        {"no outputs", [](json& m) { m.erase("outputs"); }, "outputs is not a list"},
        {"outputs an object", [](json& m) { m["outputs"] = json::object(); },
         "outputs is not a list"},
        {"no windows", [](json& m) { m.erase("windows"); }, "windows is not a list"},
        {"output not an object", [](json& m) { m["outputs"][0] = 3; }, "not an object"},
        {"output without name", [](json& m) { m["outputs"][0].erase("name"); },
         "outputs[0].name is missing"},
        {"output name a number", [](json& m) { m["outputs"][0]["name"] = 7; }, "not a text"},
        {"output empty", [](json& m) { m["outputs"][0]["geometry"]["width"] = 0; },
         "geometry is empty"},
        {"output twice", [](json& m) { m["outputs"].push_back(m["outputs"][0]); }, "listed twice"},
        {"edid odd length", [](json& m) { m["outputs"][0]["edid"] = "abc"; }, "whole bytes"},
        {"edid not hex", [](json& m) { m["outputs"][0]["edid"] = "zz"; }, "not hexadecimal"},
        {"window without id", [](json& m) { m["windows"][0].erase("id"); }, "id is missing"},
        {"window id too long", [](json& m) { m["windows"][0]["id"] = std::string(300, 'a'); },
         "too long"},
        {"window twice", [](json& m) { m["windows"].push_back(m["windows"][0]); }, "listed twice"},
        {"caption too long",
         [](json& m) { m["windows"][0]["caption"] = std::string(maxTextBytes + 1, 'x'); },
         "too long"},
        {"frame missing", [](json& m) { m["windows"][0].erase("frame"); }, "not a rectangle"},
        {"desktop negative", [](json& m) { m["windows"][0]["desktop"] = -1; },
         "desktop is not a desktop's index or all"},
        {"desktop of a later kind", [](json& m) { m["windows"][0]["desktop"] = "left"; },
         "desktop is not a desktop's index or all"},
        {"desktop fractional", [](json& m) { m["windows"][0]["desktop"] = 1.5; },
         "desktop is not a desktop's index or all"},
        {"desktop too large", [](json& m) { m["windows"][0]["desktop"] = 4294967295u; },
         "desktop is not a desktop's index or all"},
        {"stacking negative", [](json& m) { m["windows"][0]["stacking"] = -2; },
         "stacking is not a place in the stacking order"},
        {"stacking past every window", [](json& m) { m["windows"][0]["stacking"] = 100000; },
         "stacking is not a place in the stacking order"},
        {"frame field text", [](json& m) { m["windows"][0]["frame"]["x"] = "10"; },
         "frame.x is not a number"},
        {"frame negative size", [](json& m) { m["windows"][0]["frame"]["width"] = -1; },
         "out of range"},
        {"frame far away", [](json& m) { m["windows"][0]["frame"]["y"] = 1e12; }, "out of range"},
        {"pid fraction", [](json& m) { m["windows"][0]["pid"] = 1.5; }, "not a whole number"},
        {"pid too large", [](json& m) { m["windows"][0]["pid"] = 1LL << 40; }, "out of range"},
        {"flag as number", [](json& m) { m["windows"][0]["minimized"] = 1; }, "not true or false"},
        {"maximised as a flag", [](json& m) { m["windows"][0]["maximized"] = true; },
         "not horizontal, vertical or both"},
        {"maximised sideways", [](json& m) { m["windows"][0]["maximized"] = "sideways"; },
         "not horizontal, vertical or both"},
        {"event a number", [](json& m) { m["events"] = {1}; }, "an event is not a text"},
        {"events an object", [](json& m) { m["events"] = json::object(); }, "short list"},
    };
    for (const BadPush& c : cases) {
        // A fresh message for every row, so that no damage carries over to the next.
        json message = goodPush();
        c.spoil(message);
        std::string error;
        EXPECT_FALSE(parsePush(message.dump(), error)) << c.what;
        // Comparing the reason shows that the push failed for the intended fault and not by
        // accident.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

// Covers empty input, valid JSON that is not an object, broken JSON such as a trailing comma, a
// byte that is not UTF-8, and a text one byte over the size limit. Which error comes back is left
// open; there only has to be one.
TEST(AgentProtocolTest, TextsThatAreNoObjectAreRefused) {
    const std::string cases[] = {"",
                                 "null",
                                 "[]",
                                 "\"text\"",
                                 "{",
                                 "{\"protocol\":1,}",
                                 std::string("{\"protocol\":1,\"x\":\"\xff\"}"),
                                 std::string(maxMessageBytes + 1, ' ')};
    for (const std::string& text : cases) {
        std::string error;
        // Cut to 40 characters so that a failure does not print the oversized text in full.
        EXPECT_FALSE(parsePush(text, error)) << text.substr(0, 40);
        EXPECT_FALSE(error.empty());
    }
}

TEST(AgentProtocolTest, TooManyWindowsAreRefused) {
    json message = goodPush();
    json windows = json::array();
    // `<=` is meant: it makes maxWindows + 1 windows, the smallest number over the limit.
    for (std::size_t i = 0; i <= maxWindows; ++i) {
        json w = message["windows"][0];
        // Each window needs its own id, or the push could be refused as listing one twice.
        w["id"] = std::to_string(i);
        windows.push_back(std::move(w));
    }
    message["windows"] = std::move(windows);
    std::string error;
    EXPECT_FALSE(parsePush(message.dump(), error));
    // The exact text proves that the count was refused and not the size of the message, so
    // maxWindows + 1 small windows have to fit within maxMessageBytes.
    EXPECT_EQ(error, "too many windows");
}

// null means that the agent does not know, and the push is still taken. That differs from 0, which
// is a real desktop and a real place in the stacking order; "all" becomes allDesktops.
TEST(AgentProtocolTest, AWindowTellsItsDesktopAndStackingPlaceWhenItKnowsThem) {
    struct Case {
        json desktop;
        json stacking;
        std::optional<DesktopIndex> expectedDesktop;
        std::optional<StackingPlace> expectedStacking;
    };
    const Case cases[] = {{nullptr, nullptr, std::nullopt, std::nullopt},
                          {0, 0, 0u, 0u},
                          {3, 17, 3u, 17u},
                          {"all", nullptr, allDesktops, std::nullopt}};
    for (const Case& c : cases) {
        // Names the row in every failure below, for example "3 17".
        SCOPED_TRACE(c.desktop.dump() + " " + c.stacking.dump());
        json message = goodPush();
        message["windows"][0]["desktop"] = c.desktop;
        message["windows"][0]["stacking"] = c.stacking;
        std::string error;
        const auto push = parsePush(message.dump(), error);
        ASSERT_TRUE(push) << error;
        EXPECT_EQ(push->state.windows[0].desktop, c.expectedDesktop);
        EXPECT_EQ(push->state.windows[0].stacking, c.expectedStacking);
    }
}

// The three arguments are moves, desktop changes and restacks. A key for the last two is written
// only when its list has entries.
TEST(AgentProtocolTest, DesktopsAndRestacksGoOutOnlyWhenThereAreAny) {
    const json message =
        json::parse(commandsMessage({{"{a}", Rect(1, 2, 3, 4), std::nullopt}},
                                    {{"{a}", 2}, {"{b}", allDesktops}}, {{"{b}", "{a}"}}));
    // allDesktops goes out as the word "all", the same one parsePush reads, and not as its number.
    EXPECT_EQ(message["desktops"],
              (json{{{"window", "{a}"}, {"desktop", 2}}, {{"window", "{b}"}, {"desktop", "all"}}}));
    // The ids keep the order they were given in. The expected value is parsed from text because
    // braces around two texts would be read as an object with the key "{b}", not as a list within
    // a list.
    EXPECT_EQ(message["restacks"], json::parse(R"([["{b}","{a}"]])"));
    EXPECT_EQ(message["moves"].size(), 1u);
    const json plain = json::parse(commandsMessage({}));
    EXPECT_FALSE(plain.contains("desktops"));
    EXPECT_FALSE(plain.contains("restacks"));
}

// The three moves cover no maximising, both ways and one way. `maximize` is left out when nothing
// is set, and its words are those a push uses for `maximized`.
TEST(AgentProtocolTest, CommandsCarryTheVersionAndEveryMoveInOrder) {
    const json message =
        json::parse(commandsMessage({{"{a}", Rect(1, 2, 3, 4), std::nullopt},
                                     {"{b}", Rect(0, 0, 1280, 770), Maximized::both},
                                     {"{c}", Rect(0, 0, 640, 800), Maximized::vertically}}));
    EXPECT_EQ(message["protocol"], protocolVersion);
    ASSERT_EQ(message["moves"].size(), 3u);
    EXPECT_EQ(message["moves"][0]["window"], "{a}");
    EXPECT_EQ(message["moves"][0]["frame"],
              (json{{"x", 1.0}, {"y", 2.0}, {"width", 3.0}, {"height", 4.0}}));
    EXPECT_FALSE(message["moves"][0].contains("maximize"));
    EXPECT_EQ(message["moves"][1]["maximize"], "both");
    EXPECT_EQ(message["moves"][2]["maximize"], "vertical");
    // Without any move the key stays, as an empty list, unlike `desktops` and `restacks`.
    EXPECT_EQ(json::parse(commandsMessage({}))["moves"], json::array());
}

} // namespace
} // namespace kelvane::agent
