// The tray menu's shortcuts pressed as a user would: real key presses (XTest, through xdotool)
// on a private X server while the menu is open.
#include "requirements.hpp"
#include "x11_fixture.hpp"

#include <QProcess>
#include <QProcessEnvironment>

#include <gmock/gmock.h>

namespace kelvane {
namespace {

class MenuKeys : public test::X11Fixture {
protected:
    void SetUp() override {
        X11Fixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        if (!test::requireTool("xdotool", "xdotool")) {
            return;
        }
    }

    void TearDown() override {
        if (probe_.state() != QProcess::NotRunning) {
            probe_.kill();
            probe_.waitForFinished(5000);
        }
        X11Fixture::TearDown();
    }

    void startProbe(bool trusted) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromStdString(session().displayName()));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        probe_.setProcessEnvironment(env);
        probe_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        probe_.start(QStringLiteral(KELVANE_MENU_KEYS_PROBE),
                     {trusted ? QStringLiteral("trusted") : QStringLiteral("untrusted")});
        ASSERT_TRUE(probe_.waitForStarted(5000));
        ASSERT_TRUE(waitForLine(QStringLiteral("open")));
        menuHasTheKeyboard();
    }

    // The menu is shown before it holds the keyboard. Down is a key it certainly handles and
    // a harmless one: pressed until the menu answers, the next keys surely reach it.
    void menuHasTheKeyboard() {
        for (int attempt = 0; attempt < 40; ++attempt) {
            press(QStringLiteral("Down"));
            if (waitForLine(QStringLiteral("hover "), 250)) {
                return;
            }
        }
        FAIL() << "the open menu never answered a key press";
    }

    void press(const QString& keys) {
        ASSERT_EQ(session().run({"xdotool", "key", keys.toStdString()}), 0);
    }

    // Reads the probe's lines until one starts with `prefix`; every line read is kept.
    bool waitForLine(const QString& prefix, int milliseconds = 10000) {
        while (true) {
            while (probe_.canReadLine()) {
                const QString line = QString::fromUtf8(probe_.readLine()).trimmed();
                lines_ << line;
                if (line.startsWith(prefix)) {
                    return true;
                }
            }
            if (!probe_.waitForReadyRead(milliseconds)) {
                return false;
            }
        }
    }

    // The probe opens the menu again after it closed; the line may have been read already.
    bool waitForReopen() {
        for (qsizetype i = lines_.lastIndexOf(QStringLiteral("closed")) + 1;
             i > 0 && i < lines_.size(); ++i) {
            if (lines_[i].startsWith(QStringLiteral("open"))) {
                return true;
            }
        }
        return waitForLine(QStringLiteral("open"));
    }

    QProcess probe_;
    QStringList lines_;
};

TEST_F(MenuKeys, CommandsRunFromTheOpenMenuAndQuitEndsTheProgram) {
    startProbe(true);

    press(QStringLiteral("ctrl+r"));
    ASSERT_TRUE(waitForLine(QStringLiteral("status ")));
    EXPECT_EQ(lines_.last(), QStringLiteral("status Nothing saved for these displays yet. Arrange "
                                            "your windows and Kelvane will remember them."));
    EXPECT_TRUE(lines_.contains(QStringLiteral("closed"))) << "the menu closes as on a click";
    ASSERT_TRUE(waitForReopen());
    menuHasTheKeyboard();

    press(QStringLiteral("ctrl+s"));
    ASSERT_TRUE(waitForLine(QStringLiteral("status ")));
    EXPECT_EQ(lines_.last(), QString::fromUtf8("status There were no windows to save."));
    ASSERT_TRUE(waitForReopen());
    menuHasTheKeyboard();

    press(QStringLiteral("ctrl+q"));
    ASSERT_TRUE(probe_.waitForFinished(10000));
    EXPECT_EQ(probe_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe_.exitCode(), 0);
}

TEST_F(MenuKeys, ChangesWhileTheMenuIsOpenLeaveItOpen) {
    startProbe(true);

    // A new status line changes the menu in place.
    probe_.write("busy\n");
    ASSERT_TRUE(waitForLine(QStringLiteral("status ")));
    // Keys reach the client after whatever the change made the server send: a menu that had
    // closed would not answer this one.
    press(QStringLiteral("Down"));
    ASSERT_TRUE(waitForLine(QStringLiteral("hover ")));
    EXPECT_FALSE(lines_.contains(QStringLiteral("closed")))
        << lines_.join(QLatin1Char('\n')).toStdString();

    // A new application waits for the menu to close, then is there when it opens again.
    probe_.write("launch Zeta\n");
    ASSERT_TRUE(waitForLine(QStringLiteral("launched ")));
    press(QStringLiteral("Down"));
    ASSERT_TRUE(waitForLine(QStringLiteral("hover ")));
    EXPECT_FALSE(lines_.contains(QStringLiteral("closed")));
    press(QStringLiteral("Escape"));
    ASSERT_TRUE(waitForLine(QStringLiteral("closed")));
    ASSERT_TRUE(waitForLine(QStringLiteral("open ")));
    EXPECT_TRUE(lines_.last().contains(QStringLiteral("Zeta"))) << lines_.last().toStdString();
}

TEST_F(MenuKeys, WithoutAccessSaveAndRestoreKeysDoNothing) {
    startProbe(false);

    press(QStringLiteral("ctrl+s"));
    press(QStringLiteral("ctrl+r"));
    // Keys arrive in order: when quit has ended the program, the two before it were handled.
    press(QStringLiteral("ctrl+q"));
    ASSERT_TRUE(probe_.waitForFinished(10000));
    lines_ << QString::fromUtf8(probe_.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(probe_.exitCode(), 0);
    for (const QString& line : lines_) {
        EXPECT_FALSE(line.startsWith(QStringLiteral("status "))) << line.toStdString();
    }
}

} // namespace
} // namespace kelvane
