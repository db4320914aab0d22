// Named snapshots on disk: one document per name, in the layout's format plus the name, named
// by a digest of the name, written atomically and read back by any later store.
#include "snapshot_layout.hpp"
#include "temp_folder.hpp"

#include "kelvane/file_snapshot_store.hpp"
#include "kelvane/keys.hpp"
#include "kelvane/layout_json.hpp"
#include "printers.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kelvane {
namespace {

using test::layoutWith;
using test::readFile;
using test::TempFolder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> sortedFilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SnapshotDocument, IsTheLayoutDocumentWithItsName) {
    const Snapshot snapshot{"coding", layoutWith(10.25)};
    const std::optional<std::string> document = encodeSnapshot(snapshot);
    ASSERT_TRUE(document);
    // Keys stay sorted: "name" falls between "displays" and "savedAt".
    const std::string layout = *encodeLayout(snapshot.layout);
    const std::size_t savedAt = layout.find(",\"savedAt\"");
    ASSERT_NE(savedAt, std::string::npos);
    EXPECT_EQ(*document,
              layout.substr(0, savedAt) + ",\"name\":\"coding\"" + layout.substr(savedAt));
    EXPECT_EQ(decodeSnapshot(*document), snapshot);
    // A layout reader takes it for the layout it holds.
    EXPECT_EQ(decodeLayout(*document), snapshot.layout);

    EXPECT_FALSE(encodeSnapshot(Snapshot{"", snapshot.layout}));
    EXPECT_FALSE(encodeSnapshot(Snapshot{"bad \xff byte", snapshot.layout}));
    EXPECT_FALSE(decodeSnapshot(layout)) << "a layout without a name is no snapshot";
}

TEST(FileSnapshotStore, WritesOneFileNamedByTheDigestAndReadsItBack) {
    TempFolder folder;
    const std::filesystem::path snapshots = folder / "snapshots";
    FileSnapshotStore store(snapshots);
    EXPECT_FALSE(std::filesystem::exists(snapshots));
    EXPECT_THAT(store.names(), IsEmpty());

    // Names that would be paths, or odd in a file name, stay inside the folder.
    const std::vector<std::string> names = {
        "coding", "../escape", "a/b", "R&D", "\u202Ereversed\u200F", "meeting"};
    for (const std::string& name : names) {
        ASSERT_TRUE(store.save(Snapshot{name, layoutWith(1)})) << name;
    }
    std::vector<std::string> expectedFiles;
    for (const std::string& name : names) {
        expectedFiles.push_back("snapshot-" + shortDigest(name) + ".json");
    }
    std::sort(expectedFiles.begin(), expectedFiles.end());
    EXPECT_EQ(sortedFilesIn(snapshots), expectedFiles) << "no temporary file is left behind";
    EXPECT_EQ(sortedFilesIn(folder.path()), std::vector<std::string>{"snapshots"});
    EXPECT_EQ(readFile(snapshots / FileSnapshotStore::fileName("coding")),
              *encodeSnapshot(Snapshot{"coding", layoutWith(1)}));

    const FileSnapshotStore later(snapshots);
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(later.names(), sorted);
    EXPECT_EQ(later.load("a/b"), (Snapshot{"a/b", layoutWith(1)}));
    EXPECT_FALSE(later.load("Coding")) << "names compare exactly";
}

// One store lives as long as the application: what others do to the folder meanwhile shows in
// its next list, though it reads only the files that changed.
TEST(FileSnapshotStore, AListKeptBetweenCallsFollowsWhatOthersDoToTheFolder) {
    TempFolder folder;
    const auto rule = [](std::string_view name) { return name != "refused"; };
    const FileSnapshotStore running(folder.path(), rule);
    FileSnapshotStore other(folder.path(), rule);
    ASSERT_TRUE(other.save(Snapshot{"coding", layoutWith(1)}));
    ASSERT_TRUE(other.save(Snapshot{"music", layoutWith(2)}));
    EXPECT_THAT(running.names(), ElementsAre("coding", "music"));

    ASSERT_TRUE(other.save(Snapshot{"reading", layoutWith(3)}));
    EXPECT_EQ(other.remove("music"), FileSnapshotStore::Removal::removed);
    ASSERT_TRUE(other.save(Snapshot{"coding", layoutWith(4)}));
    EXPECT_THAT(running.names(), ElementsAre("coding", "reading"));

    // Written in place: the file keeps its inode, and now holds another name's document, or
    // one under a name the rule refuses.
    const auto coding = folder / FileSnapshotStore::fileName("coding");
    std::ofstream(coding, std::ios::binary | std::ios::trunc)
        << *encodeSnapshot(Snapshot{"elsewhere", layoutWith(5)});
    EXPECT_THAT(running.names(), ElementsAre("reading"));
    std::ofstream(coding, std::ios::binary | std::ios::trunc)
        << *encodeSnapshot(Snapshot{"coding", layoutWith(6)});
    EXPECT_THAT(running.names(), ElementsAre("coding", "reading")) << "and back";
    const auto refused = folder / FileSnapshotStore::fileName("refused");
    std::ofstream(refused, std::ios::binary) << *encodeSnapshot(Snapshot{"refused", layoutWith(7)});
    EXPECT_THAT(running.names(), ElementsAre("coding", "reading"));
    EXPECT_THAT(running.names(), ElementsAre("coding", "reading")) << "and still, unread";

    std::filesystem::remove_all(folder.path());
    EXPECT_THAT(running.names(), IsEmpty());
}

TEST(FileSnapshotStore, ReplacesOnlyTheSameNameAndDeletesOnlyWhatItHolds) {
    TempFolder folder;
    FileSnapshotStore store(folder.path());
    ASSERT_TRUE(store.save(Snapshot{"coding", layoutWith(1)}));
    ASSERT_TRUE(store.save(Snapshot{"coding", layoutWith(2)}));
    EXPECT_EQ(store.load("coding")->layout, layoutWith(2));
    EXPECT_EQ(store.names(), std::vector<std::string>{"coding"});

    // Another name's document under this name's file (as two names sharing a digest would):
    // it is neither read as this name, nor overwritten, nor deleted.
    const std::filesystem::path file = folder / FileSnapshotStore::fileName("other");
    {
        std::ofstream out(file, std::ios::binary);
        out << *encodeSnapshot(Snapshot{"intruder", layoutWith(3)});
    }
    EXPECT_FALSE(store.load("other"));
    EXPECT_FALSE(store.save(Snapshot{"other", layoutWith(4)}));
    EXPECT_EQ(store.remove("other"), FileSnapshotStore::Removal::missing);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(store.names(), std::vector<std::string>{"coding"})
        << "a document only counts under its own name's file";

    // Broken documents are no snapshots.
    {
        std::ofstream out(folder / FileSnapshotStore::fileName("broken"), std::ios::binary);
        out << "{\"name\":\"broken\"";
    }
    EXPECT_FALSE(store.load("broken"));

    EXPECT_EQ(store.remove("coding"), FileSnapshotStore::Removal::removed);
    EXPECT_EQ(store.remove("coding"), FileSnapshotStore::Removal::missing);
    EXPECT_THAT(store.names(), IsEmpty());
}

TEST(FileSnapshotStore, FailsWithoutAFolderAndChangesNothing) {
    TempFolder folder;
    {
        std::ofstream out(folder / "snapshots");
        out << "a file where the folder should be";
    }
    FileSnapshotStore store(folder / "snapshots");
    EXPECT_FALSE(store.save(Snapshot{"coding", layoutWith(1)}));
    EXPECT_THAT(store.names(), IsEmpty());
    EXPECT_EQ(store.remove("coding"), FileSnapshotStore::Removal::missing);
    Layout infinite = layoutWith(1);
    infinite.windows[0].frame.origin.x = std::numeric_limits<double>::infinity();
    FileSnapshotStore good(folder / "good");
    EXPECT_FALSE(good.save(Snapshot{"coding", infinite}));
    EXPECT_FALSE(std::filesystem::exists(folder / "good" / FileSnapshotStore::fileName("coding")));
}

// Large enough that a write takes a while; the round is in every window's frame.
Layout bigLayout(int round) {
    Layout layout = layoutWith(round);
    for (int i = 0; i < 400; ++i) {
        layout.windows.push_back(SavedWindow("app.b", 20, static_cast<WindowNumber>(100 + i), "",
                                             Rect(i, round, 640, 480)));
    }
    return layout;
}

TEST(FileSnapshotStore, AKilledSaveLeavesTheOldSnapshotOrTheNewOneWhole) {
    TempFolder folder;
    std::mt19937 random(20240506);
    std::uniform_int_distribution<int> pause(0, 15000);
    for (int kill = 0; kill < 60; ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            FileSnapshotStore store(folder.path());
            for (int round = 1;; ++round) {
                store.save(Snapshot{"coding", bigLayout(round)});
                if (round == 1) {
                    // One whole snapshot is on disk: from here on, any kill lands mid-way or
                    // between two saves.
                    const char byte = 1;
                    (void)!::write(ready[1], &byte, 1);
                }
            }
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const FileSnapshotStore store(folder.path());
        const auto snapshot = store.load("coding");
        ASSERT_TRUE(snapshot) << "after kill " << kill;
        const auto round = static_cast<int>(snapshot->layout.windows.at(0).frame.origin.x);
        EXPECT_EQ(snapshot->layout, bigLayout(round)) << "after kill " << kill;
        EXPECT_THAT(store.names(), ElementsAre("coding"));
    }
}

} // namespace
} // namespace kelvane
