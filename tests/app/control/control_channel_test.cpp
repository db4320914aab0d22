// The command line against a running instance over a real local socket: every command and exit
// status, with the instance's model over a scripted window system; and requests from any local
// process that are malformed, oversized or incomplete, which get an error reply and change
// nothing.
#include "app_test_support.hpp"
#include "control/command_line.hpp"
#include "control/control_client.hpp"
#include "control/control_server.hpp"
#include "control/model_control_handler.hpp"
#include "control/snapshot_folder_list.hpp"

#include <QLocalSocket>
#include <QTest>

#include <gmock/gmock.h>

#include <future>
#include <sys/stat.h>

namespace kelvane {
namespace {

using control::CommandContext;
using control::CommandOutput;
using control::ExitStatus;
using test::ModelWorld;
using ::testing::HasSubstr;

// toStdString() yields UTF-8, so the curly quotes in expected texts are compared byte for byte.
// The two streams are kept apart because some tests check which one a text went to.
struct CommandRun {
    int status = -1;
    std::string out;
    std::string err;
};

// An instance in miniature: the server hands requests to the handler, which holds a reference to
// the world's model. Members are destroyed in reverse order of declaration, so the server goes
// before the handler and the handler before the world; keep that order when adding fields.
class ControlChannel : public ::testing::Test {
protected:
    void SetUp() override {
        // Access is granted before the model is built. A test that withdraws it later has to call
        // refreshState() for the model to take notice.
        world_.services->trusted = true;
        world_.makeModel();
        // The callback only counts, so a test can check how often the welcome window was asked for
        // without opening one.
        handler_ = std::make_unique<control::ModelControlHandler>(*world_.model,
                                                                  [this] { ++welcomeShown_; });
        server_ = std::make_unique<control::ControlServer>(*handler_);
        // The unfinished request in the bad-request test is answered only once this time is up. It
        // has to stay well below the 3000 ms that sendRaw() waits for a reply.
        server_->setReadTimeout(std::chrono::milliseconds(300));
        ASSERT_TRUE(server_->listen(context().location.socketPath));
    }

    // The snapshot folder is the one the world's own store writes to, so a list read without an
    // instance sees the same files the model would. Both paths come from fixture members, so each
    // call names the same socket.
    CommandContext context() const {
        return CommandContext{control::controlLocationIn(runtime_.path()),
                              QString::fromStdString(world_.snapshots->directory().string()),
                              PlatformKind::x11, std::chrono::seconds(15),
                              control::listSnapshotsInFolder};
    }

    // The command line runs on a thread of its own, as it would in its own process, while this
    // thread serves the instance.
    CommandRun run(const QStringList& arguments, const CommandContext& where) {
        // Capturing by reference works because this method does not return before the thread has
        // delivered its result.
        auto result = std::async(std::launch::async, [&] {
            CommandOutput output;
            const int status = control::runCommand(
                QStringList{QStringLiteral("Kelvane")} + arguments, where, output);
            return CommandRun{status, output.out.toStdString(), output.err.toStdString()};
        });
        // The server needs this thread's event loop. Calling get() right away would block that
        // loop, and the command would wait for an answer nobody could give. So the loop only peeks
        // at the future and handles events for at most 5 ms at a time.
        while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return result.get();
    }
    CommandRun run(const QStringList& arguments) { return run(arguments, context()); }

    // The window number is one more than the current list size: 1 for the first window, 2 for the
    // second. Numbers could repeat if a test removed windows between calls. The handle is written
    // through a reference, which relies on onQueue() having run the function when it returns.
    std::size_t addWindow(const char* bundle, Rect frame) {
        std::size_t handle = 0;
        world_.onQueue([&] {
            handle = world_.system->addWindow(
                bundle, 10, static_cast<WindowNumber>(world_.system->windowList.size() + 1), bundle,
                frame);
        });
        return handle;
    }
    // Moves the window in the scripted system directly, without the model, so that a later restore
    // has something to put back.
    void place(std::size_t handle, Rect frame) {
        world_.onQueue([&] { world_.system->place(handle, frame); });
    }
    Rect frameOf(std::size_t handle) {
        Rect frame;
        world_.onQueue([&] { frame = world_.system->frameOf(handle); });
        return frame;
    }

    // The mode matters: a folder with mode 0755 is refused, as AFolderOthersCanReachIsNotUsed
    // checks. Declared first, the folder is also removed last, after the server that listens in
    // it.
    QTemporaryDir runtime_; // made with mode 0700
    ModelWorld world_{PlatformKind::x11};
    std::unique_ptr<control::ModelControlHandler> handler_;
    std::unique_ptr<control::ControlServer> server_;
    int welcomeShown_ = 0;
};

int status(ExitStatus s) {
    return control::code(s);
}

// One long scenario in which the steps build on each other: the windows, the saved layout, the
// snapshots and the clock carry over from one command to the next, so steps cannot be reordered
// freely.
TEST_F(ControlChannel, EveryCommandAndItsExitStatus) {
    CommandRun r = run({QStringLiteral("status")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Nothing to report yet.\nWindow manager: connected\n");

    // These two refusals come first because they need an empty world: no window to save, and hence
    // no layout to restore.
    r = run({QStringLiteral("save")});
    EXPECT_EQ(r.status, status(ExitStatus::nothingToSave));
    EXPECT_EQ(r.err, "There were no windows to save.\n");
    r = run({QStringLiteral("restore")});
    EXPECT_EQ(r.status, status(ExitStatus::noLayout));
    EXPECT_THAT(r.err, HasSubstr("Nothing saved for these displays yet."));

    const std::size_t editor = addWindow("app.editor", Rect(0, 0, 800, 600));
    const std::size_t terminal = addWindow("app.terminal", Rect(800, 0, 600, 400));
    r = run({QStringLiteral("save")});
    EXPECT_EQ(r.status, 0);
    // The time can be written out literally because it comes from the world's clock, which this
    // test moves only with advance() further down.
    EXPECT_EQ(test::plainSpaces(r.out), "Layout saved at 9:41 AM (windows: 2)\n");
    EXPECT_EQ(test::plainSpaces(run({QStringLiteral("status")}).out),
              "Layout saved at 9:41 AM (windows: 2)\nWindow manager: connected\n");
    // One write in all: the earlier save without windows wrote nothing, and neither did asking for
    // the status.
    EXPECT_EQ(world_.store->writes, 1);

    r = run({QStringLiteral("snapshot"), QStringLiteral("restore"), QStringLiteral("coding")});
    EXPECT_EQ(r.status, status(ExitStatus::noSuchSnapshot));
    EXPECT_EQ(r.err, "There is no snapshot named “coding”.\n");

    r = run({QStringLiteral("snapshot"), QStringLiteral("save"), QStringLiteral("coding")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(test::plainSpaces(r.out), "Saved “coding” at 9:41 AM (windows: 2)\n");
    EXPECT_EQ(world_.store->writes, 1) << "a snapshot leaves the automatic layouts alone";
    EXPECT_EQ(world_.model->snapshotNames(), QStringList{QStringLiteral("coding")});

    // Both windows leave their saved places, which is why the restore below reports two moved
    // windows and has to bring back both exact frames.
    place(editor, Rect(300, 300, 800, 600));
    place(terminal, Rect(10, 10, 600, 400));
    r = run({QStringLiteral("snapshot"), QStringLiteral("restore"), QStringLiteral("coding")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(test::plainSpaces(r.out), "Restored “coding” at 9:41 AM (windows moved: 2)\n");
    EXPECT_EQ(test::plainSpaces(world_.model->status()),
              QString::fromUtf8("Restored “coding” at 9:41 AM (windows moved: 2)"));
    EXPECT_EQ(frameOf(editor), Rect(0, 0, 800, 600));
    EXPECT_EQ(frameOf(terminal), Rect(800, 0, 600, 400));

    // The restore is being verified: a save now is refused until that is done.
    r = run({QStringLiteral("save")});
    EXPECT_EQ(r.status, status(ExitStatus::busy));
    EXPECT_EQ(r.err, "Displays are still settling. Try again in a moment.\n");
    r = run({QStringLiteral("snapshot"), QStringLiteral("save"), QStringLiteral("other")});
    EXPECT_EQ(r.status, status(ExitStatus::busy));
    // Ends the verification: the clock moves on and the engine gets a tick on its own queue.
    // Without this the saves below would be refused as busy, like the two above.
    world_.advance(5);
    world_.onQueue([&] { world_.model->engine()->tick(world_.model->now()); });

    // Saved in an order and with a case that show the sorting: the list must read alpha, Beta,
    // coding. Plain byte order would put Beta first, since capitals come before small letters.
    for (const char* name : {"Beta", "alpha"}) {
        EXPECT_EQ(run({QStringLiteral("snapshot"), QStringLiteral("save"), QString::fromUtf8(name)})
                      .status,
                  0);
    }
    r = run({QStringLiteral("snapshot"), QStringLiteral("list")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "alpha\nBeta\ncoding\n");

    r = run({QStringLiteral("snapshot"), QStringLiteral("delete"), QStringLiteral("coding")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Deleted “coding”\n");
    // Deleting the same name again shows that the first delete took effect, and that a missing
    // snapshot is reported rather than passed over.
    r = run({QStringLiteral("snapshot"), QStringLiteral("delete"), QStringLiteral("coding")});
    EXPECT_EQ(r.status, status(ExitStatus::noSuchSnapshot));

    // Without access, nothing that needs the windows is done.
    world_.services->trusted = false;
    world_.model->refreshState();
    r = run({QStringLiteral("save")});
    EXPECT_EQ(r.status, status(ExitStatus::noAccess));
    EXPECT_EQ(r.err, "Kelvane isn’t connected to an X11 window manager.\n");
    EXPECT_EQ(run({QStringLiteral("snapshot"), QStringLiteral("restore"), QStringLiteral("alpha")})
                  .status,
              status(ExitStatus::noAccess));
    EXPECT_THAT(run({QStringLiteral("status")}).out, HasSubstr("Window manager: not connected"));

    // The second launch's request: the instance shows its welcome window.
    EXPECT_EQ(welcomeShown_, 0);
    // Status succeeds even without access. It runs after the count was checked at 0, so the final
    // count of exactly 1 also shows that it did not bring up the welcome window.
    EXPECT_EQ(run({QStringLiteral("status")}).status, 0);
    // The request goes straight through sendRequest(), not through runCommand(). It still needs a
    // thread of its own while this one handles events, for the same reason as in run().
    auto shown = std::async(std::launch::async, [&] {
        return control::sendRequest(context().location.socketPath,
                                    control::Request{control::Command::show, {}});
    });
    while (shown.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    EXPECT_EQ(shown.get().result, control::Delivery::Result::answered);
    EXPECT_EQ(welcomeShown_, 1);
}

TEST_F(ControlChannel, UsageErrorsHelpAndVersionNeedNoInstance) {
    // With the server gone, the usage, help and version cases have to be settled without an answer
    // from it. The last two cases are well formed and confirm that no instance is there.
    server_.reset();
    struct Case {
        QStringList arguments;
        int status;
        const char* says;
    };
    const std::vector<Case> cases = {
        {{QStringLiteral("bogus")}, status(ExitStatus::usage), "Unknown command “bogus”"},
        {{QStringLiteral("--bogus")}, status(ExitStatus::usage), "bogus"},
        {{QStringLiteral("save"), QStringLiteral("extra")}, status(ExitStatus::usage), "Usage"},
        {{QStringLiteral("snapshot")}, status(ExitStatus::usage), "Usage"},
        {{QStringLiteral("snapshot"), QStringLiteral("save")}, status(ExitStatus::usage), "Usage"},
        {{QStringLiteral("snapshot"), QStringLiteral("save"), QString(65, u'x')},
         status(ExitStatus::usage),
         "at most 64"},
        {{QStringLiteral("snapshot"), QStringLiteral("save"), QStringLiteral("a\tb")},
         status(ExitStatus::usage),
         "control characters"},
        {{QStringLiteral("--help")}, 0, "snapshot restore NAME"},
        {{QStringLiteral("--version")}, 0, "Kelvane " KELVANE_VERSION},
        {{QStringLiteral("status")}, status(ExitStatus::notRunning), "isn’t running"},
        {{QStringLiteral("snapshot"), QStringLiteral("restore"), QStringLiteral("x")},
         status(ExitStatus::notRunning),
         "isn’t running"},
    };
    for (const Case& c : cases) {
        const CommandRun r = run(c.arguments);
        EXPECT_EQ(r.status, c.status) << c.arguments.join(u' ').toStdString();
        // The streams are joined because help and version texts and error messages share this one
        // check; it does not tell which stream a text came from.
        EXPECT_THAT(r.out + r.err, HasSubstr(c.says)) << c.arguments.join(u' ').toStdString();
    }
}

TEST_F(ControlChannel, WithoutAnInstanceTheSnapshotListIsReadFromTheFolder) {
    // The model's store is the engine queue's, as in the program.
    bool saved = false;
    world_.onQueue([&] {
        saved = world_.snapshots->save(Snapshot{"zeta", Layout{}}) &&
                world_.snapshots->save(Snapshot{"Alpha", Layout{}});
    });
    ASSERT_TRUE(saved);
    // The server goes only after the snapshots are stored, so the list has to come from the files.
    // They were saved as zeta, then Alpha, so the expected order also shows that the list is
    // sorted.
    server_.reset();
    const CommandRun r = run({QStringLiteral("snapshot"), QStringLiteral("list")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Alpha\nzeta\n");
    // The notice goes to standard error, which leaves standard output with nothing but the names,
    // and the exit status stays 0.
    EXPECT_THAT(r.err, HasSubstr("isn’t running"));
}

TEST_F(ControlChannel, AFolderOthersCanReachIsNotUsed) {
    QTemporaryDir open;
    // QTemporaryDir makes its folder with mode 0700, so it has to be opened up on purpose. The
    // fixture's own server keeps listening elsewhere and plays no part here.
    ASSERT_EQ(::chmod(QFile::encodeName(open.path()).constData(), 0755), 0);
    CommandContext where = context();
    where.location = control::controlLocationIn(open.path());
    const CommandRun r = run({QStringLiteral("status")}, where);
    EXPECT_EQ(r.status, status(ExitStatus::failed));
    EXPECT_THAT(r.err, HasSubstr("mode 0755 instead of 0700"));
}

// What a raw local client gets back for a request line.
struct RawReply {
    // True once a whole line came back, even one that does not decode; reply is then empty. The
    // test can so tell silence from an unreadable answer.
    bool answered = false;
    std::optional<control::Reply> reply;
};

// Needs no second thread: qWaitFor() runs this thread's event loop, which serves the server and
// this socket alike. Only the first line is decoded, without its newline.
RawReply sendRaw(const QString& path, const QByteArray& bytes) {
    QLocalSocket socket;
    socket.connectToServer(path);
    QByteArray received;
    QObject::connect(&socket, &QLocalSocket::readyRead, [&] { received += socket.readAll(); });
    if (!QTest::qWaitFor([&] { return socket.state() == QLocalSocket::ConnectedState; }, 2000)) {
        return {};
    }
    socket.write(bytes);
    if (!QTest::qWaitFor([&] { return received.contains('\n'); }, 3000)) {
        return {};
    }
    const qsizetype end = received.indexOf('\n');
    if (end < 0) {
        return {};
    }
    return {true, control::decodeReply(received.first(end))};
}

TEST_F(ControlChannel, BadRequestsGetAnErrorReplyAndChangeNothing) {
    // Gives a wrongly accepted save something to store. Without a window, the check for zero
    // writes would pass even then.
    addWindow("app.editor", Rect(0, 0, 800, 600));
    const QString path = context().location.socketPath;
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"binary garbage", QByteArray("\x00\xff\x13\x37\n", 5), "not well formed"},
        {"truncated, never finished", R"({"version":1,"command":"sa)", "not complete in time"},
        {"oversized, no end in sight", QByteArray(5000, '{'), "too long"},
        {"oversized line",
         QByteArray(R"({"version":1,"command":"save","pad":")") + QByteArray(3000, ' ') + "\"}\n",
         "too long"},
        {"unknown command",
         R"({"version":1,"command":"rm -rf"})"
         "\n",
         "no known command"},
        {"wrong version",
         R"({"version":9,"command":"save"})"
         "\n",
         "another version"},
        {"name of 65 characters",
         QByteArray(R"({"version":1,"command":"snapshot-save","name":")") + QByteArray(65, 'n') +
             "\"}\n",
         "at most 64"},
        {"NUL in a name",
         R"({"version":1,"command":"snapshot-save","name":"a\u0000"})"
         "\n",
         "control characters"},
    };
    for (const Case& c : cases) {
        const RawReply raw = sendRaw(path, c.bytes);
        ASSERT_TRUE(raw.answered) << c.what;
        ASSERT_TRUE(raw.reply) << c.what;
        EXPECT_EQ(raw.reply->outcome, control::Outcome::badRequest) << c.what;
        EXPECT_THAT(raw.reply->message.toStdString(), HasSubstr(c.reason)) << c.what;
    }
    // Lets work still queued for the engine finish first; otherwise a change caused by a bad
    // request could come after the checks and go unseen.
    world_.drain();
    EXPECT_EQ(world_.store->writes, 0);
    EXPECT_TRUE(world_.snapshots->names().empty());
    world_.onQueue([&] { EXPECT_TRUE(world_.system->moves.empty()); });
    EXPECT_EQ(world_.model->status(), QString());
    // And the channel still answers the next well-formed request.
    EXPECT_EQ(run({QStringLiteral("status")}).status, 0);
}

} // namespace
} // namespace kelvane
