/*
 * Runs the layout store against real temporary folders and checks what it leaves on disk, in its
 * cache and in the layouts it hands out. A save writes the same document twice: first to a file
 * for the exact arrangement, then to one for the set of displays, which all arrangements of that
 * set share. Lookups answer from the cache where they can and otherwise read the file, so tests
 * that are about the disk open a second store. Failures are provoked with real obstacles such as
 * folders, FIFOs and cut-off files, and show up as null lookups or unchanged state.
 */
#include "kelvane/file_layout_store.hpp"
#include "kelvane/keys.hpp"
#include "kelvane/layout_json.hpp"

#include "temp_folder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <limits>
#include <set>

namespace kelvane {
namespace {

using test::filesIn;
using test::readFile;
using test::TempFolder;
using test::writeFile;
using ::testing::Pointee;

// The second display starts at x = 1512, exactly where the first one ends. Its left-hand twin
// keeps the same uuid and size and moves only to x = -1920, so the two differ in arrangement but
// not in identity.
const DisplayInfo a{"AAAAAAAA-0000-0000-0000-000000000001", Rect(0, 0, 1512, 982)};
const DisplayInfo b{"BBBBBBBB-0000-0000-0000-000000000002", Rect(1512, 0, 1920, 1080)};
const DisplayInfo bLeft{"BBBBBBBB-0000-0000-0000-000000000002", Rect(-1920, 0, 1920, 1080)};

// Same two displays, two arrangements: the exact keys differ while the set key is the same. The
// tests below rely on both halves of that.
const DisplayConfiguration side({a, b});
const DisplayConfiguration otherSide({bLeft, a});

// Builds a layout whose only variable parts are the configuration, the time and the title. Tests
// use the time as a version mark: a layout equal to layoutFor(side, 2) can only come from the
// second save, not the first.
Layout layoutFor(const DisplayConfiguration& c, double savedAt, const std::string& title = "t") {
    return Layout{
        configurationKey(c),
        TimePoint::fromSeconds(savedAt),
        {SavedWindow::withTitle("com.example.app", 321, 77u, title, Rect(10.5, 20, 800, 600))},
        c.displays(),
        "boot"};
}

// Recomputes the name from the public key functions, so a change in the store's naming fails these
// tests instead of silently orphaning files that users already have.
std::filesystem::path exactFile(const std::filesystem::path& folder,
                                const DisplayConfiguration& c) {
    return folder / ("layout-" + configurationDigest(c) + ".json");
}

// Gives one path for both arrangements of the two displays, so saving either of them replaces the
// other's set file.
std::filesystem::path setFile(const std::filesystem::path& folder, const DisplayConfiguration& c) {
    return folder / ("set-" + displaySetKey(c) + ".json");
}

TEST(FileLayoutStore, LookupsInAMissingFolderFindNothingAndCreateNothing) {
    TempFolder temp;
    const auto folder = temp / "Application Support" / "Kelvane";
    FileLayoutStore store(folder);
    EXPECT_EQ(store.directory(), folder);
    EXPECT_FALSE(store.layout(side));
    EXPECT_FALSE(store.latestForSet(side));
    // Both lookups have run by now; creating the folder is left to a save.
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_TRUE(store.cache().empty());
}

TEST(FileLayoutStore, SavesTwoIdenticalFilesAndServesThemFromMemory) {
    TempFolder temp;
    const auto folder = temp / "parents" / "Kelvane";
    FileLayoutStore store(folder);
    const Layout layout = layoutFor(side, 756123456.75);
    store.save(layout, side);

    EXPECT_EQ(filesIn(folder), (std::set<std::string>{exactFile(folder, side).filename(),
                                                      setFile(folder, side).filename()}));
    EXPECT_EQ(readFile(exactFile(folder, side)), *encodeLayout(layout));
    // The two files are equal byte for byte, so either one can be read with the same decoder.
    EXPECT_EQ(readFile(setFile(folder, side)), readFile(exactFile(folder, side)));

    // Rewrite the file with other content: a cached name is not read again.
    writeFile(exactFile(folder, side), *encodeLayout(layoutFor(side, 1)));
    EXPECT_THAT(store.layout(side), Pointee(layout)) << "served from the cache, not the disk";
    // The other arrangement was never saved; it is found because its set key matches the one just
    // saved.
    EXPECT_THAT(store.latestForSet(otherSide), Pointee(layout));
}

// A layout already handed out must not change under its holder: a save has to put a new object in
// the cache rather than alter the one that callers may still hold.
TEST(FileLayoutStore, ALaterSaveLeavesLayoutsHandedOutAsTheyWere) {
    TempFolder temp;
    FileLayoutStore store(temp.path());
    store.save(layoutFor(side, 1), side);
    const auto earlier = store.layout(side);
    store.save(layoutFor(side, 2), side);
    EXPECT_THAT(earlier, Pointee(layoutFor(side, 1)));
    EXPECT_THAT(store.layout(side), Pointee(layoutFor(side, 2)));
}

TEST(FileLayoutStore, CreatesItsFolderForTheUserAlone) {
    TempFolder temp;
    const auto folder = temp / "share" / "Kelvane";
    // The folder does not exist until this save, so the modes checked below are those the store
    // itself chose.
    FileLayoutStore(folder).save(layoutFor(side, 1), side);
    const auto mode = [](const std::filesystem::path& p) {
        return std::filesystem::status(p).permissions() & std::filesystem::perms::all;
    };
    EXPECT_EQ(mode(folder), std::filesystem::perms::owner_all);
    EXPECT_EQ(mode(exactFile(folder, side)),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // Holds only under a umask that leaves group or others some access; with 077 the parent would
    // come out as 0700 too.
    EXPECT_NE(mode(temp / "share"), std::filesystem::perms::owner_all)
        << "parents are made as any folder";
}

TEST(FileLayoutStore, WritesFilesDeletedWhileRunningAgainAtTheNextSaveCycle) {
    TempFolder temp;
    const auto folder = temp / "Kelvane";
    FileLayoutStore store(folder);
    const Layout layout = layoutFor(side, 1);
    store.save(layout, side);
    const std::string document = readFile(exactFile(folder, side));

    // Memory still holds both entries, which is what lets the store write the files again with
    // nothing left on disk.
    std::filesystem::remove_all(folder);
    EXPECT_THAT(store.layout(side), Pointee(layout));
    EXPECT_FALSE(std::filesystem::exists(folder)) << "a lookup alone does not look at the disk";
    // Ends the period in which cached entries are trusted without a look at the disk. The lookup
    // that follows then finds its files restored.
    store.startSaveCycle();
    EXPECT_THAT(store.layout(side), Pointee(layout));
    EXPECT_EQ(readFile(exactFile(folder, side)), document);
    EXPECT_EQ(readFile(setFile(folder, side)), document) << "the set file comes back with it";
    // This time only the set file is gone, and the lookup goes through the set, so restoring does
    // not depend on asking for the exact arrangement.
    std::filesystem::remove(setFile(folder, side));
    store.startSaveCycle();
    EXPECT_THAT(store.latestForSet(side), Pointee(layout));
    EXPECT_EQ(readFile(setFile(folder, side)), document);

    // What stands in a file's place now is left alone.
    std::filesystem::remove(exactFile(folder, side));
    // A folder now occupies the file's name. Restoring must neither replace nor remove it, and the
    // lookup still answers from memory.
    std::filesystem::create_directory(exactFile(folder, side));
    store.startSaveCycle();
    EXPECT_THAT(store.layout(side), Pointee(layout));
    EXPECT_TRUE(std::filesystem::is_directory(exactFile(folder, side)));
}

TEST(FileLayoutStore, RemovesItsOwnStaleTemporaryFilesBeforeItsFirstWrite) {
    TempFolder temp;
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2);
    // The names differ in one respect each: two have the store's own pattern and are old, one has
    // the pattern but is recent, one is old with a foreign name, and the last is an old folder
    // with a matching name.
    const std::string own = ".tmp-layout-0123456789abcdef.json.a1B2c3";
    const std::string ownSet = ".tmp-set-0123456789abcdef.json.zzzzzz";
    const std::string young = ".tmp-set-fedcba9876543210.json.Q9w8e7";
    const std::string foreign = ".tmp-notes.txt.a1B2c3";
    const std::string ownFolder = ".tmp-layout-aaaaaaaaaaaaaaaa.json.ffffff";
    for (const std::string& name : {own, ownSet, young, foreign}) {
        writeFile(temp / name, "partial");
    }
    std::filesystem::create_directory(temp / ownFolder);
    // Times are set after the contents are written, since writing would make them current again.
    // The recent file is left out on purpose and keeps its fresh time.
    for (const std::string& name : {own, ownSet, foreign, ownFolder}) {
        std::filesystem::last_write_time(temp / name, old);
    }

    FileLayoutStore store(temp.path());
    EXPECT_FALSE(store.layout(side));
    EXPECT_TRUE(std::filesystem::exists(temp / own)) << "start-up's lookups sweep nothing";
    store.save(layoutFor(side, 1), side);
    EXPECT_EQ(filesIn(temp.path()), (std::set<std::string>{young, foreign, ownFolder,
                                                           exactFile(temp.path(), side).filename(),
                                                           setFile(temp.path(), side).filename()}))
        << "only Kelvane's own files, only when older than a minute";
    // The same stale name once more: the first save removed it, the second leaves it, because a
    // store sweeps only before its first write.
    writeFile(temp / own, "partial");
    std::filesystem::last_write_time(temp / own, old);
    store.save(layoutFor(side, 2), side);
    EXPECT_TRUE(std::filesystem::exists(temp / own)) << "once per store";
}

// What may stand where a layout file should be; none of it is read, none of it blocks.
TEST(FileLayoutStore, ReadsOnlyRegularFilesOfABoundedSize) {
    TempFolder temp;
    const std::string document = *encodeLayout(layoutFor(side, 1));
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    // Each entry puts an obstacle at the layout file's path. Opening the FIFO in the ordinary
    // blocking way would hang the test, and reading the device would never reach an end.
    const Case cases[] = {
        {"a FIFO", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a folder", [](const auto& p) { std::filesystem::create_directory(p); }},
        {"a link to an endless device",
         [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); }},
        {"a file over the size limit",
         [&](const auto& p) {
             // The padding goes in right after the opening brace, so the document stays valid JSON
             // and its size is the only reason to refuse it.
             std::string big = document;
             big.insert(1, "\"padding\":\"" + std::string(FileLayoutStore::maximumFileBytes, 'x') +
                               "\",");
             writeFile(p, big);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = exactFile(temp.path(), side);
        c.make(file);
        FileLayoutStore store(temp.path());
        EXPECT_FALSE(store.layout(side));
        EXPECT_TRUE(store.cache().empty());
        // Removes a link itself and not its target, so the device is untouched. The same store
        // then reads the plain file, which shows that a refusal is not remembered.
        std::filesystem::remove_all(file);
        writeFile(file, document);
        EXPECT_THAT(store.layout(side), Pointee(layoutFor(side, 1)))
            << "read once it is a plain file";
        // Clears the path, since the next case has to create its own object there.
        std::filesystem::remove(file);
    }
    // Just at the limit is still read.
    std::string padded = document;
    // Adds 13 characters at index 1, with the empty value's closing quote at index 12. Inserting
    // the filler there puts it inside the quotes and brings the total to exactly maximumFileBytes.
    padded.insert(1, "\"padding\":\"\",");
    padded.insert(12, std::string(FileLayoutStore::maximumFileBytes - padded.size(), 'x'));
    writeFile(exactFile(temp.path(), side), padded);
    EXPECT_THAT(FileLayoutStore(temp.path()).layout(side), Pointee(layoutFor(side, 1)));
}

// The store makes a configuration's key again only when its displays change: lookups that go
// back and forth, or differ only in the sign of a zero, find what a fresh store finds.
TEST(FileLayoutStore, LookupsThatChangeConfigurationFindWhatAFreshStoreFinds) {
    TempFolder temp;
    FileLayoutStore store(temp.path());
    store.save(layoutFor(side, 1), side);
    store.save(layoutFor(otherSide, 2), otherSide);
    const DisplayConfiguration negativeZero({DisplayInfo{a.uuid, Rect(-0.0, 0, 1512, 982)}, b});
    // Returning to the first arrangement between the others catches a remembered key that outlives
    // its configuration. Negative zero equals zero when compared but may be written differently in
    // a key.
    for (const DisplayConfiguration* c : {&side, &otherSide, &side, &negativeZero, &side}) {
        const auto found = store.layout(*c);
        const auto fresh = FileLayoutStore(temp.path()).layout(*c);
        // Either outcome is accepted as long as both stores agree. The assertion also stops the
        // test before a null fresh result could be dereferenced below.
        ASSERT_EQ(found == nullptr, fresh == nullptr) << configurationKey(*c);
        if (found) {
            EXPECT_EQ(*found, *fresh);
        }
    }
}

TEST(FileLayoutStore, AFreshStoreReadsWhatAnotherSaved) {
    TempFolder temp;
    const Layout first = layoutFor(side, 1);
    const Layout second = layoutFor(otherSide, 2);
    {
        FileLayoutStore writer(temp.path());
        writer.save(first, side);
        writer.save(second, otherSide);
    }
    EXPECT_EQ(filesIn(temp.path()).size(), 3u) << "two arrangements, one set";
    FileLayoutStore reader(temp.path());
    EXPECT_THAT(reader.layout(side), Pointee(first));
    // Listing the displays in another order names the same configuration.
    EXPECT_THAT(reader.layout(DisplayConfiguration({b, a})), Pointee(first));
    EXPECT_THAT(reader.layout(otherSide), Pointee(second));
    // Asked for the first arrangement, the set lookup returns the second, as that was saved last.
    EXPECT_THAT(reader.latestForSet(side), Pointee(second));
    EXPECT_FALSE(reader.layout(DisplayConfiguration({a})));
}

TEST(FileLayoutStore, IgnoresALayoutFileHoldingAnotherConfiguration) {
    TempFolder temp;
    {
        FileLayoutStore writer(temp.path());
        writer.save(layoutFor(side, 1), side);
    }
    // Valid content under the wrong name: the file is named for one arrangement and its document
    // records the other.
    writeFile(exactFile(temp.path(), side), *encodeLayout(layoutFor(otherSide, 9)));
    FileLayoutStore reader(temp.path());
    EXPECT_FALSE(reader.layout(side));
    EXPECT_EQ(reader.cache().count("layout-" + configurationDigest(side)), 1u)
        << "a foreign layout stays cached under its name";
    // Only the exact file was overwritten, so the set file still holds the original save.
    EXPECT_THAT(reader.latestForSet(side), Pointee(layoutFor(side, 1)));
}

TEST(FileLayoutStore, UnreadableFilesAreNoFilesAndAreReadAgainOnceRepaired) {
    TempFolder temp;
    const Layout layout = layoutFor(side, 1);
    const std::string document = *encodeLayout(layout);
    FileLayoutStore store(temp.path());
    // Three ways to be unreadable: empty, cut off half-way, and valid JSON without a layout's
    // fields. None may leave a cache entry, or the repaired file at the end would not be read.
    for (const std::string& broken :
         {std::string(), document.substr(0, document.size() / 2), std::string("{}")}) {
        writeFile(exactFile(temp.path(), side), broken);
        EXPECT_FALSE(store.layout(side));
        EXPECT_TRUE(store.cache().empty());
    }
    std::filesystem::create_directory(setFile(temp.path(), side));
    EXPECT_FALSE(store.latestForSet(side)) << "a folder where the file should be";

    writeFile(exactFile(temp.path(), side), document);
    EXPECT_THAT(store.layout(side), Pointee(layout));
}

TEST(FileLayoutStore, APlainFileWhereTheFolderShouldBeStopsTheSaveQuietly) {
    TempFolder temp;
    const auto folder = temp / "Kelvane";
    FileLayoutStore store(folder);
    store.save(layoutFor(side, 1), side);
    std::filesystem::remove_all(folder);
    writeFile(folder, "not a folder");

    // Must return without throwing. The cache stays at version 1 because version 2 never reached
    // the disk.
    store.save(layoutFor(side, 2), side);
    EXPECT_EQ(readFile(folder), "not a folder");
    EXPECT_THAT(store.layout(side), Pointee(layoutFor(side, 1))) << "the cache keeps what it had";
    EXPECT_THAT(store.latestForSet(side), Pointee(layoutFor(side, 1)));

    // A folder cannot be made beneath a plain file, and with no earlier save the cache stays
    // empty.
    FileLayoutStore below(folder / "deeper");
    below.save(layoutFor(side, 3), side);
    EXPECT_TRUE(below.cache().empty());
}

TEST(FileLayoutStore, AFirstFileThatCannotBeWrittenChangesNothing) {
    TempFolder temp;
    FileLayoutStore store(temp.path());
    store.save(layoutFor(side, 1), side);
    // A folder standing where the target file should be: rename fails, for root too.
    std::filesystem::remove(exactFile(temp.path(), side));
    std::filesystem::create_directory(exactFile(temp.path(), side));
    std::filesystem::create_directory(exactFile(temp.path(), side) / "occupied");

    // A new store starts with an empty cache, so anything found there afterwards would come from
    // the failed save.
    FileLayoutStore fresh(temp.path());
    fresh.save(layoutFor(side, 2), side);
    EXPECT_TRUE(fresh.cache().empty());
    // The exact file is written first and its failure ends the save, so the set file still holds
    // version 1.
    EXPECT_EQ(decodeLayout(readFile(setFile(temp.path(), side))), layoutFor(side, 1));
    EXPECT_EQ(filesIn(temp.path()).size(), 2u) << "no temporary file is left behind";
}

TEST(FileLayoutStore, ASecondFileThatCannotBeWrittenKeepsTheFirst) {
    TempFolder temp;
    FileLayoutStore store(temp.path());
    store.save(layoutFor(side, 1), side);
    std::filesystem::remove(setFile(temp.path(), side));
    std::filesystem::create_directory(setFile(temp.path(), side));
    std::filesystem::create_directory(setFile(temp.path(), side) / "occupied");

    // Here the first write succeeds and the second fails. Each cache entry follows its own file,
    // so the exact lookup gives version 2 and the set lookup version 1.
    store.save(layoutFor(side, 2), side);
    EXPECT_EQ(decodeLayout(readFile(exactFile(temp.path(), side))), layoutFor(side, 2));
    EXPECT_THAT(store.layout(side), Pointee(layoutFor(side, 2)));
    EXPECT_THAT(store.latestForSet(side), Pointee(layoutFor(side, 1)))
        << "its cache entry keeps the old";
    EXPECT_EQ(filesIn(temp.path()).size(), 2u);
}

TEST(FileLayoutStore, ALayoutThatCannotBeEncodedWritesNothing) {
    TempFolder temp;
    FileLayoutStore store(temp / "Kelvane");
    Layout layout = layoutFor(side, 1);
    // JSON has no way to write NaN, so encoding fails. That happens after the folder is made and
    // before any file is.
    layout.windows[0].frame.origin.x = std::numeric_limits<double>::quiet_NaN();
    store.save(layout, side);
    EXPECT_TRUE(store.cache().empty());
    EXPECT_TRUE(std::filesystem::is_empty(temp / "Kelvane")) << "only the folder was made";
}

TEST(FileLayoutStore, NeverWritesAWindowTitle) {
    TempFolder temp;
    const std::string title = "Quarterly salaries - CONFIDENTIAL \xe2\x9c\x93";
    FileLayoutStore store(temp.path());
    store.save(layoutFor(side, 1, title), side);
    store.save(layoutFor(otherSide, 2, title), otherSide);
    // Goes through both exact files and the shared set file. The searched words are plain ASCII,
    // so escaping of the title's last character could not hide a leak.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.path())) {
        const std::string content = readFile(entry.path());
        EXPECT_EQ(content.find("salaries"), std::string::npos) << entry.path();
        EXPECT_EQ(content.find("CONFIDENTIAL"), std::string::npos) << entry.path();
        EXPECT_NE(content.find(hashTitle(title)), std::string::npos) << "only its digest";
    }
}

} // namespace
} // namespace kelvane
