// Kelvane's entry point. With arguments it is the command line, which talks to the running
// instance and never brings up the tray, the welcome window or the engine. Without, it becomes
// the one instance of this user, or hands over to the one that already runs.
#include "control/command_line.hpp"
#include "control/control_server.hpp"
#include "control/descriptor_limit.hpp"
#include "control/exit_status.hpp"
#include "control/model_control_handler.hpp"
#include "control/single_instance.hpp"
#include "control/snapshot_folder_list.hpp"
#include "control/utf8_locale.hpp"
#include "launch/app_identity.hpp"
#include "launch/graphical_session.hpp"
#include "launch/kelvane_app.hpp"
#include "model/app_model.hpp"
#include "platform/platform_environment.hpp"
#include "texts/command_texts.hpp"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

void warn(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char** argv) {
    kelvane::control::preferUtf8Locale();
    if (argc > 1) {
        // Scripts that call `Kelvane <command>` keep working. The command runs here rather than
        // in an exec of kelvanectl: the loader has already paid for this program's libraries, so
        // an exec could only add a second start, and this works wherever the program lies.
        return kelvane::control::runCommandLine(argc, argv, kelvane::identity::applicationName,
                                                kelvane::control::listSnapshotsInFolder);
    }
    using kelvane::control::InstanceClaim;
    // In a Wayland session the instance runs under a keeper that starts it again after a
    // compositor restart; from here on this is the instance.
    kelvane::keepInstanceAcrossDisplayServerRestarts();
    auto guard = std::make_optional<kelvane::GraphicalSessionGuard>(
        kelvane::control::code(kelvane::control::ExitStatus::noDisplay));
    QApplication application(argc, argv);
    guard.reset();
    kelvane::configureApplication();
    const kelvane::control::ControlLocation location = kelvane::control::controlLocation();
    const InstanceClaim claim = kelvane::control::claimInstance(location, kelvane::layoutFolder());
    if (claim.role == InstanceClaim::Role::handedOver) {
        return 0;
    }
    if (claim.role == InstanceClaim::Role::handOverFailed) {
        warn(kelvane::texts::handOverFailed());
        return 1;
    }
    if (claim.role == InstanceClaim::Role::alreadyRunning) {
        if (!claim.problem.isEmpty()) {
            warn(kelvane::texts::channelOff(claim.problem));
        }
        warn(kelvane::texts::handOverFailed());
        return 1;
    }
    kelvane::control::raiseDescriptorLimit();

    auto* app = new kelvane::KelvaneApp(kelvane::AppModel::shared());
    if (claim.lock && claim.problem.isEmpty()) {
        auto* handler = new kelvane::control::ModelControlHandler(
            app->model(), [app] { app->welcome().showWelcome(); });
        auto* server = new kelvane::control::ControlServer(*handler);
        if (!server->listen(location.socketPath)) {
            warn(kelvane::texts::channelNotOpened(server->errorString()));
        }
    } else {
        warn(kelvane::texts::channelOff(claim.problem));
    }
    app->launch();
    const int code = QApplication::exec();
    // Quitting ends the process at once: the model, its engine queue and its timers are never
    // torn down, and the settings are already on disk. The instance lock goes with the process.
    std::fflush(nullptr);
    std::_Exit(code);
}
