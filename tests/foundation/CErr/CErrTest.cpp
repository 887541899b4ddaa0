/*
 * Checks what CErr does with an error: the alert it shows, the record it appends to the log, and
 * whether the program goes on. Fatal reports run in a child process through a parameterised death
 * test, and the parent then reads the log the child left in the shared state home. Minor reports
 * run in place and are compared with the CServiceRecorder entries and the log text. No log appears
 * without a logs folder, so the tests that expect one make the folder first.
 */
#include "foundation/CErr/CErr.h"
#include "foundation/CErr/CErrorLogManager.h"
#include "platform/system/Program.h"

#include "ErrorLogFixture.h"
#include "support/NamedPipe.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using testing::ContainsRegex;
using testing::HasSubstr;

namespace
{
const std::string kSeparator(60, '=');

// WEXITSTATUS means something only after a normal exit, so WIFEXITED is asked first and a child
// killed by a signal does not pass.
bool ExitedWithFailure(int status)
{
    return WIFEXITED(status) && WEXITSTATUS(status) != 0;
}

// The first lines of a record, up to the separator before the block.
std::string RecordHeader(const char* word)
{
    const ProgramIdentity& identity = Program::Identity();
    // The day is padded with a space, so the 5th reads " 5." and the 12th "12."; the leading ^
    // ties the match to the start of the text searched.
    return std::string("^[A-Z][a-z]{2} [ 1-3][0-9]\\. [0-9]{4}, [0-9]{2}:[0-9]{2}:[0-9]{2} :  ") + word +
           " logged for process 'test_foundation':\n\n"
           "OS Version: [0-9A-F]+ \\(Linux\\)\n"
           " Node name: [^\n]*\n"
           "   Machine: [^\n]*\n"
           "    Bundle: " +
           identity.name + " \\(" + identity.identifier + "\\)\n B\\.Version: " + identity.version + "\n\n={60}\n\n";
}

struct FatalCase
{
    const char* name;
    std::function<void()> report;
    std::string block;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FatalCase; failures then name the case instead of dumping its bytes.
void PrintTo(const FatalCase& fatal, std::ostream* out)
{
    *out << fatal.name;
}

class CErrFatal : public ErrorLogTest, public testing::WithParamInterface<FatalCase>
{
};

const FatalCase kFatalCases[] = {
    {"CheckNullWithoutFunction",
     [] { CErr::CheckNull(nullptr, nullptr, "Failed to construct CStock singleton member"); },
     " Function    :  ???\n Error Code  :  <NULL>\n Description :  Failed to construct CStock singleton member\n\n"},
    {"CheckError", [] { CErr::CheckError(-43, "void CWorksheet::Load()", "Layout gone"); },
     " Function    :  void CWorksheet::Load()\n Error Code  :  -43\n Description :  Layout gone\n\n"},
    // Formerly ended the program without a word.
    {"CheckErrorWithoutText", [] { CErr::CheckError(-36, "void F()", ""); },
     " Function    :  void F()\n Error Code  :  -36\n Description :  \n\n"},
};
} // namespace

TEST_P(CErrFatal, EndsTheProgramWithFailureAfterReportingAndLoggingOnce)
{
    const FatalCase& fatal = GetParam();
    MakeLogsFolder();
    // A log left here would add to the count below. It has to go before EXPECT_EXIT, since the log
    // the child writes must survive for the parent to read.
    fs::remove(LogPath());
    EXPECT_EXIT(
        {
            TestHome::TearDown(); // the child's own home; it never returns to remove it
            fatal.report();
        },
        ExitedWithFailure, HasSubstr(fatal.block));

    std::string log = Read(LogPath());
    EXPECT_EQ(CountRecords(log), 1u);
    EXPECT_THAT(log, ContainsRegex(RecordHeader("Error")));
    // After the header comes the block between two separators, and six newlines close the record.
    EXPECT_TRUE(log.ends_with("\n" + kSeparator + "\n\n" + fatal.block + kSeparator + "\n\n\n\n\n\n")) << log;
}

INSTANTIATE_TEST_SUITE_P(Reports, CErrFatal, testing::ValuesIn(kFatalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ErrorLogTest, MinorReportsLetTheProgramGoOnAndAppendOneRecordEach)
{
    MakeLogsFolder();
    int object = 0;
    CErr::CheckNull(&object, "void F()", "never");
    EXPECT_EQ(CErr::CheckError(0, "void F()", "never"), 0);
    EXPECT_FALSE(CErr::MinorError(0, "void F()", "never"));
    EXPECT_TRUE(CErr::MinorError(-1, "void F()", "")); // true, yet nothing shown or logged
    // The logs folder exists here, so a missing log means that nothing was written.
    EXPECT_FALSE(fs::exists(LogPath()));
    EXPECT_TRUE(CServiceRecorder::Instance().Entries().empty());

    EXPECT_TRUE(CErr::MinorError(-5, "void G()", "first"));
    EXPECT_TRUE(CErr::MinorError(-6, "void G()", "second"));

    const std::string first = " Function    :  void G()\n Error Code  :  -5\n Description :  first\n\n";
    const std::string second = " Function    :  void G()\n Error Code  :  -6\n Description :  second\n\n";
    std::string log = Read(LogPath());
    EXPECT_EQ(CountRecords(log), 2u);
    EXPECT_THAT(log, ContainsRegex(RecordHeader("Warning")));
    // The header's separator is followed by two newlines, so only the one that ends the first
    // record matches. Skipping its 60 characters and 6 newlines puts the substring at the second
    // header, where the ^ of the pattern must match.
    std::size_t secondRecord = log.find(kSeparator + "\n\n\n\n\n\n") + kSeparator.size() + 6;
    EXPECT_THAT(log.substr(secondRecord), ContainsRegex(RecordHeader("Warning")));
    EXPECT_THAT(log, HasSubstr(first));
    EXPECT_THAT(log, HasSubstr(second));

    auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].kind, "caution");
    EXPECT_EQ(alerts[0].title, "An application error has occured.");
    EXPECT_EQ(alerts[0].text, first);
}

// A named pipe under the log's name: a report is still shown and the program goes on at once,
// rather than waiting in the open for some reader of the pipe; nothing is written into it.
TEST_F(ErrorLogTest, AnErrorLogThatIsANamedPipeIsNeverWaitedFor)
{
    MakeLogsFolder();
    CNamedPipe pipe(LogPath());
    ASSERT_TRUE(pipe.Made());
    std::atomic<bool> reported{false};
    std::thread reporter([&] { reported = CErr::MinorError(-5, "void G()", "reported"); });
    const auto given = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // MinorError returns true for -5, so the flag turns true once the call is over; the loop looks
    // every 5 ms and gives up after 20 seconds.
    while (!reported && std::chrono::steady_clock::now() < given) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Kept before a reader opens the pipe, since that would let the reporter finish and set the
    // flag after all.
    const bool waited = !reported;
    // A reporter waiting in the open is let go by a reader, so the test fails rather than hangs.
    const int reader = waited ? open(LogPath().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    // The reader stays open until the thread is done, because a write to a pipe without readers
    // raises SIGPIPE.
    reporter.join();
    if (reader >= 0) {
        close(reader);
    }
    EXPECT_FALSE(waited) << "the report waited for a reader of the pipe";
    EXPECT_EQ(CServiceRecorder::Instance().EntriesOf("alert").size(), 1u);
    EXPECT_TRUE(fs::is_fifo(LogPath()));
}

TEST_F(ErrorLogTest, WithoutLogsFolderNoLogIsCreatedAndNoMailOffered)
{
    EXPECT_TRUE(CErr::MinorError(-1, "void F()", "nowhere to log"));
    EXPECT_FALSE(fs::exists(LogsFolder()));
    fs::path path;
    EXPECT_FALSE(CErr::GetPathToErrorLog(path));

    // With a yes waiting, an empty url list cannot come from a declined offer; no question is
    // asked at all.
    CServiceRecorder::Instance().QueueAnswer(true);
    CErrorLogManager manager;
    manager.OfferToSendErrorLog("support@quorvel.example", "Title", "Question");
    EXPECT_TRUE(CServiceRecorder::Instance().EntriesOf("ask").empty());
    EXPECT_TRUE(CServiceRecorder::Instance().EntriesOf("url").empty());
}

TEST_F(ErrorLogTest, MacRomanMessagesAreLoggedAsUtf8AndLongBlocksAreCut)
{
    MakeLogsFolder();
    // The literal is split because a hex escape takes in every hex digit after it, and the e would
    // become part of \xa7.
    CErr::MinorError(-1, "void F()",
                     "Gr\x9a\xa7"
                     "e"); // Mac Roman o-umlaut, sharp s
    EXPECT_THAT(Read(LogPath()), HasSubstr("Description :  Größe\n\n"));

    CErr::MinorError(-1, "void F()", std::string(600, 'x').c_str());
    auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
    ASSERT_EQ(alerts.size(), 2u);
    // The text before the message takes 60 characters, so at most 451 of the 600 x's fit into 511.
    EXPECT_EQ(alerts[1].text.size(), 511u);
    EXPECT_TRUE(alerts[1].text.starts_with(" Function    :  void F()\n Error Code  :  -1\n Description :  xxx"));
}

TEST_F(ErrorLogTest, AnotherProgramLogsToItsOwnLogsFolder)
{
    CErr::SetLogConfiguration({"Kitbench", "error.log"});
    MakeLogsFolder("Kitbench");
    fs::path path;
    ASSERT_TRUE(CErr::GetPathToErrorLog(path));
    EXPECT_EQ(path, LogsFolder("Kitbench") / "error.log");

    CErr::MinorError(-1, "void App_QVE::Run()", "editor trouble");
    EXPECT_EQ(CountRecords(Read(path)), 1u);
    EXPECT_FALSE(fs::exists(LogsFolder()));
    EXPECT_FALSE(fs::exists(fs::current_path() / "error.log"));
}
