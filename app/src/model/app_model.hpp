// The one long-lived object of the application: it owns the engine and the serial queue it runs
// on, keeps the user's settings, turns engine events into the status line, follows the
// permission and login-item states, and wires the system's notifications and the timers to the
// engine. The menu, the menu-bar icon and the welcome window observe its five fields.
#pragma once

#include "menu/excludable_apps.hpp"
#include "model/app_settings.hpp"
#include "model/clock.hpp"
#include "model/engine_queue.hpp"
#include "model/mailbox.hpp"
#include "platform/platform_services.hpp"
#include "platform/window_access.hpp"

#include "kelvane/engine.hpp"
#include "kelvane/layout_store.hpp"
#include "kelvane/snapshot_store.hpp"
#include "kelvane/window_system.hpp"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace kelvane {

class SaveTick;
class WindowSystemListener;

// What the model is built from: the platform's services and settings store, the window system,
// what it lets Kelvane do, the layout store the engine works on, and the clock.
struct AppEnvironment {
    std::shared_ptr<PlatformServices> services;
    std::shared_ptr<WindowAccess> access;
    std::shared_ptr<QSettings> settings;
    std::shared_ptr<WindowSystem> windowSystem;
    std::shared_ptr<LayoutStore> store;
    // Named snapshots; absent, the snapshot commands fail.
    std::shared_ptr<SnapshotStore> snapshots;
    Clock clock = systemClock();
};

class AppModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isTrusted READ isTrusted NOTIFY isTrustedChanged)
    Q_PROPERTY(bool autoRestore READ autoRestore WRITE setAutoRestore NOTIFY autoRestoreChanged)
    Q_PROPERTY(QStringList excluded READ excludedList NOTIFY excludedChanged)
    Q_PROPERTY(bool launchAtLogin READ launchAtLogin NOTIFY launchAtLoginChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(QStringList snapshotNames READ snapshotNames NOTIFY snapshotNamesChanged)

public:
    // The process's model, built over the platform on first use and never destroyed.
    static AppModel& shared();

    explicit AppModel(AppEnvironment environment, QObject* parent = nullptr);
    // Only tests end a model: it stops listening and lets the queued engine work finish.
    ~AppModel() override;

    // --- Published fields; every assignment notifies, also of an equal value ---
    bool isTrusted() const { return isTrusted_; }
    bool autoRestore() const { return autoRestore_; }
    // Written to the settings and handed to the engine.
    void setAutoRestore(bool on);
    const std::set<QString>& excluded() const { return excluded_; }
    QStringList excludedList() const { return QStringList(excluded_.begin(), excluded_.end()); }
    // Written to the settings and handed to the engine.
    void setExcluded(std::set<QString> ids);
    bool launchAtLogin() const { return launchAtLogin_; }
    const QString& status() const { return status_; }
    // The names of the snapshots on disk, in the order the menu shows them.
    const QStringList& snapshotNames() const { return snapshotNames_; }

    // Tells observers to re-render without assigning a field.
    void announceChange();

    // --- Settings and commands ---
    void pushSettings();
    void saveExcluded();
    void toggleExcluded(const QString& id);
    std::vector<ExcludableApp> excludableApps() const;
    // The same rows from a list of running applications read earlier: asking the system for
    // the running applications is the costly part, so a menu asks only when it opens.
    std::vector<ExcludableApp> excludableApps(const std::vector<RunningApplication>& running) const;
    // What a command ends with, on the main thread: the engine's answer, absent when there was
    // nothing to work on.
    using EngineDone = std::function<void(const std::optional<EngineEvent>&)>;
    void saveLayoutNow(EngineDone done = {});
    void restoreLayoutNow(EngineDone done = {});
    void handleEvent(const EngineEvent& event);
    TimePoint now() const { return clock_(); }

    // --- Named snapshots ---
    // Each one runs on the engine queue, sets the status line and then calls `done` on the
    // main thread with the result and the status text.
    enum class SnapshotResult { done, noSuchSnapshot, nothingToSave, busy, failed };
    using SnapshotDone = std::function<void(SnapshotResult, const QString& message)>;
    // `name` is already normalised. Replaces a snapshot of the same name.
    void saveSnapshot(const QString& name, SnapshotDone done = {});
    void restoreSnapshot(const QString& name, SnapshotDone done = {});
    void deleteSnapshot(const QString& name, SnapshotDone done = {});
    // Reads the names afresh from the folder; `done` gets them on the main thread.
    void refreshSnapshots(std::function<void(const QStringList&)> done = {});

    // --- Permission, login item, onboarding ---
    // Where Kelvane sets access up itself: how far it has come (read while not trusted), and
    // what the last request came to, empty before any.
    AccessSetup accessSetup() const { return accessSetup_; }
    const QString& accessSetupNote() const { return accessSetupNote_; }
    bool isInApplicationsFolder() const;
    void refreshState();
    void setLaunchAtLogin(bool on);
    void requestAccessibility();
    void openAccessibilitySettings();
    void finishOnboarding(bool openAtLogin);
    bool onboarded() const { return settings_.onboarded(); }

    // --- What the views and tests reach ---
    PlatformServices& services() const { return *services_; }
    WindowAccess& access() const { return *access_; }
    PlatformKind platform() const { return services_->kind(); }
    // Use only on the queue.
    const std::shared_ptr<Engine>& engine() const { return engine_; }
    EngineQueue& queue() const { return *queue_; }
    const QList<QMetaObject::Connection>& observers() const { return observers_; }
    const QTimer* statePoll() const { return statePoll_; }
    // Lives on the queue's thread; use only there. Absent until the queue has started it.
    SaveTick* saveTick() const { return saveTick_.load(); }

signals:
    void isTrustedChanged();
    void autoRestoreChanged();
    void excludedChanged();
    void launchAtLoginChanged();
    void statusChanged();
    void snapshotNamesChanged();
    // After every field assignment and every announced change.
    void changed();

private:
    void setIsTrusted(bool on);
    void setLaunchAtLoginField(bool on);
    void setStatus(QString text);
    void setSnapshotNames(QStringList names);
    // On the queue: the names on disk. Then on the main thread: the names, the status, `done`.
    QStringList storedSnapshotNames() const;
    void finishSnapshot(SnapshotResult result, QString message, SnapshotDone done);
    void subscribeToNotifications();
    // On the queue's thread: the tick timer, and the listener that hands the window system's
    // events to the engine there.
    void startEngineThreadWork(std::shared_ptr<WindowSystem> windowSystem);
    void startStatePoll();

    std::shared_ptr<PlatformServices> services_;
    std::shared_ptr<WindowAccess> access_;
    bool isTrusted_ = false;
    AccessSetup accessSetup_ = AccessSetup::notApplicable;
    QString accessSetupNote_;
    bool autoRestore_ = true;
    std::set<QString> excluded_;
    bool launchAtLogin_ = false;
    QString status_;
    QStringList snapshotNames_;
    AppSettings settings_;
    std::shared_ptr<EngineQueue> queue_;
    // Where the queue hands outcomes back to the main thread.
    Mailbox* inbox_ = new Mailbox(this);
    std::shared_ptr<Engine> engine_;
    std::shared_ptr<SnapshotStore> snapshots_;
    Clock clock_;
    std::atomic<SaveTick*> saveTick_{nullptr};
    // Lives on the queue's thread beside the tick; ended there before the queue stops.
    std::atomic<WindowSystemListener*> listener_{nullptr};
    QList<QMetaObject::Connection> observers_;
    QTimer* statePoll_ = nullptr;
};

} // namespace kelvane
