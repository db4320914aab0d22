#include "model/app_model.hpp"

#include "launch/app_identity.hpp"
#include "model/window_system_listener.hpp"
#include "platform/platform_environment.hpp"
#include "texts/status_text.hpp"
#include "texts/texts.hpp"

#include <QPointer>

namespace kelvane {

AppModel& AppModel::shared() {
    // Never destroyed: the model lives as long as the process.
    static AppModel* model = new AppModel(makePlatformEnvironment());
    return *model;
}

AppModel::AppModel(AppEnvironment environment, QObject* parent)
    : QObject(parent), services_(std::move(environment.services)),
      access_(std::move(environment.access)), settings_(std::move(environment.settings)),
      snapshots_(std::move(environment.snapshots)), clock_(std::move(environment.clock)) {
    isTrusted_ = access_->isTrusted();
    accessSetup_ = access_->accessSetup();
    launchAtLogin_ = services_->loginItemStatus() == LoginItemStatus::enabled;
    queue_ = std::make_shared<EngineQueue>(identity::engineQueueLabel());
    autoRestore_ = settings_.autoRestore();
    excluded_ = settings_.excludedBundleIDs();
    std::shared_ptr<WindowSystem> windowSystem = environment.windowSystem;
    engine_ = std::make_shared<Engine>(std::move(environment.windowSystem),
                                       std::move(environment.store), EngineSettings{});

    // The callback runs on the queue and never waits for the main thread. A call still waiting
    // when the model goes is dropped with its inbox.
    engine_->setOnEvent(
        [this](const EngineEvent& event) { inbox_->post([this, event] { handleEvent(event); }); });

    // Queued before the tick timer exists, so the first tick already sees the user's settings.
    pushSettings();
    refreshSnapshots();
    subscribeToNotifications();
    startEngineThreadWork(std::move(windowSystem));
    startStatePoll();
}

AppModel::~AppModel() {
    for (const auto& observer : observers_) {
        disconnect(observer);
    }
    queue_->sync([this] {
        engine_->setOnEvent({});
        // Nothing more from the window system: the listener would post to this model.
        delete listener_.exchange(nullptr);
    });
    // The queue's thread ends here, with the tick timer it owns.
    queue_.reset();
}

void AppModel::setAutoRestore(bool on) {
    autoRestore_ = on;
    settings_.setAutoRestore(on);
    pushSettings();
    emit autoRestoreChanged();
    emit changed();
}

void AppModel::setExcluded(std::set<QString> ids) {
    excluded_ = std::move(ids);
    saveExcluded();
    emit excludedChanged();
    emit changed();
}

void AppModel::setIsTrusted(bool on) {
    isTrusted_ = on;
    emit isTrustedChanged();
    emit changed();
}

void AppModel::setLaunchAtLoginField(bool on) {
    launchAtLogin_ = on;
    emit launchAtLoginChanged();
    emit changed();
}

void AppModel::setStatus(QString text) {
    status_ = std::move(text);
    emit statusChanged();
    emit changed();
}

void AppModel::announceChange() {
    emit changed();
}

void AppModel::pushSettings() {
    EngineSettings settings;
    settings.autoRestore = autoRestore_;
    for (const QString& id : excluded_) {
        settings.excludedBundleIDs.insert(id.toStdString());
    }
    queue_->async([engine = engine_, settings = std::move(settings)]() mutable {
        engine->updateSettings(std::move(settings));
    });
}

void AppModel::saveExcluded() {
    settings_.setExcludedBundleIDs(excluded_);
    pushSettings();
}

void AppModel::toggleExcluded(const QString& id) {
    std::set<QString> ids = excluded_;
    if (ids.erase(id) == 0) {
        ids.insert(id);
    }
    setExcluded(std::move(ids));
}

std::vector<ExcludableApp> AppModel::excludableApps() const {
    return excludableApps(access_->runningApplications());
}

std::vector<ExcludableApp>
AppModel::excludableApps(const std::vector<RunningApplication>& running) const {
    return kelvane::excludableApps(
        running, excluded_, QString::fromLatin1(identity::bundleID),
        [this](const QString& id) { return services_->installedApplicationName(id); });
}

void AppModel::saveLayoutNow(EngineDone done) {
    queue_->async([this, done = std::move(done)] {
        const std::optional<EngineEvent> event = engine_->saveNow(clock_());
        inbox_->post([this, event, done] {
            if (!event) {
                setStatus(texts::noWindowsToSave());
            }
            if (done) {
                done(event);
            }
        });
    });
}

void AppModel::restoreLayoutNow(EngineDone done) {
    // The outcome reaches the status line through the event callback, queued before `done`.
    queue_->async([this, done = std::move(done)] {
        const std::optional<EngineEvent> event = engine_->restoreNow();
        if (done) {
            inbox_->post([event, done] { done(event); });
        }
    });
}

void AppModel::handleEvent(const EngineEvent& event) {
    setStatus(statusText(event, shortTime(clock_())));
}

} // namespace kelvane
