// The command channel and the snapshot names at their limits: a list of 10,000 long names over
// the channel, planted snapshot files whose names the rule refuses, and names that look blank
// or grow under normalisation.
#include "app_test_support.hpp"
#include "control/command_line.hpp"
#include "control/control_server.hpp"
#include "control/model_control_handler.hpp"
#include "control/snapshot_folder_list.hpp"
#include "control/snapshot_name.hpp"
#include "texts/command_texts.hpp"

#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <fstream>
#include <future>
#include <set>
#include <sys/stat.h>

namespace kelvane {
namespace {

using ::testing::HasSubstr;

std::string utf8(const QString& text) {
    return text.toStdString();
}

void plant(const std::filesystem::path& folder, const std::string& name) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / FileSnapshotStore::fileName(name), std::ios::binary)
        << *encodeSnapshot(Snapshot{name, Layout{}});
}

control::CommandOutput runList(const control::CommandContext& context, int& status, bool serve) {
    auto result = std::async(std::launch::async, [&] {
        control::CommandOutput output;
        status = control::runCommand(
            {QStringLiteral("Kelvane"), QStringLiteral("snapshot"), QStringLiteral("list")},
            context, output);
        return output;
    });
    while (serve && result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return result.get();
}

TEST(ControlChannelLimits, TenThousandLongNamesArriveOverTheChannel) {
    test::ModelWorld world;
    world.services->trusted = true;
    world.makeModel();
    const std::filesystem::path folder = world.snapshots->directory();
    std::set<std::string> planted;
    for (int i = 0; i < 10000; ++i) {
        // 64 code points of three bytes each: about 1.9 MB of names in all.
        QString name = QString::number(i).rightJustified(5, u'0');
        while (name.size() < 64) {
            name += QChar(0x6F22);
        }
        planted.insert(utf8(name));
        plant(folder, utf8(name));
    }
    control::ModelControlHandler handler(*world.model, [] {});
    control::ControlServer server(handler);
    QTemporaryDir runtime;
    ASSERT_EQ(::chmod(QFile::encodeName(runtime.path()).constData(), 0700), 0);
    // The first list decodes every document; a sanitised build on a loaded machine takes far
    // longer than users wait, and what is tested here is the size of the answer, not its speed.
    const control::CommandContext context{
        control::controlLocationIn(runtime.path()), QString::fromStdString(folder.string()),
        PlatformKind::x11, std::chrono::minutes(2), control::listSnapshotsInFolder};
    ASSERT_TRUE(server.listen(context.location.socketPath));
    int status = -1;
    const control::CommandOutput output = runList(context, status, true);
    EXPECT_EQ(status, 0) << output.err.toStdString();
    EXPECT_TRUE(output.err.isEmpty()) << "answered by the instance, not read from the folder";
    const QStringList lines = output.out.split(u'\n', Qt::SkipEmptyParts);
    std::set<std::string> listed;
    for (const QString& line : lines) {
        listed.insert(utf8(line));
    }
    EXPECT_EQ(lines.size(), 10000);
    EXPECT_EQ(listed, planted);
}

TEST(ControlChannelLimits, APlantedFileIsListedOnlyUnderANameItCanBeFoundBy) {
    QTemporaryDir base;
    const std::filesystem::path folder = base.filePath(QStringLiteral("snapshots")).toStdString();
    FileSnapshotStore store(folder, control::isStoredSnapshotName);
    const std::string composed = "caf\u00e9";
    ASSERT_TRUE(store.save(Snapshot{composed, Layout{}}));
    const std::string decomposed = "cafe\u0301";
    for (const std::string& name :
         {decomposed, std::string("a\x07") + "b", std::string("\u200b"), std::string("x\u0085")}) {
        SCOPED_TRACE(name);
        plant(folder, name);
        EXPECT_FALSE(store.load(name));
        EXPECT_EQ(store.remove(name), FileSnapshotStore::Removal::missing);
        EXPECT_TRUE(std::filesystem::exists(folder / FileSnapshotStore::fileName(name)));
    }
    EXPECT_EQ(store.names(), std::vector<std::string>{composed});
    EXPECT_FALSE(store.save(Snapshot{decomposed, Layout{}})) << "the rule holds for saves too";

    // The command line reads the folder by the same rule when no instance runs.
    QTemporaryDir runtime;
    ASSERT_EQ(::chmod(QFile::encodeName(runtime.path()).constData(), 0700), 0);
    int status = -1;
    const control::CommandOutput output = runList(
        {control::controlLocationIn(runtime.path()), QString::fromStdString(folder.string()),
         PlatformKind::x11, std::chrono::seconds(15), control::listSnapshotsInFolder},
        status, false);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(output.out, QString::fromStdString(composed + "\n"));
    // Deleting the name the user sees deletes the user's snapshot, and only that.
    EXPECT_EQ(store.remove(composed), FileSnapshotStore::Removal::removed);
    EXPECT_TRUE(store.names().empty());
}

// The command line prints the names it is sent; only names the rule keeps are taken, and a line
// may come in any pieces.
TEST(ControlChannelLimits, AListReplyIsReadInPiecesAndTakesOnlyRealNames) {
    const control::Reply list{
        control::Outcome::ok, {}, {}, {QStringLiteral("Alpha"), QString::fromUtf8("caf\u00e9")}};
    const QByteArray bytes = control::encodeReply(list);
    control::ReplyReader reader;
    for (const char byte : bytes) {
        reader.add(QByteArrayView(&byte, 1));
    }
    ASSERT_EQ(reader.state(), control::ReplyReader::State::done);
    EXPECT_EQ(reader.reply(), list);
    for (const char* bad : {"[\"a\\u001b[31m\"]", "[\"cafe\u0301\"]", "[\"\u200b\"]"}) {
        SCOPED_TRACE(bad);
        const QByteArray reply =
            QByteArray(R"({"version":1,"outcome":"ok","message":"","names":1})") + '\n' + bad +
            '\n';
        EXPECT_FALSE(control::decodeReply(reply));
    }
    EXPECT_FALSE(control::decodeReply(bytes + "[\"more\"]\n")) << "nothing after the last name";
}

// Qt's JSON reader drops a raw U+FEFF at the start of a string: a name that starts with one is
// written escaped and reads back whole, and a raw one from another writer is refused.
TEST(ControlChannelLimits, ANameStartingWithAByteOrderMarkReadsBackWhole) {
    const QString name = QChar(0xFEFF) + QStringLiteral("1");
    const control::Request request{control::Command::snapshotSave, name};
    const QByteArray line = control::encodeRequest(request);
    const auto read = control::decodeRequest(QByteArrayView(line).chopped(1));
    ASSERT_TRUE(std::holds_alternative<control::Request>(read));
    EXPECT_EQ(std::get<control::Request>(read), request);
    EXPECT_FALSE(std::holds_alternative<control::Request>(control::decodeRequest(
        "{\"version\":1,\"command\":\"snapshot-save\",\"name\":\"\xEF\xBB\xBF"
        "1\"}")));
    const control::Reply list{control::Outcome::ok, {}, {}, {name}};
    EXPECT_EQ(control::decodeReply(control::encodeReply(list)), list);
}

TEST(SnapshotNameLimits, NamesWithNothingVisibleAreRefusedAndLengthIsCountedInFormC) {
    struct Case {
        const char* name;
        QString text;
    };
    const QString repeated = QString(3, QChar(0x200B));
    for (const Case& c :
         {Case{"zero width space", QString(QChar(0x200B))},
          Case{"byte order mark", QString(QChar(0xFEFF))},
          Case{"line separator", QString(QChar(0x2028))},
          Case{"hangul filler", QString(QChar(0x3164))},
          Case{"word joiner and spaces", QStringLiteral(" \u2060 ")}, Case{"several", repeated}}) {
        SCOPED_TRACE(c.name);
        QString problem;
        EXPECT_FALSE(control::normalizedSnapshotName(c.text, &problem));
        EXPECT_EQ(problem, texts::snapshotNameEmpty());
    }
    EXPECT_TRUE(control::normalizedSnapshotName(QStringLiteral("a\u200b")));
    // U+0344 becomes two code points in form C: 32 of them are 64, 64 are too many.
    EXPECT_TRUE(control::normalizedSnapshotName(QString(32, QChar(0x0344))));
    QString problem;
    EXPECT_FALSE(control::normalizedSnapshotName(QString(64, QChar(0x0344)), &problem));
    EXPECT_THAT(problem.toStdString(), HasSubstr("after Unicode normalisation"));
}

} // namespace
} // namespace kelvane
