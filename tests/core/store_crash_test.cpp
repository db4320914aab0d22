// A process killed at any moment while saving leaves only complete layouts behind.
#include "kelvane/file_layout_store.hpp"
#include "kelvane/keys.hpp"
#include "kelvane/layout_json.hpp"

#include "temp_folder.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <random>
#include <regex>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kelvane {
namespace {

// The moment of a kill is a matter of chance, so it takes many rounds to hit the different stages
// of a save.
constexpr int kills = 150;

// The first two hold the same displays in two arrangements, the third just one of them, so the
// child keeps replacing layouts for several keys.
const DisplayConfiguration configurations[] = {
    DisplayConfiguration({{"A", Rect(0, 0, 1512, 982)}, {"B", Rect(1512, 0, 1920, 1080)}}),
    DisplayConfiguration({{"A", Rect(0, 0, 1512, 982)}, {"B", Rect(-1920, 0, 1920, 1080)}}),
    DisplayConfiguration({{"A", Rect(0, 0, 1512, 982)}}),
};

// Large enough that a write takes a while, different on every round.
Layout layoutOfRound(const DisplayConfiguration& c, int round) {
    // The round is stored as the time saved and also goes into each window. This lets the test
    // read the round back from a file and rebuild the exact layout it should hold.
    Layout layout{configurationKey(c), TimePoint::fromSeconds(round), {}, c.displays(), "boot"};
    for (int i = 0; i < 400; ++i) {
        layout.windows.push_back(SavedWindow::withTitle("com.example.app" + std::to_string(i),
                                                        round, static_cast<WindowNumber>(i), "w",
                                                        Rect(i, round, 640, 480)));
    }
    return layout;
}

// Runs in the child until it is killed. It must not return, or the child would go on through the
// parent's test code.
[[noreturn]] void saveForever(const std::filesystem::path& folder) {
    FileLayoutStore store(folder);
    for (int round = 1;; ++round) {
        const auto& c = configurations[round % 3];
        store.save(layoutOfRound(c, round), c);
    }
}

TEST(FileLayoutStoreCrash, EveryLayoutFileIsCompleteAfterAKill) {
    test::TempFolder temp;
    const std::regex layoutName("(layout|set)-[0-9a-f]{16}\\.json");
    // A fixed seed gives the same pauses on each run, though where in a save the kill lands still
    // depends on scheduling.
    std::mt19937 random(8675309);
    // In microseconds, so the child lives for up to 15 milliseconds after the fork and some are
    // killed before their first save.
    std::uniform_int_distribution<int> pause(0, 15000);
    int filesChecked = 0;
    int interruptedWrites = 0;

    for (int kill = 0; kill < kills; ++kill) {
        const pid_t child = ::fork();
        // This has to stop the test before the kill below: fork returns -1 on failure, and kill
        // with -1 signals every process the user may signal.
        ASSERT_GE(child, 0);
        if (child == 0) {
            saveForever(temp.path());
        }
        std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so that nothing writes to the folder while it is read,
        // and leaves no zombie behind.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that ended by itself would mean the saving loop was left, and the round would
        // prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status));

        if (!std::filesystem::exists(temp.path())) {
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(temp.path())) {
            const std::string name = entry.path().filename().string();
            if (!std::regex_match(name, layoutName)) {
                // Only a temporary file of a write the kill interrupted may stand beside them.
                EXPECT_EQ(name.rfind(".tmp-", 0), 0u) << name;
                ++interruptedWrites;
                // Removed so that the next round counts only what its own kill left behind. The
                // layout files stay and are checked again after later kills.
                std::filesystem::remove(entry.path());
                continue;
            }
            const auto layout = test::readFile(entry.path());
            const auto decoded = decodeLayout(layout);
            ASSERT_TRUE(decoded) << "after kill " << kill << ": " << name << " holds "
                                 << layout.size() << " bytes";
            EXPECT_EQ(decoded->windows.size(), 400u);
            ++filesChecked;
        }
        // What a fresh store finds is a whole layout for that very configuration.
        FileLayoutStore fresh(temp.path());
        for (const auto& c : configurations) {
            // Finding nothing is allowed, since the children so far may have died before saving
            // this configuration.
            if (const auto found = fresh.layout(c)) {
                EXPECT_EQ(found->configurationKey, configurationKey(c));
                const int round = static_cast<int>(found->savedAt.secondsSinceReferenceDate);
                // Comparing with the rebuilt layout also catches a file that parses but mixes two
                // rounds. Round numbers are small whole numbers, so the way through a double loses
                // nothing.
                EXPECT_EQ(*found, layoutOfRound(c, round));
            }
        }
    }
    EXPECT_GT(filesChecked, kills) << "the child should have saved before most kills";
    // Not asserted, since timing decides it; a run that never caught a write mid-way proves less.
    RecordProperty("interruptedWrites", interruptedWrites);
    std::cout << interruptedWrites << " of " << kills << " kills interrupted a write\n";
}

} // namespace
} // namespace kelvane
