// What the snapshot commands rely on, run against the store on disk and its memory twin alike:
// the twin keeps, refuses, lists and removes as the file store does.
#include "snapshot_layout.hpp"
#include "temp_folder.hpp"

#include "kelvane/file_snapshot_store.hpp"
#include "kelvane/keys.hpp"
#include "kelvane/memory_snapshot_store.hpp"
#include "printers.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using test::layoutWith;
using test::TempFolder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Removal = SnapshotStore::Removal;

// One kind of store under test. It holds factories and not stores, so each test builds its own and
// no snapshot carries over to the next.
struct StoreKind {
    std::string name;
    // A working store, kept in `folder` when it needs one.
    std::function<std::unique_ptr<SnapshotStore>(const TempFolder& folder)> working;
    // A store that can keep nothing, as on a disk that refuses every write.
    std::function<std::unique_ptr<SnapshotStore>(const TempFolder& folder)> refusing;
};

// GoogleTest finds this by its name and prints the parameter with it; otherwise it would dump the
// raw bytes of the struct.
void PrintTo(const StoreKind& kind, std::ostream* os) {
    *os << kind.name;
}

const StoreKind fileStore{
    "File",
    [](const TempFolder& folder) {
        return std::make_unique<FileSnapshotStore>(folder / "snapshots");
    },
    [](const TempFolder& folder) {
        // A plain file takes the path where the store wants its folder, so nothing can be created
        // below it. Unlike withdrawn write permission, this also stops a test run as root. The
        // stream is a temporary and closes at the end of the statement, before the store is built.
        std::ofstream(folder / "snapshots") << "a file where the folder should be";
        return std::make_unique<FileSnapshotStore>(folder / "snapshots");
    },
};

const StoreKind memoryStore{
    "Memory",
    [](const TempFolder&) { return std::make_unique<MemorySnapshotStore>(); },
    [](const TempFolder&) {
        auto store = std::make_unique<MemorySnapshotStore>();
        // The memory store has no disk that could refuse it, so a flag plays that part.
        store->failing = true;
        return store;
    },
};

class SnapshotStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    // A new folder for each test, as GoogleTest builds the fixture anew. It outlives the store,
    // which is a local of the test body, and is removed after it.
    TempFolder folder;
};

TEST_P(SnapshotStoreContract, KeepsListsAndReplacesByExactName) {
    const auto store = GetParam().working(folder);
    EXPECT_THAT(store->names(), IsEmpty());
    EXPECT_FALSE(store->load("coding"));
    EXPECT_EQ(store->remove("coding"), Removal::missing);

    // Saved out of order to show that names() sorts. "../escape" must be kept as a plain name,
    // although it would lead out of the folder if used as a path.
    for (const char* name : {"coding", "Beta", "alpha", "../escape"}) {
        ASSERT_TRUE(store->save(Snapshot{name, layoutWith(1)})) << name;
    }
    // Bytes decide, not the alphabet: '.' is 0x2E, 'B' is 0x42 and 'a' is 0x61, so Beta comes
    // before alpha.
    EXPECT_THAT(store->names(), ElementsAre("../escape", "Beta", "alpha", "coding"))
        << "in byte order";
    EXPECT_EQ(store->load("alpha"), (Snapshot{"alpha", layoutWith(1)}));
    EXPECT_TRUE(store->contains("Beta"));
    EXPECT_FALSE(store->contains("beta")) << "names compare exactly";

    ASSERT_TRUE(store->save(Snapshot{"alpha", layoutWith(300)}));
    EXPECT_EQ(store->load("alpha"), (Snapshot{"alpha", layoutWith(300)}));
    EXPECT_EQ(store->load("coding"), (Snapshot{"coding", layoutWith(1)}));
    // Saving alpha a second time replaced it, so the four names are still four.
    EXPECT_EQ(store->names().size(), 4u);
}

TEST_P(SnapshotStoreContract, RefusesWhatHasNoDocumentAndKeepsWhatItHad) {
    const auto store = GetParam().working(folder);
    ASSERT_TRUE(store->save(Snapshot{"coding", layoutWith(1)}));
    Layout infinite = layoutWith(2);
    // JSON has no way to write infinity, so this layout cannot become a document.
    infinite.windows[0].frame.origin.x = std::numeric_limits<double>::infinity();
    struct Case {
        std::string what;
        Snapshot snapshot;
    };
    // The last case uses the name already kept, so a store that removed or overwrote the old
    // snapshot before checking the new one would be caught. In the second, the space after \xff
    // ends the escape; without it the b of "byte" would be read as another hex digit.
    const std::vector<Case> cases = {
        {"an empty name", Snapshot{"", layoutWith(2)}},
        {"a name that is not UTF-8", Snapshot{"bad \xff byte", layoutWith(2)}},
        {"a non-finite frame", Snapshot{"coding", infinite}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(store->save(c.snapshot));
        EXPECT_THAT(store->names(), ElementsAre("coding"));
        EXPECT_EQ(store->load("coding"), (Snapshot{"coding", layoutWith(1)}))
            << "the one kept under the name is left as it was";
    }
    // For names that can never be saved, loading finds nothing and removing answers missing, not
    // failed.
    for (const char* name : {"", "bad \xff byte"}) {
        EXPECT_FALSE(store->load(name));
        EXPECT_EQ(store->remove(name), Removal::missing);
    }
}

TEST_P(SnapshotStoreContract, RemovesOnlyWhatItHolds) {
    const auto store = GetParam().working(folder);
    ASSERT_TRUE(store->save(Snapshot{"coding", layoutWith(1)}));
    ASSERT_TRUE(store->save(Snapshot{"meeting", layoutWith(2)}));
    // Differs from the kept name only in case, and must miss even where the file system treats
    // both spellings as one.
    EXPECT_EQ(store->remove("Coding"), Removal::missing);
    EXPECT_EQ(store->remove("coding"), Removal::removed);
    EXPECT_EQ(store->remove("coding"), Removal::missing);
    EXPECT_FALSE(store->load("coding"));
    EXPECT_THAT(store->names(), ElementsAre("meeting"));
}

TEST_P(SnapshotStoreContract, AStoreThatCannotWriteKeepsNothing) {
    const auto store = GetParam().refusing(folder);
    EXPECT_FALSE(store->save(Snapshot{"coding", layoutWith(1)}));
    EXPECT_FALSE(store->load("coding"));
    EXPECT_THAT(store->names(), IsEmpty());
    // Missing and not failed: the refused save left nothing behind that a removal could fail on.
    EXPECT_EQ(store->remove("coding"), Removal::missing);
}

INSTANTIATE_TEST_SUITE_P(BothStores, SnapshotStoreContract,
                         ::testing::Values(fileStore, memoryStore),
                         [](const ::testing::TestParamInfo<StoreKind>& info) {
                             // Becomes the last part of the test's name, as in
                             // KeepsListsAndReplacesByExactName/File. It has to be unique and made
                             // of letters, digits or underscores.
                             return info.param.name;
                         });

TEST(MemorySnapshotStore, WhileFailingARemovalFailsAndKeepsTheSnapshot) {
    MemorySnapshotStore store;
    ASSERT_TRUE(store.save(Snapshot{"coding", layoutWith(1)}));
    store.failing = true;
    EXPECT_EQ(store.remove("coding"), Removal::failed);
    // A name that is not held answers missing even while the store fails, so failed means that a
    // snapshot is there and stayed.
    EXPECT_EQ(store.remove("other"), Removal::missing);
    EXPECT_FALSE(store.save(Snapshot{"coding", layoutWith(2)}));
    EXPECT_EQ(store.load("coding"), (Snapshot{"coding", layoutWith(1)}));
}

} // namespace
} // namespace kelvane
