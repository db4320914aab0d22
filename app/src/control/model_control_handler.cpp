/*
 * Translates checked requests into calls on the model and the model's results into replies.
 * Requests that need window access are refused before the model is asked to act. Show and status
 * are answered at once; the other commands hand the model a callback holding its own copy of the
 * answer function, so it can still reply after handle has returned.
 */
#include "control/model_control_handler.hpp"

#include "model/app_model.hpp"
#include "texts/command_texts.hpp"
#include "texts/status_text.hpp"
#include "texts/texts.hpp"

namespace kelvane::control {
namespace {

Reply reply(Outcome outcome, QString message) {
    Reply reply;
    reply.outcome = outcome;
    reply.message = std::move(message);
    return reply;
}

// The outcome of a save or restore the engine reported, worded as the status line words it.
Reply replyFor(const std::optional<EngineEvent>& event, const QString& time, Outcome absent,
               const QString& absentMessage) {
    // No event means there was nothing to act on, and the caller says what that amounts to:
    // nothingToSave for a save, noLayout for a restore.
    if (!event) {
        return reply(absent, absentMessage);
    }
    const QString text = statusText(*event, time);
    if (event->isBusy()) {
        return reply(Outcome::busy, text);
    }
    if (event->isNoLayout()) {
        return reply(Outcome::noLayout, text);
    }
    // A save that did not reach the disk is no success, for a script either.
    if (event->asSaveFailed() != nullptr) {
        return reply(Outcome::failed, text);
    }
    // Any other event counts as success, so a new kind of failure needs its own test above.
    return reply(Outcome::ok, text);
}

} // namespace

void ModelControlHandler::handle(const Request& request, Answer answer) {
    // Listing and deleting snapshots work without access, as do show and status.
    const bool needsAccess =
        request.command == Command::save || request.command == Command::restore ||
        request.command == Command::snapshotSave || request.command == Command::snapshotRestore;
    if (needsAccess && !model_.isTrusted()) {
        answer(reply(Outcome::noAccess, texts::noAccessForCommand(model_.platform())));
        return;
    }
    switch (request.command) {
    case Command::show:
        showWelcome_();
        answer(reply(Outcome::ok, texts::shownWelcome()));
        return;
    case Command::status: {
        Reply status = reply(Outcome::ok, model_.status());
        // Set for this command alone; other replies leave it absent, and the encoder then omits
        // the key.
        status.trusted = model_.isTrusted();
        answer(status);
        return;
    }
    case Command::save:
        // The callback reaches the model through this handler, so the handler must still exist
        // when it runs. The time in the text is that of the result, not of the request.
        model_.saveLayoutNow([this, answer](const std::optional<EngineEvent>& event) {
            answer(replyFor(event, shortTime(model_.now()), Outcome::nothingToSave,
                            texts::noWindowsToSave()));
        });
        return;
    case Command::restore:
        model_.restoreLayoutNow([this, answer](const std::optional<EngineEvent>& event) {
            answer(
                replyFor(event, shortTime(model_.now()), Outcome::noLayout, texts::nothingSaved()));
        });
        return;
    case Command::snapshotSave:
    case Command::snapshotRestore:
    case Command::snapshotList:
    case Command::snapshotDelete:
        handleSnapshot(request, answer);
        return;
    }
}

void ModelControlHandler::handleSnapshot(const Request& request, const Answer& answer) {
    if (request.command == Command::snapshotList) {
        model_.refreshSnapshots([answer](const QStringList& names) {
            Reply list = reply(Outcome::ok, {});
            list.names = names;
            answer(list);
        });
        return;
    }
    auto done = [answer](AppModel::SnapshotResult result, const QString& message) {
        switch (result) {
        case AppModel::SnapshotResult::done:
            answer(reply(Outcome::ok, message));
            return;
        case AppModel::SnapshotResult::noSuchSnapshot:
            answer(reply(Outcome::noSuchSnapshot, message));
            return;
        case AppModel::SnapshotResult::nothingToSave:
            answer(reply(Outcome::nothingToSave, message));
            return;
        case AppModel::SnapshotResult::busy:
            answer(reply(Outcome::busy, message));
            return;
        case AppModel::SnapshotResult::failed:
            // Leaves the switch for the reply below, so a result without a case of its own is
            // still answered, as a failure.
            break;
        }
        answer(reply(Outcome::failed, message));
    };
    if (request.command == Command::snapshotSave) {
        model_.saveSnapshot(request.name, done);
    } else if (request.command == Command::snapshotRestore) {
        model_.restoreSnapshot(request.name, done);
    } else {
        // Only delete is left here, since handle passes on just the four snapshot commands. A
        // further one needs its own branch, or it would delete the named snapshot.
        model_.deleteSnapshot(request.name, done);
    }
}

} // namespace kelvane::control
