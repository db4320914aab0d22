// The model's named snapshots: kept and read on the engine queue like every layout, restored
// through the engine, and reported in the status line.
#include "model/app_model.hpp"

#include "control/snapshot_order.hpp"
#include "texts/command_texts.hpp"
#include "texts/status_text.hpp"
#include "texts/texts.hpp"

#include <QMetaObject>

namespace kelvane {

// Called from lambdas posted to the inbox, so observers are notified on the main thread. The field
// is assigned before either signal, so a slot that reads snapshotNames() gets the new list.
void AppModel::setSnapshotNames(QStringList names) {
    snapshotNames_ = std::move(names);
    emit snapshotNamesChanged();
    emit changed();
}

// Without a snapshot store the result is an empty list, not an error.
QStringList AppModel::storedSnapshotNames() const {
    QStringList names;
    if (snapshots_) {
        for (const std::string& name : snapshots_->names()) {
            names.push_back(QString::fromStdString(name));
        }
    }
    return control::inDisplayOrder(std::move(names));
}

// Must be called on the queue: the capture initialiser reads the names there, before posting, so
// the main thread doesn't touch the store. Failed commands refresh the names too.
void AppModel::finishSnapshot(SnapshotResult result, QString message, SnapshotDone done) {
    inbox_->post([this, result, message = std::move(message), done = std::move(done),
                  names = storedSnapshotNames()]() mutable {
        setSnapshotNames(std::move(names));
        // Copied rather than moved, because `done` still needs the text. Names and status are both
        // set by the time `done` runs.
        setStatus(message);
        if (done) {
            done(result, message);
        }
    });
}

// Works like finishSnapshot but leaves the status line alone, which suits the call made while the
// model is being built.
void AppModel::refreshSnapshots(std::function<void(const QStringList&)> done) {
    queue_->async([this, done = std::move(done)] {
        inbox_->post([this, done, names = storedSnapshotNames()] {
            setSnapshotNames(names);
            if (done) {
                done(names);
            }
        });
    });
}

// Each exit hands `done` over by move and returns at once, so it is reported exactly once.
void AppModel::saveSnapshot(const QString& name, SnapshotDone done) {
    queue_->async([this, name, done = std::move(done)]() mutable {
        // One clock reading serves both the layout and the time shown in the status text.
        const TimePoint now = clock_();
        if (engine_->isBusy() || engine_->asleep()) {
            finishSnapshot(SnapshotResult::busy, texts::stillSettling(), std::move(done));
            return;
        }
        // What a save would store now, kept under the name; the automatic layouts stay as
        // they are.
        std::optional<Layout> layout = engine_->currentLayout(now);
        if (!layout) {
            finishSnapshot(SnapshotResult::nothingToSave, texts::noWindowsToSave(),
                           std::move(done));
            return;
        }
        // Counted before the layout is moved into the Snapshot below; afterwards its windows could
        // no longer be relied on.
        const auto windows = static_cast<std::int64_t>(layout->windows.size());
        // A missing store ends in the same failure as an unsuccessful write.
        if (!snapshots_ || !snapshots_->save(Snapshot{name.toStdString(), std::move(*layout)})) {
            finishSnapshot(SnapshotResult::failed, texts::snapshotNotWritten(name),
                           std::move(done));
            return;
        }
        finishSnapshot(SnapshotResult::done, texts::snapshotSaved(name, shortTime(now), windows),
                       std::move(done));
    });
}

void AppModel::restoreSnapshot(const QString& name, SnapshotDone done) {
    queue_->async([this, name, done = std::move(done)]() mutable {
        // A missing store is reported here as noSuchSnapshot, whereas saving and deleting report
        // it as failed.
        const std::optional<Snapshot> snapshot =
            snapshots_ ? snapshots_->load(name.toStdString()) : std::nullopt;
        if (!snapshot) {
            finishSnapshot(SnapshotResult::noSuchSnapshot, texts::noSuchSnapshot(name),
                           std::move(done));
            return;
        }
        const TimePoint now = clock_();
        // The engine announces the restore; the status line then names the snapshot.
        const std::optional<EngineEvent> event = engine_->restoreLayout(snapshot->layout, now);
        const auto* restored = event ? event->asRestored() : nullptr;
        if (restored == nullptr) {
            // Either no event came back or it was not a restore; only a busy event gets its own
            // result, and the rest count as failed.
            if (event && event->isBusy()) {
                finishSnapshot(SnapshotResult::busy, texts::stillSettling(), std::move(done));
            } else {
                finishSnapshot(SnapshotResult::failed, texts::couldNotReadWindows(),
                               std::move(done));
            }
            return;
        }
        const QString time = shortTime(now);
        // Zero moved windows is still a success: with moved == 3 the text carries the 3, with
        // moved == 0 it says the snapshot is already in place.
        finishSnapshot(SnapshotResult::done,
                       restored->moved != 0 ? texts::snapshotRestored(name, time, restored->moved)
                                            : texts::snapshotAlreadyInPlace(name, time),
                       std::move(done));
    });
}

void AppModel::deleteSnapshot(const QString& name, SnapshotDone done) {
    queue_->async([this, name, done = std::move(done)]() mutable {
        // Without a store the removal counts as failed, not missing.
        const auto removal =
            snapshots_ ? snapshots_->remove(name.toStdString()) : SnapshotStore::Removal::failed;
        switch (removal) {
        case SnapshotStore::Removal::removed:
            finishSnapshot(SnapshotResult::done, texts::snapshotDeleted(name), std::move(done));
            return;
        case SnapshotStore::Removal::missing:
            finishSnapshot(SnapshotResult::noSuchSnapshot, texts::noSuchSnapshot(name),
                           std::move(done));
            return;
        case SnapshotStore::Removal::failed:
            // Leaves the switch for the failure report below; `done` has not been moved from on
            // this path.
            break;
        }
        finishSnapshot(SnapshotResult::failed, texts::snapshotNotDeleted(name), std::move(done));
    });
}

} // namespace kelvane
