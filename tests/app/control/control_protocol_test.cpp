// The control channel's messages: every request and reply reads back as it was written, and
// every malformed, oversized, unknown or ill-named request is refused with its reason.
#include "control/control_protocol.hpp"
#include "control/snapshot_name.hpp"

#include <gmock/gmock.h>

namespace kelvane::control {
namespace {

// Passes requests, replies and snapshot names through the control channel's encoders, decoders and
// name normaliser. A request comes back from decodeRequest as a variant, holding either the
// Request or a QString with the reason for refusal, so each test looks at which alternative is
// held before it reads one. Encoded messages end in a newline, which the tests cut off before
// decoding. The name rules are tested twice, through JSON requests and directly on
// normalizedSnapshotName.
TEST(ControlProtocol, RequestsAndRepliesReadBackAsWritten) {
    for (const Request& request :
         {Request{Command::show, {}}, Request{Command::save, {}}, Request{Command::restore, {}},
          Request{Command::status, {}}, Request{Command::snapshotSave, QStringLiteral("coding")},
          Request{Command::snapshotRestore,
                  QString::fromUtf8("caf\u00e9 \u05e9\u05dc\u05d5\u05dd")},
          Request{Command::snapshotList, {}},
          Request{Command::snapshotDelete, QStringLiteral("a/../b & c")}}) {
        const QByteArray line = encodeRequest(request);
        ASSERT_TRUE(line.endsWith('\n'));
        // The newline only separates messages on the wire, so the decoder gets the line without
        // it.
        const auto decoded = decodeRequest(line.chopped(1));
        // This must stop the test, because std::get on the wrong alternative throws.
        ASSERT_TRUE(std::holds_alternative<Request>(decoded)) << line.toStdString();
        EXPECT_EQ(std::get<Request>(decoded), request) << line.toStdString();
    }
    // The flag is set and the list has two entries, so that a field lost in either direction makes
    // the comparison fail.
    Reply reply{Outcome::noSuchSnapshot,
                QStringLiteral("gone"),
                true,
                {QStringLiteral("a"), QStringLiteral("b")}};
    EXPECT_EQ(decodeReply(encodeReply(reply).chopped(1)), reply);
    // A reply that cannot be used tests false and carries no reason, unlike a refused request.
    EXPECT_FALSE(decodeReply(R"({"version":2,"outcome":"ok","message":""})"));
    EXPECT_FALSE(decodeReply(R"({"version":1,"outcome":"great","message":""})"));
    EXPECT_FALSE(decodeReply("\x01\x02"));
}

TEST(ControlProtocol, BadRequestsAreRefusedWithTheirReason) {
    // The two lengths sit on either side of the limit: 64 characters pass and 65 do not.
    const QByteArray longName = QByteArray(65, 'a');
    const QByteArray maxName = QByteArray(64, 'a');
    // Sixty-four characters outside the Basic Multilingual Plane, each written as a
    // surrogate-pair escape: the longest valid request still fits.
    QByteArray escapedName;
    for (int i = 0; i < 64; ++i) {
        escapedName += "\\ud83d\\ude00";
    }
    // The reason is matched as a substring, so the full message may be reworded around it.
    struct Case {
        const char* what;
        QByteArray line;
        const char* reason; // empty: accepted
    };
    const std::vector<Case> cases = {
        {"truncated", R"({"version":1,"command":"sa)", "not well formed"},
        {"empty", "", "not well formed"},
        {"not an object", R"(["save"])", "not well formed"},
        {"oversized", R"({"version":1,"command":"save","x":")" + QByteArray(2000, 'x') + "\"}",
         "too long"},
        {"unknown command", R"({"version":1,"command":"format-disk"})", "no known command"},
        {"command of another type", R"({"version":1,"command":7})", "no known command"},
        {"wrong version", R"({"version":2,"command":"save"})", "another version"},
        {"version as text", R"({"version":"1","command":"save"})", "another version"},
        {"no version", R"({"command":"save"})", "another version"},
        {"binary garbage", QByteArray("\x00\xff\xfe{\x80", 5), "not well formed"},
        {"bad UTF-8 inside a string",
         QByteArray(R"({"version":1,"command":"snapshot-save","name":"a)") + "\xc3\x28\"}",
         "not well formed"},
        {"extra key", R"({"version":1,"command":"save","name":"x"})", "not well formed"},
        {"name missing", R"({"version":1,"command":"snapshot-save"})", "not well formed"},
        {"name not text", R"({"version":1,"command":"snapshot-save","name":5})", "not well formed"},
        {"name of 65 characters",
         R"({"version":1,"command":"snapshot-save","name":")" + longName + "\"}", "at most 64"},
        {"name of 64 characters",
         R"({"version":1,"command":"snapshot-save","name":")" + maxName + "\"}", ""},
        {"name of 64 escaped characters",
         R"({"version":1,"command":"snapshot-save","name":")" + escapedName + "\"}", ""},
        {"empty name", R"({"version":1,"command":"snapshot-save","name":""})", "needs a name"},
        {"blank name", R"({"version":1,"command":"snapshot-save","name":"  "})", "needs a name"},
        {"NUL in the name", R"({"version":1,"command":"snapshot-save","name":"a\u0000b"})",
         "control characters"},
        {"newline in the name", R"({"version":1,"command":"snapshot-save","name":"a\nb"})",
         "control characters"},
        {"lone surrogate", R"({"version":1,"command":"snapshot-save","name":"a\ud800"})",
         "control characters"},
        {"slash", R"({"version":1,"command":"snapshot-save","name":"a/b"})", ""},
        {"dot dot", R"({"version":1,"command":"snapshot-save","name":"../../etc"})", ""},
        {"ampersand", R"({"version":1,"command":"snapshot-save","name":"R&D"})", ""},
        {"right-to-left marks",
         R"({"version":1,"command":"snapshot-save","name":"\u202ecoding\u200f"})", ""},
    };
    for (const Case& c : cases) {
        const auto decoded = decodeRequest(c.line);
        // An accepted request holds no reason text, so the loop moves on before the QString is
        // read.
        if (*c.reason == '\0') {
            EXPECT_TRUE(std::holds_alternative<Request>(decoded)) << c.what;
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<QString>(decoded)) << c.what;
        EXPECT_THAT(std::get<QString>(decoded).toStdString(), ::testing::HasSubstr(c.reason))
            << c.what;
    }
    // Each escaped character takes 12 bytes, so the name takes 64 * 12 = 768. The 60 covers the
    // JSON around it, which is 49 bytes for snapshot-save, giving 828 in all.
    EXPECT_LT(escapedName.size() + 60, maxRequestBytes);
}

TEST(SnapshotName, IsKeptInNormalisationFormCAndCountedInCharacters) {
    // "é" as e + combining accent and as one character: the same name.
    const QString decomposed = QStringLiteral("caf") + QChar(u'e') + QChar(0x0301);
    EXPECT_EQ(normalizedSnapshotName(decomposed), QString::fromUtf8("caf\u00e9"));
    // 64 characters that take two UTF-16 units each are still 64 characters.
    QString emoji;
    for (int i = 0; i < 64; ++i) {
        emoji += QString::fromUtf8("\U0001F600");
    }
    // The string is 128 UTF-16 units long, so a limit applied to QString::size() would refuse it.
    EXPECT_EQ(normalizedSnapshotName(emoji), emoji);
    // One more plain letter makes 65 characters, and the result is empty.
    EXPECT_FALSE(normalizedSnapshotName(emoji + u'a'));
    // White space around a name is not part of it, and does not count towards the limit; inside
    // a name it stays.
    EXPECT_EQ(normalizedSnapshotName(QStringLiteral(" coding ")), QStringLiteral("coding"));
    // The tab and newline are trimmed before control characters are looked for; inside a name a
    // newline is refused.
    EXPECT_EQ(normalizedSnapshotName(QStringLiteral("\tmeeting room\n")),
              QStringLiteral("meeting room"));
    // Untrimmed this is 66 characters, so it passes only if trimming comes before counting.
    EXPECT_EQ(normalizedSnapshotName(u' ' + emoji + u' '), emoji);
}

} // namespace
} // namespace kelvane::control
