// The snapshots folder keeps the layout folder's rules: made for the user alone (and an older
// folder open to others closed), and swept of the temporary files of saves that were killed.
#include "temp_folder.hpp"

#include "kelvane/file_snapshot_store.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <set>

namespace kelvane {
namespace {

using test::filesIn;
using test::TempFolder;

// Does not follow links, so a link's own mode would be reported. The mask drops the file type and
// keeps the permission, set-id and sticky bits. If the call fails, the test is marked failed and
// the zeroed struct yields 0.
unsigned modeOf(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0);
    return status.st_mode & 07777;
}

TEST(SnapshotFolder, IsTheUsersAloneWhetherNewOrLeftOpenByAnEarlierRelease) {
    TempFolder temp;
    FileSnapshotStore fresh(temp / "data" / "snapshots");
    ASSERT_TRUE(fresh.save(Snapshot{"coding", Layout{}}));
    EXPECT_EQ(modeOf(temp / "data" / "snapshots"), 0700u);
    EXPECT_EQ(modeOf(temp / "data" / "snapshots" / FileSnapshotStore::fileName("coding")), 0600u);

    std::filesystem::create_directory(temp / "open");
    // Sets the mode explicitly, since what create_directory gives depends on the umask. The save
    // must then narrow 0755 to 0700.
    ASSERT_EQ(::chmod((temp / "open").c_str(), 0755), 0);
    FileSnapshotStore open(temp / "open");
    ASSERT_TRUE(open.save(Snapshot{"coding", Layout{}}));
    EXPECT_EQ(modeOf(temp / "open"), 0700u);
}

TEST(SnapshotFolder, ASaveSweepsTheStaleTemporaryFilesOfSnapshotsOnly) {
    TempFolder temp;
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2);
    const std::string own = ".tmp-snapshot-0123456789abcdef.json.a1B2c3";
    const std::string young = ".tmp-snapshot-fedcba9876543210.json.Q9w8e7";
    const std::string foreign = ".tmp-notes.txt.a1B2c3";
    // Stale and well formed, but it belongs to the layout store, so a snapshot save has to leave
    // it even in a shared folder.
    const std::string layout = ".tmp-layout-0123456789abcdef.json.a1B2c3";
    const std::string ownFolder = ".tmp-snapshot-aaaaaaaaaaaaaaaa.json.ffffff";
    for (const std::string& name : {own, young, foreign, layout}) {
        std::ofstream(temp / name) << "partial";
    }
    std::filesystem::create_directory(temp / ownFolder);
    // The recent file is missing here, so its current time protects it. The matching folder is
    // aged, so only its being a folder can spare it.
    for (const std::string& name : {own, foreign, layout, ownFolder}) {
        std::filesystem::last_write_time(temp / name, old);
    }
    FileSnapshotStore store(temp.path());
    EXPECT_EQ(store.names(), std::vector<std::string>{}) << "reading sweeps nothing";
    EXPECT_TRUE(std::filesystem::exists(temp / own));
    // The first save triggers the sweep: of the five leftovers only the old snapshot file goes,
    // and the new document joins the other four.
    ASSERT_TRUE(store.save(Snapshot{"coding", Layout{}}));
    EXPECT_EQ(filesIn(temp.path()), (std::set<std::string>{young, foreign, layout, ownFolder,
                                                           FileSnapshotStore::fileName("coding")}))
        << "only the snapshots' own, only when older than a minute";
}

} // namespace
} // namespace kelvane
