/*
 * Checks the offer to mail the error log. OfferToSendErrorLog asks the user, and on a yes it opens
 * a mailto URL whose body holds the log, then deletes the log; without a yes the log stays. The
 * tests write a log of their own, queue the answer in CServiceRecorder beforehand and read back
 * the recorded question and URL. BuildReportBody and GetAppNameAndVersion are also called
 * directly, for the length limit and for a program without a version.
 */
#include "foundation/CErr/CErrorLogManager.h"
#include "platform/system/Program.h"

#include "ErrorLogFixture.h"

#include <QByteArray>
#include <gmock/gmock.h>

namespace fs = std::filesystem;
using testing::HasSubstr;

namespace
{
const char kAddress[] = "support@quorvel.example";

std::string Decoded(const std::string& encoded)
{
    return QByteArray::fromPercentEncoding(QByteArray::fromStdString(encoded)).toStdString();
}
} // namespace

TEST_F(ErrorLogTest, AcceptedOfferMailsTheLogInASafeUrlAndDeletesIt)
{
    MakeLogsFolder();
    // Text a log may hold that must not become mail fields, recipients or escapes.
    const std::string log = "Sizes & prices\n?cc=evil@example.com&bcc=spy@example.com\n"
                            "Escapes %26 and %0A stay\nGröße #top\n";
    Write(LogPath(), log);
    CServiceRecorder::Instance().QueueAnswer(true);

    CErrorLogManager manager;
    manager.OfferToSendErrorLog(kAddress, "Error log", "Send it to support?");

    auto asked = CServiceRecorder::Instance().EntriesOf("ask");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Error log");
    EXPECT_EQ(asked[0].text, "Send it to support?");
    auto urls = CServiceRecorder::Instance().EntriesOf("url");
    ASSERT_EQ(urls.size(), 1u);
    const std::string& url = urls[0].text;
    const std::string head = std::string("mailto:") + kAddress + "?subject=Bug%20Report%3A%20Quorvel%20" +
                             Program::Identity().version + "&body=";
    ASSERT_TRUE(url.starts_with(head)) << url;
    std::string body = url.substr(head.size());
    // Only unreserved characters and percent escapes may appear, so nothing in the log can start
    // another mail field or a fragment.
    EXPECT_EQ(body.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~%"),
              std::string::npos)
        << body;
    // One decoding gives the text back: a literal %26 in the log travels as %2526 and returns as
    // %26. An & in the log comes out as ^ instead.
    EXPECT_EQ(Decoded(body), "Error report submission for Quorvel " + Program::Identity().version +
                                 "\n\nAttached error log file:\n \"" + LogPath().string() + "\"\n\n\n\n" +
                                 "Sizes ^ prices\n?cc=evil@example.com^bcc=spy@example.com\n"
                                 "Escapes %26 and %0A stay\nGröße #top\n\n\n");
    EXPECT_FALSE(fs::exists(LogPath()));
}

TEST_F(ErrorLogTest, DeclinedOfferKeepsTheLogUntilDeleted)
{
    MakeLogsFolder();
    Write(LogPath(), "record\n");
    CErrorLogManager manager;
    manager.OfferToSendErrorLog(kAddress, "Error log", "Send?"); // nothing queued: Cancel
    EXPECT_TRUE(CServiceRecorder::Instance().EntriesOf("url").empty());
    EXPECT_TRUE(fs::exists(LogPath()));
    manager.DeleteErrorLog();
    EXPECT_FALSE(fs::exists(LogPath()));
}

TEST_F(ErrorLogTest, ReportBodyStopsAfterTheLinePassing3999Characters)
{
    MakeLogsFolder();
    const std::string line = std::string(99, 'x') + "\n";
    std::string log;
    for (int i = 0; i < 100; ++i) {
        log += line;
    }
    Write(LogPath(), log);
    std::string body = CErrorLogManager::BuildReportBody();
    ASSERT_TRUE(body.ends_with(line + "\n\n"));
    // Without the two closing newlines the body is past 3999 characters, yet it was not before its
    // last line of 100, so whole lines are added until one crosses the limit.
    std::size_t withoutEnd = body.size() - 2;
    EXPECT_GT(withoutEnd, 3999u);
    EXPECT_LE(withoutEnd - line.size(), 3999u);

    Write(LogPath(), std::string(10000, 'y')); // one line longer than any buffer
    body = CErrorLogManager::BuildReportBody();
    EXPECT_LE(body.size(), 4095u);
    EXPECT_TRUE(body.ends_with("yy\n\n"));

    Write(LogPath(), "");
    EXPECT_EQ(CErrorLogManager::BuildReportBody(), "");
}

TEST_F(ErrorLogTest, AppNameAndVersionFallsBackToTheIdentifier)
{
    // A copy, because SetIdentity changes what Identity() returns; the last line restores it for
    // the tests that follow in this process.
    const ProgramIdentity saved = Program::Identity();
    EXPECT_EQ(CErrorLogManager::GetAppNameAndVersion(), saved.name + " " + saved.version);
    Program::SetIdentity({saved.name, saved.identifier, "", saved.supportAddress});
    EXPECT_EQ(CErrorLogManager::GetAppNameAndVersion(), saved.identifier);
    Program::SetIdentity(saved);
}
