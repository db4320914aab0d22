/*
 * Holds the JSON form of a layout to an exact text and to a set of reading rules. One example
 * exists twice, as text and as a value, and many tests alter one of the two, pass it through the
 * encoder or decoder and compare. The writer sorts keys, adds no spaces, leaves out absent
 * optional values and refuses non-finite numbers. The reader ignores unknown keys and unknown
 * state names, but returns nothing for a missing required key, a wrong type or a number out of
 * range. Stored fixture files go through the same pair of functions.
 */
#include "kelvane/layout_json.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>

namespace kelvane {
namespace {

// Written in the encoder's own form, with keys in alphabetical order and no white space. Other
// tests search this text for fragments such as the pid or the frame, so a change here must keep
// those fragments, and exampleLayout below must change with it.
const char* const exampleDocument =
    R"({"configurationKey":"UUID-A@1512x982+0+0","displays":[{"frame":[[0,0],[1512,982]],)"
    R"("uuid":"UUID-A"}],"savedAt":756123456.25,"session":"BOOT-SESSION","windows":[{"bundleID":)"
    R"("BUNDLE-ID","frame":[[100,80],[900,700]],"pid":4242,"titleHash":"ba7816bf8f01cfea",)"
    R"("windowNumber":1234}]})";

Layout exampleLayout() {
    return Layout{
        "UUID-A@1512x982+0+0",
        TimePoint::fromSeconds(756123456.25),
        {SavedWindow("BUNDLE-ID", 4242, 1234u, "ba7816bf8f01cfea", Rect(100, 80, 900, 700))},
        {DisplayInfo{"UUID-A", Rect(0, 0, 1512, 982)}},
        "BOOT-SESSION"};
}

TEST(LayoutJson, WritesTheExampleDocumentsByteForByte) {
    EXPECT_EQ(encodeLayout(exampleLayout()), exampleDocument);

    // An absent number drops the whole key rather than writing null. The brackets in the search
    // below show that the window is the array's sole element and has no further keys.
    Layout withoutNumber = exampleLayout();
    withoutNumber.windows[0].windowNumber.reset();
    const std::string windowWithoutNumber =
        R"({"bundleID":"BUNDLE-ID","frame":[[100,80],[900,700]],"pid":4242,)"
        R"("titleHash":"ba7816bf8f01cfea"})";
    const auto document = encodeLayout(withoutNumber);
    ASSERT_TRUE(document);
    EXPECT_NE(document->find("[" + windowWithoutNumber + "]"), std::string::npos) << *document;
}

TEST(LayoutJson, WritesAnEmptyLayoutWithEmptyArrays) {
    EXPECT_EQ(encodeLayout(Layout{}),
              R"({"configurationKey":"","displays":[],"savedAt":0,"session":"","windows":[]})");
}

TEST(LayoutJson, WritesFractionsAndNegativesExactlyAndWholeValuesWithoutFraction) {
    Layout layout = exampleLayout();
    // Whole values are written without a fraction, as -1920 is, and 1e21 takes an exponent; the
    // exception is the -0.0 below, whose .0 stays.
    layout.windows[0].frame = Rect(-1920, 0.5, 0.1, 1e21);
    layout.savedAt = TimePoint::fromSeconds(-0.0);
    const auto document = encodeLayout(layout);
    ASSERT_TRUE(document);
    EXPECT_NE(document->find(R"("frame":[[-1920,0.5],[0.1,1e+21]])"), std::string::npos);
    EXPECT_NE(document->find(R"("savedAt":-0.0)"), std::string::npos);
    const auto back = decodeLayout(*document);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, layout);
    // Equality treats -0.0 and 0.0 as the same, so the sign needs its own check.
    EXPECT_TRUE(std::signbit(back->savedAt.secondsSinceReferenceDate));
}

TEST(LayoutJson, RoundTripsEveryDoubleToTheSameBits) {
    // The fixed seed gives the same bit patterns on each run, so a failing value can be
    // reproduced.
    std::mt19937_64 random(20261222);
    std::uniform_real_distribution<double> coordinate(-10000, 10000);
    for (int i = 0; i < 2000; ++i) {
        double value = 0;
        // Even rounds draw ordinary coordinates; odd rounds reinterpret 64 random bits as a
        // double, which reaches magnitudes far outside -10000 to 10000.
        if (i % 2 == 0) {
            value = coordinate(random);
        } else {
            // Arbitrary finite bit patterns, including subnormals and huge values.
            const std::uint64_t bits = random();
            std::memcpy(&value, &bits, sizeof value);
            // NaN and the infinities are skipped because the encoder refuses them.
            if (!std::isfinite(value)) {
                continue;
            }
        }
        Layout layout;
        layout.savedAt = TimePoint::fromSeconds(value);
        layout.windows.push_back(SavedWindow("b", 1, {}, "", Rect(value, -value, value, 1)));
        const auto document = encodeLayout(layout);
        ASSERT_TRUE(document);
        const auto back = decodeLayout(*document);
        ASSERT_TRUE(back) << *document;
        // Bit for bit, so that -0.0 and the last digit of every double survive too.
        // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
        EXPECT_EQ(std::memcmp(&back->savedAt.secondsSinceReferenceDate, &value, sizeof value), 0)
            << *document;
        EXPECT_EQ(back->windows[0].frame, layout.windows[0].frame);
    }
}

TEST(LayoutJson, RefusesNonFiniteNumbers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each part starts again from the plain example, so that a single bad number, in a window, a
    // display or the time, is shown to be enough to refuse the whole layout.
    Layout layout = exampleLayout();
    layout.windows[0].frame.size.width = nan;
    EXPECT_FALSE(encodeLayout(layout));
    layout = exampleLayout();
    layout.displays[0].frame.origin.y = -inf;
    EXPECT_FALSE(encodeLayout(layout));
    layout = exampleLayout();
    layout.savedAt = TimePoint::fromSeconds(inf);
    EXPECT_FALSE(encodeLayout(layout));
}

TEST(LayoutJson, ReplacesInvalidUTF8InsteadOfLosingTheLayout) {
    Layout layout = exampleLayout();
    layout.windows[0].bundleID = "bad\xff"
                                 "name";
    const auto document = encodeLayout(layout);
    ASSERT_TRUE(document);
    const auto back = decodeLayout(*document);
    ASSERT_TRUE(back);
    // The byte 0xFF never occurs in UTF-8 and is replaced by U+FFFD, the three bytes EF BF BD, so
    // this layout does not come back equal to the one encoded.
    EXPECT_EQ(back->windows[0].bundleID, "bad\xef\xbf\xbdname");
}

TEST(LayoutJson, ReadsTheExampleAndWhatItWrites) {
    EXPECT_EQ(decodeLayout(exampleDocument), exampleLayout());
    Layout layout = exampleLayout();
    // Quotes and backslashes need escaping, and 4294967295 and 2147483647 are the largest 32-bit
    // unsigned and signed values. Window number 0 in the next window is a number like others, not
    // an absent one.
    layout.windows.push_back(SavedWindow("other \"quoted\" \\ id", -5, 4294967295u, "",
                                         Rect(0.25, -3.75, 1e-9, 12345.678)));
    layout.windows.push_back(SavedWindow("b", 2147483647, 0u, "", Rect()));
    layout.savedAt = TimePoint::fromSeconds(756123456.123456789);
    EXPECT_EQ(decodeLayout(*encodeLayout(layout)), layout);
}

// One edit of the example document and whether the result still reads.
struct ReadCase {
    const char* name;
    // Must occur in the example; its first occurrence is replaced.
    const char* find;
    const char* replace;
    bool reads;
};

std::string edited(const ReadCase& c) {
    std::string document = exampleDocument;
    const auto at = document.find(c.find);
    // The check is non-fatal because the fatal kind needs a function returning void. When the
    // fragment is missing, the replace below throws std::out_of_range for the position npos, so
    // the unedited text is never tested by mistake.
    EXPECT_NE(at, std::string::npos) << c.name;
    document.replace(at, std::strlen(c.find), c.replace);
    return document;
}

TEST(LayoutJson, AppliesTheReadingRules) {
    // Unknown names such as "up" or "left" are accepted, while a value of the wrong type is
    // refused. A pid of 4242.0 counts as whole, 4242.5 does not. The limits depend on the field:
    // 2147483648 is one too many for a pid; stacking allows 4294967295, but desktop refuses that
    // number, which stands for every desktop and is written as "all". 1e400 exceeds the largest
    // double, about 1.8e308.
    const ReadCase cases[] = {
        {"extra top-level key", R"("session")", R"("extra":[1,{"x":null}],"session")", true},
        {"extra window key", R"("pid":4242)", R"("pid":4242,"colour":"red")", true},
        {"null window number", R"("windowNumber":1234)", R"("windowNumber":null)", true},
        {"missing window number", R"(,"windowNumber":1234)", "", true},
        {"integer savedAt", "756123456.25", "756123456", true},
        {"exponent savedAt", "756123456.25", "7.5612345625e8", true},
        {"longer rectangle", "[[100,80],[900,700]]", "[[100,80,5],[900,700,\"x\"],[]]", true},
        {"whole float pid", ":4242", ":4242.0", true},
        {"maximised state", R"("pid":4242)", R"("maximized":"both","pid":4242)", true},
        {"maximised state of a later version", R"("pid":4242)", R"("maximized":"up","pid":4242)",
         true},
        {"maximised state not a string", R"("pid":4242)", R"("maximized":true,"pid":4242)", false},
        {"maximised state as an object", R"("pid":4242)", R"("maximized":{},"pid":4242)", false},
        {"desktop", R"("BUNDLE-ID","frame")", R"("BUNDLE-ID","desktop":2,"frame")", true},
        {"desktop on every desktop", R"("BUNDLE-ID","frame")",
         R"("BUNDLE-ID","desktop":"all","frame")", true},
        {"desktop of a later version", R"("BUNDLE-ID","frame")",
         R"("BUNDLE-ID","desktop":"left","frame")", true},
        {"null desktop", R"("BUNDLE-ID","frame")", R"("BUNDLE-ID","desktop":null,"frame")", true},
        {"negative desktop", R"("BUNDLE-ID","frame")", R"("BUNDLE-ID","desktop":-1,"frame")",
         false},
        {"desktop out of range", R"("BUNDLE-ID","frame")",
         R"("BUNDLE-ID","desktop":4294967295,"frame")", false},
        {"boolean desktop", R"("BUNDLE-ID","frame")", R"("BUNDLE-ID","desktop":true,"frame")",
         false},
        {"fractional desktop", R"("BUNDLE-ID","frame")", R"("BUNDLE-ID","desktop":1.5,"frame")",
         false},
        {"desktop as an array", R"("BUNDLE-ID","frame")", R"("BUNDLE-ID","desktop":[1],"frame")",
         false},
        {"stacking place", R"("titleHash")", R"("stacking":3,"titleHash")", true},
        {"null stacking place", R"("titleHash")", R"("stacking":null,"titleHash")", true},
        {"stacking place at the limit", R"("titleHash")", R"("stacking":4294967295,"titleHash")",
         true},
        {"negative stacking place", R"("titleHash")", R"("stacking":-1,"titleHash")", false},
        {"stacking place too large", R"("titleHash")", R"("stacking":4294967296,"titleHash")",
         false},
        {"string stacking place", R"("titleHash")", R"("stacking":"3","titleHash")", false},
        {"pid at the limit", ":4242", ":-2147483648", true},
        {"window number at the limit", ":1234", ":4294967295", true},
        {"missing session", R"(,"session":"BOOT-SESSION")", "", false},
        {"missing savedAt", R"("savedAt":756123456.25,)", "", false},
        {"missing displays", R"("displays":[{"frame":[[0,0],[1512,982]],"uuid":"UUID-A"}],)", "",
         false},
        {"missing titleHash", R"(,"titleHash":"ba7816bf8f01cfea")", "", false},
        {"missing uuid", R"(,"uuid":"UUID-A")", "", false},
        {"string savedAt", "756123456.25", "\"756123456.25\"", false},
        {"numeric session", R"("BOOT-SESSION")", "7", false},
        {"null bundle id", R"("BUNDLE-ID")", "null", false},
        {"object for windows", R"("windows":[)", R"("windows":{"a":[)", false},
        {"pid too large", ":4242", ":2147483648", false},
        {"fractional pid", ":4242", ":4242.5", false},
        {"string pid", ":4242", ":\"4242\"", false},
        {"negative window number", ":1234", ":-1", false},
        {"window number too large", ":1234", ":4294967296", false},
        {"boolean window number", ":1234", ":true", false},
        {"short rectangle", "[[100,80],[900,700]]", "[[100,80]]", false},
        {"short origin", "[[100,80],[900,700]]", "[[100],[900,700]]", false},
        {"string coordinate", "[[100,80],[900,700]]", "[[100,\"80\"],[900,700]]", false},
        {"object rectangle", "[[100,80],[900,700]]", R"({"x":100})", false},
        {"overflowing number", "[[100,80],[900,700]]", "[[1e400,80],[900,700]]", false},
        {"window not an object", R"({"bundleID")", R"(7,{"bundleID")", false},
        {"trailing garbage", "}]}", "}]}x", false},
        {"truncated", R"(,"windowNumber":1234}]})", R"(,"window)", false},
    };
    for (const ReadCase& c : cases) {
        EXPECT_EQ(decodeLayout(edited(c)).has_value(), c.reads) << c.name << ": " << edited(c);
    }
}

TEST(LayoutJson, ReadsNullAndMissingWindowNumbersAsAbsent) {
    // Deleting the key and setting it to null are equivalent. The empty name and the final true
    // are filler, as the edited text depends only on the two strings between them.
    for (const char* replacement : {"", R"(,"windowNumber":null)"}) {
        const auto layout =
            decodeLayout(edited({"", R"(,"windowNumber":1234)", replacement, true}));
        ASSERT_TRUE(layout);
        EXPECT_FALSE(layout->windows[0].windowNumber);
    }
}

TEST(LayoutJson, WritesAMaximisedStateOnlyWhenThereIsOne) {
    // Without one the document is exactly the example, as before there was such a field.
    EXPECT_EQ(encodeLayout(exampleLayout()), exampleDocument);
    EXPECT_EQ(decodeLayout(exampleDocument)->windows[0].maximized, std::nullopt);
    // These words are the stored form. Renaming one would make existing documents read as having
    // no state, since unknown words are dropped.
    const std::pair<Maximized, const char*> states[] = {{Maximized::horizontally, "horizontal"},
                                                        {Maximized::vertically, "vertical"},
                                                        {Maximized::both, "both"}};
    for (const auto& [state, text] : states) {
        Layout layout = exampleLayout();
        layout.windows[0].maximized = state;
        const auto document = encodeLayout(layout);
        ASSERT_TRUE(document);
        // The fragment includes both neighbours, which pins the key to its alphabetical place
        // between frame and pid.
        EXPECT_NE(document->find(std::string(R"("frame":[[100,80],[900,700]],"maximized":")") +
                                 text + R"(","pid":4242)"),
                  std::string::npos)
            << *document;
        EXPECT_EQ(decodeLayout(*document), layout);
    }
    EXPECT_EQ(decodeLayout(edited({"", R"("pid":4242)", R"("maximized":"up","pid":4242)", true}))
                  ->windows[0]
                  .maximized,
              std::nullopt)
        << "a state this version does not know is none";
}

TEST(LayoutJson, WritesADesktopAndAStackingPlaceOnlyWhenKnown) {
    struct Case {
        const char* name;
        // Empty means the desktop is not known, which differs from 0, the first desktop.
        std::optional<DesktopIndex> desktop;
        std::optional<StackingPlace> stacking;
        const char* window; // the window object as written
    };
    // Zero has to be written, and a writer that tested for truth instead of presence would drop
    // it. allDesktops is 4294967295, so the largest desktop written as a number is 4294967294;
    // stacking has no such reserved value and goes up to 4294967295.
    const Case cases[] = {
        {"neither", std::nullopt, std::nullopt,
         R"({"bundleID":"BUNDLE-ID","frame":[[100,80],[900,700]],"pid":4242,)"
         R"("titleHash":"ba7816bf8f01cfea","windowNumber":1234})"},
        {"first desktop, lowest place", 0u, 0u,
         R"({"bundleID":"BUNDLE-ID","desktop":0,"frame":[[100,80],[900,700]],"pid":4242,)"
         R"("stacking":0,"titleHash":"ba7816bf8f01cfea","windowNumber":1234})"},
        {"desktop only", 2u, std::nullopt,
         R"({"bundleID":"BUNDLE-ID","desktop":2,"frame":[[100,80],[900,700]],"pid":4242,)"
         R"("titleHash":"ba7816bf8f01cfea","windowNumber":1234})"},
        {"every desktop", allDesktops, std::nullopt,
         R"({"bundleID":"BUNDLE-ID","desktop":"all","frame":[[100,80],[900,700]],"pid":4242,)"
         R"("titleHash":"ba7816bf8f01cfea","windowNumber":1234})"},
        {"stacking only", std::nullopt, 7u,
         R"({"bundleID":"BUNDLE-ID","frame":[[100,80],[900,700]],"pid":4242,"stacking":7,)"
         R"("titleHash":"ba7816bf8f01cfea","windowNumber":1234})"},
        {"the largest values", allDesktops - 1, 4294967295u,
         R"({"bundleID":"BUNDLE-ID","desktop":4294967294,"frame":[[100,80],[900,700]],)"
         R"("pid":4242,"stacking":4294967295,"titleHash":"ba7816bf8f01cfea",)"
         R"("windowNumber":1234})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout layout = exampleLayout();
        layout.windows[0].desktop = c.desktop;
        layout.windows[0].stacking = c.stacking;
        const auto document = encodeLayout(layout);
        ASSERT_TRUE(document);
        EXPECT_NE(document->find(std::string("[") + c.window + "]"), std::string::npos)
            << *document;
        EXPECT_EQ(decodeLayout(*document), layout);
    }
}

TEST(LayoutJson, ReadsADesktopItDoesNotKnowAsUnknown) {
    const auto layout = decodeLayout(
        edited({"", R"("BUNDLE-ID","frame")", R"("BUNDLE-ID","desktop":"left","frame")", true}));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->windows[0].desktop, std::nullopt);
    // The unknown word is dropped on reading, so saving such a document again removes the key for
    // good.
    EXPECT_EQ(encodeLayout(*layout), exampleDocument) << "and writes the document as before";
}

// Every stored layout document of the fuzzing seeds: what reads is written again in the same
// form, and a document from before the optional keys gains none of them.
TEST(LayoutJson, RoundTripsEveryFixture) {
    struct Case {
        const char* file;
        // False ends the row after decoding, so writtenAsIs then has no effect.
        bool reads;
        bool writtenAsIs; // already in the writer's form, so written back byte for byte
    };
    const Case cases[] = {
        {"arrangement.json", true, true},
        {"bad_numbers.json", false, false},
        {"empty.json", true, true},
        {"empty_file.json", false, false},
        {"example.json", true, true},
        {"nested.json", false, false},
        {"no_session.json", false, false},
        {"string_time.json", false, false},
        {"truncated.json", false, false},
        // An unknown key, a null window number and longer rectangles are not written back.
        {"varied.json", true, false},
    };
    // Counting the .json files catches a fixture added without a row, and a row whose file is gone
    // fails when it is opened below. Files with other extensions are not counted.
    std::size_t fixtures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(KELVANE_LAYOUT_FIXTURES)) {
        fixtures += entry.path().extension() == ".json" ? 1U : 0U;
    }
    EXPECT_EQ(fixtures, std::size(cases)) << "every fixture has a row";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Binary mode keeps line endings as stored, which the byte-for-byte comparison needs where
        // text mode would translate them.
        std::ifstream in(std::filesystem::path(KELVANE_LAYOUT_FIXTURES) / c.file, std::ios::binary);
        ASSERT_TRUE(in);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        const auto layout = decodeLayout(text);
        ASSERT_EQ(layout.has_value(), c.reads);
        if (!layout) {
            continue;
        }
        const auto written = encodeLayout(*layout);
        ASSERT_TRUE(written);
        // This holds for accepted fixtures in either form: what the reader ignored is lost on
        // writing, but the layout itself must not change.
        EXPECT_EQ(decodeLayout(*written), layout);
        if (c.writtenAsIs) {
            EXPECT_EQ(*written, text);
        }
        // The quoted key names are searched for in the raw text before and after, so that an older
        // document gaining either key is noticed.
        const bool hasOptionalKeys = text.find("\"desktop\"") != std::string::npos ||
                                     text.find("\"stacking\"") != std::string::npos;
        EXPECT_EQ(written->find("\"desktop\"") != std::string::npos ||
                      written->find("\"stacking\"") != std::string::npos,
                  hasOptionalKeys);
    }
}

TEST(LayoutJson, ReadsOnlyJSONObjects) {
    // These must come back as an empty result; a parser exception that escaped would fail the test
    // too.
    for (const char* text : {"", "[]", "null", "\"layout\"", "42", "{", "\xef\xbb\xbf{}",
                             "{\"configurationKey\":\"\xff\"}"}) {
        EXPECT_FALSE(decodeLayout(text)) << text;
    }
}

// The example with an ignored key holding `depth` nested arrays.
std::string nestedInAnIgnoredKey(std::size_t depth) {
    std::string document = exampleDocument;
    // Position 1 is just after the opening brace, and the trailing comma joins the new key to the
    // rest. A depth of 0 would leave the key without a value, which is not valid JSON, so depth
    // must be at least 1.
    document.insert(1, "\"extra\":" + std::string(depth, '[') + std::string(depth, ']') + ",");
    return document;
}

TEST(LayoutJson, ReadsNestingUpToTheLimitAndNoFurther) {
    // The document itself is one level; the ignored key's arrays come on top.
    EXPECT_EQ(decodeLayout(nestedInAnIgnoredKey(maximumLayoutNesting - 1)), exampleLayout());
    // With the object around them, these arrays make one level more than maximumLayoutNesting.
    EXPECT_FALSE(decodeLayout(nestedInAnIgnoredKey(maximumLayoutNesting)));
    // A parser that called itself once per level could exhaust the stack at this depth, and the
    // test would crash instead of failing.
    EXPECT_FALSE(decodeLayout(nestedInAnIgnoredKey(1'000'000))) << "refused early, not recursed";
}

} // namespace
} // namespace kelvane
