// A zenity dialog on GNOME Shell whose size the user changed while its output was gone: Kelvane's
// restore gives it back its place and its size. Debian 12's zenity draws it with GTK 3; Debian
// 13's with GTK 4, which marks it modal though it has no parent, and GNOME Shell 48 types it a
// modal dialog.
#include "desktop_test.hpp"
#include "test_processes.hpp"

#include "kelvane/engine.hpp"
#include "kelvane/memory_layout_store.hpp"

#include <gtest/gtest.h>

#include <iostream>

namespace kelvane::test {
namespace {

class GnomeGtkSizeTest : public DesktopTest, public ::testing::TestWithParam<Release> {
protected:
    void SetUp() override {
        if (!requireTool("zenity", "zenity")) {
            return;
        }
        startDesktop(Desktop::gnomeShell, GetParam());
    }
    // The dialog is ended before its desktop, so it never outlives the session it draws on.
    void TearDown() override {
        endProcess(dialog_);
        stopDesktop();
    }
    pid_t dialog_ = -1;
};

TEST_P(GnomeGtkSizeTest, AGtkDialogResizedWhileItsOutputWasGoneComesBackAtItsSize) {
    // SetUp returns before starting a desktop when zenity is missing, so session_ can be null
    // here.
    if (!session_) {
        return;
    }
    std::vector<std::string> environment = session_->clientEnvironment();
    environment.push_back("GDK_BACKEND=wayland");
    dialog_ = spawnProcess({{"zenity", "--text-info", "--filename=/etc/os-release",
                             "--title=gtk dialog", "--width=420", "--height=320"},
                            environment});
    ASSERT_TRUE(waitFor([&] { return window("gtk dialog").has_value(); }, 20s));
    // With x from 1400 to 1820 the dialog lies wholly on the second output, so turning that output
    // off takes its place away.
    const Rect saved(1400, 100, 420, 320);
    ASSERT_TRUE(place("gtk dialog", saved, false));

    auto store = std::make_shared<MemoryLayoutStore>();
    Engine engine(system_, store);
    TimePoint now = TimePoint::fromSeconds(800'000'000);
    int firings = 0;
    // Each call lets half a second pass in real time, for the shell to carry out moves, and adds
    // the same to the engine's clock.
    const auto tick = [&] {
        std::this_thread::sleep_for(500ms);
        now += 0.5;
        // A busy engine is ticked on every call and firings stays as it is; an idle one only on
        // every second call, so four idle calls tick it twice.
        if (engine.isBusy() || ++firings % 2 == 0) {
            engine.tick(now);
        }
    };
    for (int i = 0; i < 4; ++i) {
        tick();
    }
    ASSERT_EQ(store->layouts.size(), 1u);

    ASSERT_TRUE(session_->setOutput(session_->secondOutput(), false));
    ASSERT_TRUE(waitFor([&] { return system_->displays().size() == 1; }));
    engine.screensChanged(now);
    // At least four rounds run even if the engine is not busy yet, and at most 30, about 15
    // seconds.
    for (int i = 0; i < 30 && (i < 4 || engine.isBusy()); ++i) {
        tick();
    }
    const auto gathered = window("gtk dialog");
    ASSERT_TRUE(gathered);
    // Only the width changes, from 420 to 300, so a restore that merely moved the dialog back
    // would fail the final check.
    ASSERT_TRUE(place("gtk dialog",
                      Rect(gathered->frame.origin.x, gathered->frame.origin.y, 300, 320), false));
    // Six seconds let the engine tick with the narrower dialog before the output returns.
    for (int i = 0; i < 12; ++i) {
        tick();
    }

    ASSERT_TRUE(session_->setOutput(session_->secondOutput(), true));
    ASSERT_TRUE(waitFor([&] { return system_->displays().size() == 2; }));
    engine.screensChanged(now);
    for (int i = 0; i < 40 && (i < 4 || engine.isBusy()); ++i) {
        tick();
    }
    // Two more seconds pass, so a late change of the frame shows before it is read.
    for (int i = 0; i < 4; ++i) {
        tick();
    }
    const auto back = window("gtk dialog");
    ASSERT_TRUE(back);
    EXPECT_TRUE(within1px(back->frame, saved)) << ::testing::PrintToString(back->frame)
                                               << " instead of " << ::testing::PrintToString(saved);
    std::cout << "[ figures  ] " << nameOf(Desktop::gnomeShell, GetParam())
              << ", a zenity dialog resized while its output was gone: back at "
              << ::testing::PrintToString(back->frame) << " for " << ::testing::PrintToString(saved)
              << "\n";
}

INSTANTIATE_TEST_SUITE_P(, GnomeGtkSizeTest, ::testing::ValuesIn(desktopReleases()),
                         releaseName<Desktop::gnomeShell>);

} // namespace
} // namespace kelvane::test
