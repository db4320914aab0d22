// The small world the shell's tests build a model in: scripted platform services, a settings
// file in a temporary folder, a scripted window system, a memory store and a clock the test
// sets. Engine state and the scripted world are only touched on the engine queue.
#pragma once

#include "engine_test_access.hpp"
#include "model/app_model.hpp"
#include "scripted_platform_services.hpp"

#include "kelvane/file_snapshot_store.hpp"
#include "kelvane/memory_layout_store.hpp"
#include "kelvane/scripted_window_system.hpp"

#include <QCoreApplication>
#include <QDateTime>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimeZone>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace kelvane::test {

// 9:41 in the morning, UTC (the suite runs in UTC).
inline TimePoint nineFortyOne() {
    const QDateTime time(QDate(2024, 5, 6), QTime(9, 41), QTimeZone::utc());
    return TimePoint::fromSeconds(static_cast<double>(time.toSecsSinceEpoch()) -
                                  referenceDateUnixSeconds);
}

// The text with the narrow no-break space that newer locale data (Qt 6.8's) puts between a time
// and its "AM" as a plain space, so that one expectation holds on every Qt.
inline QString plainSpaces(QString text) {
    return text.replace(QChar(0x202F), QLatin1Char(' '));
}
inline std::string plainSpaces(const std::string& text) {
    return plainSpaces(QString::fromStdString(text)).toStdString();
}

class TestSettings {
public:
    TestSettings()
        : store(std::make_shared<QSettings>(dir.filePath(QStringLiteral("Kelvane.conf")),
                                            QSettings::IniFormat)) {}

    // A second reader of the same file, as the next launch would see it.
    QSettings reread() const {
        return QSettings(dir.filePath(QStringLiteral("Kelvane.conf")), QSettings::IniFormat);
    }

    QTemporaryDir dir;
    std::shared_ptr<QSettings> store;
};

class ModelWorld {
public:
    ModelWorld(PlatformKind kind = PlatformKind::macOS)
        : services(std::make_shared<ScriptedPlatformServices>(kind)),
          system(std::make_shared<ScriptedWindowSystem>()),
          store(std::make_shared<MemoryLayoutStore>()),
          now(std::make_shared<std::atomic<double>>(nineFortyOne().secondsSinceReferenceDate)) {
        system->addDisplay("D1", Rect(0, 0, 1920, 1080));
    }

    AppEnvironment environment() {
        AppEnvironment environment;
        environment.services = services;
        environment.access = services;
        environment.settings = settings.store;
        environment.windowSystem = system;
        environment.store = store;
        environment.snapshots = snapshots;
        environment.clock = [now = now] { return TimePoint::fromSeconds(now->load()); };
        return environment;
    }

    AppModel& makeModel() {
        model = std::make_unique<AppModel>(environment());
        return *model;
    }

    // Runs on the engine queue and waits.
    void onQueue(const std::function<void()>& work) { model->queue().sync(work); }

    // Lets the queue finish what was posted, then delivers what it posted back.
    void drain() {
        model->queue().sync([] {});
        QCoreApplication::processEvents();
    }

    void advance(double seconds) { now->store(now->load() + seconds); }

    // The window system's events as they would arrive: waits until the engine thread has been
    // told, then delivers what it handed the main thread.
    void tell(const WindowSystemChanges& changes) {
        const std::size_t before = system->toldDispatches.load();
        system->post(changes);
        for (int wait = 0; wait < 5000 && system->toldDispatches.load() == before; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        drain();
    }

    std::shared_ptr<ScriptedPlatformServices> services;
    TestSettings settings;
    std::shared_ptr<ScriptedWindowSystem> system;
    std::shared_ptr<MemoryLayoutStore> store;
    QTemporaryDir snapshotFolder;
    std::shared_ptr<FileSnapshotStore> snapshots = std::make_shared<FileSnapshotStore>(
        snapshotFolder.filePath(QStringLiteral("snapshots")).toStdString());
    std::shared_ptr<std::atomic<double>> now;
    std::unique_ptr<AppModel> model;
};

} // namespace kelvane::test
