// The update check against a web server of the test's own on 127.0.0.1: what the sheet says
// for each answer, and the bounds of the request (time-out, no redirects, 256 bytes, a head
// that never ends).
#include "support/CEnglishTexts.h"
#include "support/ProgramLayouts.h"
#include "support/WindowFixture.h"

#include "app/Update/CCheckForUpdate.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "platform/framework/CEventScript.h"
#include "platform/framework/LProgressBar.h"
#include "platform/framework/LSheet.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"
#include "platform/system/services/IAlertService.h"
#include "ui/toolkit/fields/VKUPP.h"
#include "ui/toolkit/resources/CQVWindows.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <string>

namespace
{
// Answers every request with the same bytes (nothing at all when silent) and counts the
// requests and the paths asked for.
class CTestServer
{
public:
    // Port 0 lets the system pick a free port, so servers of successive cases cannot collide. The
    // sockets belong to the test's own thread, so a request is answered only while the check lets
    // that thread's events run.
    explicit CTestServer(QByteArray response, bool silent = false) : mResponse(std::move(response)), mSilent(silent)
    {
        mServer.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&mServer, &QTcpServer::newConnection, &mServer, [this] {
            while (QTcpSocket* socket = mServer.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    mRequest += socket->readAll();
                    // A request may come in several pieces, so nothing is answered before the
                    // blank line that ends the head. A silent server keeps the bytes and leaves
                    // the connection open, so only the program's time-out can end the request. The
                    // bytes collect over the server's whole life, which fits tests that make at
                    // most one request to each server.
                    if (!mRequest.contains("\r\n\r\n") || mSilent) {
                        return;
                    }
                    ++mRequests;
                    socket->write(mResponse);
                    // Closing waits until the written bytes are out. The close also marks the end
                    // of the body for an answer that gives no length.
                    socket->disconnectFromHost();
                });
            }
        });
    }
    // No path and no trailing slash: the program adds the path itself, which the check of the
    // request line relies on.
    std::string BaseURL() const { return "http://127.0.0.1:" + std::to_string(mServer.serverPort()); }
    int Requests() const { return mRequests; }
    const QByteArray& Request() const { return mRequest; }

    static QByteArray Ok(const QByteArray& body)
    {
        return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    QTcpServer mServer;
    QByteArray mResponse;
    QByteArray mRequest;
    bool mSilent;
    int mRequests = 0;
};

// Answers a request with a status line and then header lines without end, one at each
// interval, from a thread of its own (as a server elsewhere would go on sending while the
// program waits). Tells when the program ended the connection.
class CEndlessHeadServer
{
public:
    // The thread must run before the call below, because a blocking queued call waits for that
    // thread's event loop. The server is made inside the call so that it and its sockets belong to
    // that thread. Since the call blocks, the port is set when the constructor returns and can be
    // read without a lock.
    CEndlessHeadServer(int intervalMs, int lineBytes)
    {
        mThread.start();
        QMetaObject::invokeMethod(
            &mContext,
            [this, intervalMs, lineBytes] {
                mServer = std::make_unique<QTcpServer>();
                mServer->listen(QHostAddress::LocalHost, 0);
                mPort = mServer->serverPort();
                QObject::connect(mServer.get(), &QTcpServer::newConnection, mServer.get(), [=, this] {
                    while (QTcpSocket* socket = mServer->nextPendingConnection()) {
                        // The timer is a child of the socket, so it stops and goes when the socket
                        // is deleted.
                        auto* timer = new QTimer(socket);
                        const QByteArray line = "X-Filler: " + QByteArray(lineBytes, 'x') + "\r\n";
                        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, timer, intervalMs] {
                            socket->readAll();
                            // Further request bytes find the timer running, so the status line is
                            // sent once per connection. An interval of 0 fires each time the event
                            // loop comes round, which makes the flood.
                            if (!timer->isActive()) {
                                socket->write("HTTP/1.1 200 OK\r\n");
                                timer->start(intervalMs);
                            }
                        });
                        QObject::connect(timer, &QTimer::timeout, socket, [socket, line] {
                            // Only as fast as the program takes them.
                            if (socket->bytesToWrite() < 1024 * 1024) {
                                socket->write(line);
                            }
                        });
                        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                            mEnded = true;
                            socket->deleteLater();
                        });
                    }
                });
            },
            Qt::BlockingQueuedConnection);
    }
    ~CEndlessHeadServer()
    {
        // The server is deleted in the thread that owns it and while the loop still runs; after
        // quit() the blocking call would never return. The wait comes before the members go, as a
        // QThread must not be destroyed while it runs.
        QMetaObject::invokeMethod(
            &mContext, [this] { mServer.reset(); }, Qt::BlockingQueuedConnection);
        mThread.quit();
        mThread.wait();
    }
    CEndlessHeadServer(const CEndlessHeadServer&) = delete;
    CEndlessHeadServer& operator=(const CEndlessHeadServer&) = delete;

    // A whole address with the path, as FetchVersionFile takes it, unlike the bare base that goes
    // into the preferences.
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(mPort) + CCheckForUpdate::kVersionPath; }
    bool Ended() const { return mEnded; }

private:
    QThread mThread;
    // An object living in the server's thread, so that functions invoked on it run there. It is
    // declared after mThread because it needs the thread when constructed.
    struct SContext : QObject
    {
        explicit SContext(QThread* thread) { moveToThread(thread); }
    } mContext{&mThread};
    std::unique_ptr<QTcpServer> mServer;
    quint16 mPort = 0;
    // Written in the server's thread and read in the test's, hence atomic.
    std::atomic<bool> mEnded{false};
};

// Gives each test a shown worksheet window, known preferences and a script of steps for the event
// loop, and puts the shared program state back afterwards.
class UpdateCheckTest : public CWindowFixture
{
protected:
    void SetUp() override
    {
        CWindowFixture::SetUp();
        ASSERT_TRUE(UseProgramLayouts());
        // Kept for TearDown, since the tests change the version in the program-wide identity.
        mIdentity = Program::Identity();
        SetLocalVersion("1.2");
        mAlerts = &AlertService::Get();
        AlertService::Install(&AlertService::DefaultInstance());
        CQVWindows::Instance().Reset();
        mWorksheet = std::make_unique<LWindow>(Window(EWindowKind::Document, CQVWindows::kWorksheetWindow), nullptr);
        mWorksheet->Show();
        CQVWindows::Instance().RegisterWindow(CQVWindows::kWorksheetWindow, mWorksheet.get());
        // Long enough for a local answer, short enough that a check that hangs fails soon.
        SetTimeout(2000);
        EventLoop::Get().PlayScript(&mScript);
    }
    void TearDown() override
    {
        EventLoop::Get().PlayScript(nullptr);
        // The register is emptied before the window is deleted, so that it holds no pointer to a
        // window that is gone.
        CQVWindows::Instance().Reset();
        mWorksheet.reset();
        AlertService::Install(mAlerts);
        Program::SetIdentity(mIdentity);
        const std::string& domain = Program::Identity().identifier;
        // The defaults are written back so that a base or time-out set by one test does not reach
        // the next.
        VKUPrefsValue::WriteValue(CCheckForUpdate::kBaseURLKey, domain, CCheckForUpdate::kDefaultBaseURL);
        VKUPrefsValue::WriteValue(CCheckForUpdate::kTimeoutKey, domain, CCheckForUpdate::kDefaultTimeoutMs);
        UReanimator::SetResources(nullptr);
        URegistrar::Reset();
        CWindowFixture::TearDown();
    }

    static void SetLocalVersion(const std::string& version)
    {
        // Changes a copy and only its version. The identifier must stay the same, because the
        // preferences are stored under it.
        ProgramIdentity identity = Program::Identity();
        identity.version = version;
        Program::SetIdentity(identity);
    }
    static void SetBase(const std::string& base)
    {
        VKUPrefsValue::WriteValue(CCheckForUpdate::kBaseURLKey, Program::Identity().identifier, base.c_str());
    }
    static void SetTimeout(int ms)
    {
        VKUPrefsValue::WriteValue(CCheckForUpdate::kTimeoutKey, Program::Identity().identifier, ms);
    }

    // The starting values describe a sheet that never appeared. progressShown starts as true so
    // that a missing sheet fails the expectation that the bar is hidden, instead of passing by
    // chance.
    struct SSheet
    {
        bool shown = false;
        std::string state;
        bool newsShown = false;
        bool okEnabled = false;
        bool progressShown = true;
    };
    // Runs the check and answers what the sheet showed once the request was over.
    SSheet Check()
    {
        SSheet seen;
        CCheckForUpdate check;
        // The step is queued before Execute, because the sheet exists only during that call and is
        // gone when it returns. The event loop plays the step while the sheet is up.
        mScript.Then([&] {
            LWindow* sheet = check.GetSheet();
            if (sheet == nullptr) {
                return;
            }
            seen.shown = dynamic_cast<LSheet*>(sheet) != nullptr && sheet->IsShown();
            // The pane's text is in Mac Roman and is turned into UTF-8 before the tests compare
            // it.
            seen.state = MacRoman::ToUtf8(VKUPP::GetPaneDesc(sheet, CCheckForUpdate::kStateText));
            // Text and icon must both be visible; one alone counts as not shown.
            seen.newsShown = sheet->FindPaneByID(CCheckForUpdate::kNewsText)->IsVisible() &&
                             sheet->FindPaneByID(CCheckForUpdate::kNewsIcon)->IsVisible();
            seen.okEnabled = sheet->FindPaneByID(CCheckForUpdate::kOKButton)->IsEnabled();
            seen.progressShown = sheet->FindPaneByID(CCheckForUpdate::kProgressBar)->IsVisible();
        });
        check.Execute(nullptr);
        EXPECT_EQ(check.GetSheet(), nullptr);
        return seen;
    }

    // Items the cases use: 306 for equal versions, 307 for a different one, 308 for a failure with
    // its code, 309 for an empty body and 310 for a body whose lines all have a colon.
    static std::string Text(int item) { return CEnglishTexts::Text(300, item); }
    // The text must contain "%d"; without it find() gives npos and replace() throws.
    static std::string Failed(int code)
    {
        std::string text = Text(308);
        return text.replace(text.find("%d"), 2, std::to_string(code));
    }
    static std::string Other(const std::string& server, const std::string& local)
    {
        // Both placeholders are found before anything is inserted, so a server text such as
        // "%s%n%d" is not taken for a placeholder. With "A %s B %s C", first is 2 and second is 7,
        // and the middle part is the 3 characters from 4, " B ".
        const std::string format = Text(307);
        const std::size_t first = format.find("%s");
        const std::size_t second = format.find("%s", first + 2);
        return format.substr(0, first) + server + format.substr(first + 2, second - first - 2) + local +
               format.substr(second + 2);
    }

    CEnglishTexts mTexts;
    CEventScript mScript;
    std::unique_ptr<LWindow> mWorksheet;
    ProgramIdentity mIdentity;
    IAlertService* mAlerts = nullptr;
};

TEST_F(UpdateCheckTest, TheSheetSaysWhatTheServersAnswerMeans)
{
    // The response is the raw answer, head included; local is the version the program claims to
    // have, and state is the exact text expected in the sheet.
    struct SCase
    {
        const char* name;
        QByteArray response;
        std::string local;
        std::string state;
    };
    // 40 characters, 9 more than the 31 bytes kept, so the sheet must show exactly 31 sevens.
    const std::string longVersion(40, '7');
    // The 404 and the cut-short answer both carry a valid "1.2" line, yet must fail: status and
    // length count before the body does. In the chunked case, the 2 bytes "1." and the 3 bytes
    // "3\r\n" join to "1.3\r\n", with the note after the semicolon ignored, which gives version
    // 1.3.
    const SCase cases[] = {
        {"colon line passed over", CTestServer::Ok("Released: 2026-11-02\r\n1.2\r\n"), "1.2", Text(306)},
        {"only name:value lines", CTestServer::Ok("Version: 1.2\nDate: today\n"), "1.2", Text(310)},
        {"same version", CTestServer::Ok("1.2\r\n"), "1.2", Text(306)},
        {"older local version", CTestServer::Ok("1.2\r\n"), "1.1", Other("1.2", "1.1")},
        {"empty body", CTestServer::Ok(""), "1.2", Text(309)},
        {"not found", "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\nConnection: close\r\n\r\n1.2\n", "1.2",
         Failed(-668)},
        {"redirect not followed",
         "HTTP/1.1 301 Moved\r\nLocation: http://127.0.0.1:1/other\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
         "1.2", Failed(-668)},
        {"byte-order mark",
         CTestServer::Ok("\xEF\xBB\xBF"
                         "1.2\n"),
         "1.2", Text(306)},
        {"long body", CTestServer::Ok("1.2\n" + QByteArray(5000, 'x')), "1.2", Text(306)},
        {"long version cut to 31 bytes", CTestServer::Ok(QByteArray::fromStdString(longVersion + "\n")), "1.2",
         Other(std::string(31, '7'), "1.2")},
        {"html shown literally", CTestServer::Ok("<b>2.0</b>&amp;\n"), "1.2", Other("<b>2.0</b>&amp;", "1.2")},
        {"format signs shown literally", CTestServer::Ok("%s%n%d\n"), "1.2", Other("%s%n%d", "1.2")},
        {"chunked body",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
         "2\r\n1.\r\n3;note=x\r\n3\r\n\r\n0\r\n\r\n",
         "1.2", Other("1.3", "1.2")},
        {"body ended by the connection's end", "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n1.2\n", "1.2",
         Text(306)},
        {"body cut short of its length", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n1.2\n",
         "1.2", Failed(-668)},
        {"no status line", "1.2\r\n\r\n", "1.2", Failed(-668)},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a server of its own and thus a new port, so the base must be set again
        // every time round.
        CTestServer server(c.response);
        SetBase(server.BaseURL());
        SetLocalVersion(c.local);
        const SSheet sheet = Check();
        EXPECT_TRUE(sheet.shown);
        EXPECT_EQ(sheet.state, c.state);
        // The note on where to get it shows with another version only.
        EXPECT_EQ(sheet.newsShown, c.state.rfind(Text(307).substr(0, 10), 0) == 0);
        EXPECT_TRUE(sheet.okEnabled);
        EXPECT_FALSE(sheet.progressShown);
        // Exactly one request also shows that a failed answer is not tried again.
        EXPECT_EQ(server.Requests(), 1);
        EXPECT_TRUE(server.Request().startsWith("GET /files/downloads/version HTTP/1.1\r\n"));
    }
}

TEST_F(UpdateCheckTest, ASilentOrAbsentServerEndsInTheFailureText)
{
    {
        CTestServer silent("", true);
        SetBase(silent.BaseURL());
        // Shortens the wait for the silent server; the value also stays in force for the refused
        // connection below.
        SetTimeout(300);
        EXPECT_EQ(Check().state, Failed(-668));
    }
    std::string refusedBase;
    {
        // Listening and then closing yields a port on which nothing answers, so the connection is
        // refused. The port has to be read inside the block, because a closed server reports 0.
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
        refusedBase = "http://127.0.0.1:" + std::to_string(closed.serverPort());
    }
    SetBase(refusedBase);
    EXPECT_EQ(Check().state, Failed(-668));
}

// A server that sends header lines without end: the check gives up at its time-out at the
// latest (sooner when the head grows past any real one) and ends the connection then, so
// nothing goes on reading in the background.
TEST_F(UpdateCheckTest, AHeadWithoutEndIsGivenUpAndItsConnectionEnded)
{
    struct SCase
    {
        const char* name;
        int intervalMs;
        int lineBytes;
    };
    // The flood makes the head big quickly. The trickle sends 22 bytes every 20 ms, about 30 lines
    // or 660 bytes in 600 ms, so its size stays small and data keeps coming: a limit on silence
    // alone would not end it, only one on the total time.
    const SCase cases[] = {
        {"flood of long lines", 0, 4000},
        {"trickle of short lines", 20, 10},
    };
    constexpr int kTimeoutMs = 600;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CEndlessHeadServer server(c.intervalMs, c.lineBytes);
        // A marker that shows whether a failed fetch wrote to its output; it must come back as it
        // was.
        std::string text = "unchanged";
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(CCheckForUpdate::FetchVersionFile(server.Address(), text, kTimeoutMs), CCheckForUpdate::kNoAnswer);
        // The 1500 ms on top are slack for a slow machine; without any limit the call would not
        // return at all.
        EXPECT_LT(clock.elapsed(), kTimeoutMs + 1500);
        EXPECT_EQ(text, "unchanged");
        // The server learns at once that the request is over.
        QElapsedTimer wait;
        wait.start();
        // The server notices the end in its own thread, a little after the call returns. Events
        // are processed here meanwhile so that closing work left to this thread's event loop can
        // finish.
        while (!server.Ended() && wait.elapsed() < 2000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        EXPECT_TRUE(server.Ended()) << "the connection went on after the check had given up";
    }
}

TEST_F(UpdateCheckTest, OnlyWebAddressesAreAsked)
{
    std::string text = "unchanged";
    // The scheme is refused with a code of its own, distinct from the kNoAnswer of a server that
    // fails to answer.
    EXPECT_EQ(CCheckForUpdate::FetchVersionFile("ftp://127.0.0.1/files/downloads/version", text, 300),
              CCheckForUpdate::kBadAddress);
    EXPECT_EQ(text, "unchanged");
    // A base that is no web address, or has a path of its own, falls back to the default.
    for (const char* base : {"ftp://127.0.0.1", "file:///tmp", "http://127.0.0.1/other/path", "nonsense"}) {
        SCOPED_TRACE(base);
        SetBase(base);
        EXPECT_EQ(CCheckForUpdate::Settings().baseURL, CCheckForUpdate::kDefaultBaseURL);
    }
    // The trailing slash is dropped, because the path appended to the base starts with one.
    SetBase("https://updates.example.org/");
    EXPECT_EQ(CCheckForUpdate::Settings().baseURL, "https://updates.example.org");
    // A negative time-out is not used as it stands but replaced by the default.
    SetTimeout(-5);
    EXPECT_EQ(CCheckForUpdate::Settings().timeoutMs, CCheckForUpdate::kDefaultTimeoutMs);
}

TEST_F(UpdateCheckTest, WithoutAVisibleWorksheetOrToolbarNothingHappens)
{
    CTestServer server(CTestServer::Ok("1.2\n"));
    SetBase(server.BaseURL());
    // With the worksheet hidden and no toolbar registered there is no parent for a sheet, so the
    // check ends before it asks the server.
    mWorksheet->Hide();
    const SSheet sheet = Check();
    EXPECT_FALSE(sheet.shown);
    EXPECT_EQ(server.Requests(), 0);

    // The toolbar serves as the parent when the worksheet window is hidden.
    LWindow toolbar(Window(EWindowKind::Floating, CQVWindows::kToolbar), nullptr);
    toolbar.Show();
    CQVWindows::Instance().RegisterWindow(CQVWindows::kToolbar, &toolbar);
    EXPECT_EQ(Check().state, Text(306));
    // The toolbar is a local object that is gone before TearDown empties the register, so it has
    // to be taken out here.
    CQVWindows::Instance().UnregisterWindow(CQVWindows::kToolbar);
}

TEST_F(UpdateCheckTest, ParsingTakesTheFirstLineWithoutAColon)
{
    struct SCase
    {
        std::string body;
        int result;
        std::string version;
    };
    // In the first body the colon line and two empty lines are passed over, "2.0" is taken and
    // "3.0" is never looked at. In the last, 30 letters and a two-byte character make 32 bytes; a
    // cut at 31 would split that character, so only the 30 letters remain.
    const SCase cases[] = {
        {"a:b\r\n\r\n\n2.0\r\n3.0", 0, "2.0"},
        {"\r\n\n", CCheckForUpdate::kNoAnswer, "kept"},
        {"x:y", CCheckForUpdate::kNoAnswer, "kept"},
        {"1.0", 0, "1.0"},
        // Cut at a character's end, never inside one.
        {std::string(30, 'a') + "\xC3\xA9", 0, std::string(30, 'a')},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.body);
        // Stays in place when no line qualifies, which shows that a failed parse leaves the output
        // alone.
        std::string version = "kept";
        EXPECT_EQ(CCheckForUpdate::ParseVersion(c.body, version), c.result);
        EXPECT_EQ(version, c.version);
    }
}
} // namespace
