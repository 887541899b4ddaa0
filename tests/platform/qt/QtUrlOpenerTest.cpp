// The opener with a launcher of the test's making on the path: what it hands the launcher, and
// that a launcher that ends with a failing status is told once, one that shows the file is
// not, and one still running at the end neither holds the opener's end nor outlives it.
#include "support/FakeLauncher.h"
#include "support/RealWindows.h"
#include "support/ScopedEnv.h"
#include "support/TestHome.h"
#include "support/WindowFixture.h"

#include "platform/qt/CQtUrlOpener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
using EEnd = CFakeLauncher::EEnd;

class QtUrlOpenerTest : public CWindowFixture
{
protected:
    // Qt's own search of the desktop, used without a launcher, would take these first.
    CScopedEnv mBrowser{"BROWSER", nullptr};
    CScopedEnv mDefaultBrowser{"DEFAULT_BROWSER", nullptr};
};

TEST_F(QtUrlOpenerTest, ALauncherThatFailsIsToldOnceAndOneThatShowsItIsNot)
{
    enum class EWhat
    {
        Document,
        WebPage,
        Mail,
    };
    struct SCase
    {
        const char* name;
        EWhat what;
        EEnd end;
        bool told;
    };
    const SCase cases[] = {
        {"the manual, no viewer", EWhat::Document, EEnd::FindsNoViewer, true},
        {"the manual, shown", EWhat::Document, EEnd::Shows, false},
        {"the manual, a launcher that cannot run", EWhat::Document, EEnd::CannotRun, true},
        {"a web page, no browser", EWhat::WebPage, EEnd::FindsNoViewer, true},
        {"a mail, written", EWhat::Mail, EEnd::Shows, false},
    };
    // Given relative: handed over absolute, never as something the launcher could take for
    // one of its options.
    const fs::path document = "-Manual.pdf";
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CFakeLauncher launcher(c.end);
        CScopedEnv path("PATH", launcher.Folder().c_str());
        CQtUrlOpener opener;
        int told = 0;
        const auto tell = [&] {
            ++told;
            // As an alert's modal loop does: the launcher that failed goes meanwhile.
            HandleEventsUntil([&] { return !opener.IsBusy(); });
        };
        std::string expected;
        bool taken = false;
        switch (c.what) {
        case EWhat::Document:
            taken = opener.OpenDocument(document, tell);
            expected = fs::absolute(document).string();
            break;
        case EWhat::WebPage:
            expected = "https://www.example.org/tracks?a=1&b=2";
            taken = opener.OpenUrl(expected, tell);
            break;
        case EWhat::Mail:
            expected = "mailto:support@example.org";
            taken = opener.OpenUrl(expected, tell);
            break;
        }
        EXPECT_TRUE(taken);
        EXPECT_EQ(told, 0) << "told before the launcher ended";
        ASSERT_TRUE(HandleEventsUntil([&] { return !opener.IsBusy(); }));
        EXPECT_EQ(told, c.told ? 1 : 0);
        const std::optional<CFakeLauncher::SRun> run = launcher.Run();
        if (c.end == EEnd::CannotRun) {
            EXPECT_FALSE(run.has_value());
            continue;
        }
        ASSERT_TRUE(run.has_value());
        EXPECT_EQ(run->arguments, std::vector<std::string>{expected});
    }
}

// No launcher on the path, and nothing else of the desktop's: refused at once, never told later.
TEST_F(QtUrlOpenerTest, WithoutALauncherNothingIsTakenAndNothingToldLater)
{
    CTempFolder empty;
    CScopedEnv path("PATH", empty.Path().c_str());
    CQtUrlOpener opener;
    int told = 0;
    EXPECT_FALSE(opener.OpenDocument(empty / "Manual.pdf", [&] { ++told; }));
    EXPECT_FALSE(opener.IsBusy());
    EXPECT_EQ(told, 0);
}

// A launcher that waits for its viewer is still running when the program ends: the opener's end
// does not wait for it, ends it, and tells nothing.
TEST_F(QtUrlOpenerTest, ALauncherStillRunningAtTheEndIsEndedWithoutWaiting)
{
    CFakeLauncher launcher(EEnd::Stays);
    CScopedEnv path("PATH", launcher.Folder().c_str());
    auto opener = std::make_unique<CQtUrlOpener>();
    int told = 0;
    ASSERT_TRUE(opener->OpenDocument(launcher.Folder() / "Manual.pdf", [&] { ++told; }));
    ASSERT_TRUE(HandleEventsUntil([&] { return launcher.Run().has_value(); }));
    const pid_t pid = launcher.Run()->pid;
    EXPECT_TRUE(CFakeLauncher::IsRunning(pid));
    EXPECT_TRUE(opener->IsBusy());

    const auto start = std::chrono::steady_clock::now();
    opener.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, Scaled(kTestPatience));
    EXPECT_FALSE(CFakeLauncher::IsRunning(pid));
    QCoreApplication::processEvents();
    EXPECT_EQ(told, 0);
}
} // namespace
