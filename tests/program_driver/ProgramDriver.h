#pragma once

#include "support/TestHome.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

// The program as a person uses it: the built bin/quorvel (or bin/kitbench), started as a child
// process on this test binary's X server with a home of its own and a copy of a fixture
// document, driven with
// the X server's test extension (real pointer and keys) and watched through the server.
// Every action is written to a step log, with the time since the driver was made, which the
// failure message shows (QV_SHOW_STEPS=1 prints all of it at the end of every test).

// One of the program's top-level windows on the screen.
struct SXWindow
{
    unsigned long id = 0;
    // Root coordinates (no window manager, so no frames).
    QRect frame;
    std::string title;
    // Menus, pop-ups and tool tips.
    bool overrideRedirect = false;
};

// How the program ended.
struct SProgramEnd
{
    // The exit status when it exited, else -1.
    int status = -1;
    // The signal that ended it, else 0.
    int signal = 0;
    // Its standard output and error, interleaved.
    std::string output;
};

class CProgramDriver
{
public:
    // What a fixture layout shows at its stored zoom: millimetres to pixels.
    static constexpr double kFixtureZoom = 1.25;

    // The program of the bundle's bin folder by its name.
    explicit CProgramDriver(std::string program = "quorvel");
    // Ends a program still running (killed).
    ~CProgramDriver();
    CProgramDriver(const CProgramDriver&) = delete;
    CProgramDriver& operator=(const CProgramDriver&) = delete;

    // --- The program
    static std::filesystem::path ProgramPath(const std::string& program = "quorvel");
    // Starts the program with a copy of the fixture layout (tests/data/layouts) and waits
    // until its worksheet window names the layout: that window, or nothing (the program's
    // output then says why). An empty name starts it without a layout.
    std::optional<SXWindow> Start(const std::string& fixture = "every_kind_v5.wkst");
    // The same with a copy of any document (none: started without one), waiting for the
    // window whose title holds the text; that window is the program's main window.
    std::optional<SXWindow> StartWith(const std::filesystem::path& document, const std::string& title);
    // A file put into the program's home before it starts (path relative to the home,
    // for example its preferences under "config"); for the next Start.
    void AddHomeFile(const std::filesystem::path& relative, const std::string& contents);
    // The same with the argument as it is (no copy: a folder, a named pipe, a missing file).
    std::optional<SXWindow> StartWithArgument(const std::string& argument, const std::string& title);
    // A variable of the program's environment for the next start (PATH, say).
    void SetEnvironment(const std::string& name, const std::string& value) { mEnvironment[name] = value; }
    // The folder the program runs in from the next start on (else its home).
    void SetWorkingFolder(const std::filesystem::path& folder) { mWorkingFolder = folder; }
    // The copy of the layout the program works on.
    const std::filesystem::path& LayoutPath() const { return mLayout; }
    // The program's private home.
    const std::filesystem::path& HomePath() const { return mHome->Path(); }
    pid_t Pid() const { return mPid; }
    // Still running (not ended, not a zombie).
    bool Alive();
    // Answers a ping through the window system within the time: its event loop runs. False
    // when it has no window to ask.
    bool Responds(std::chrono::milliseconds within = std::chrono::milliseconds(10000));
    // What it wrote so far.
    std::string Output() const;
    // A sanitizer report in its output, or it died (of a signal not Kill's, or with a status
    // other than 0): what went wrong, else empty.
    std::string Trouble();
    // Ctrl+Q on the worksheet window; killed when it has not ended within the time.
    SProgramEnd Quit(std::chrono::milliseconds within = std::chrono::milliseconds(30000));
    // SIGKILL (no leak check): for a program left in any state.
    SProgramEnd Kill();

    // --- Windows
    // The program's visible top-level windows, bottom to top.
    std::vector<SXWindow> Windows();
    // The visible top-level windows of every program on the server (one the program started,
    // say), bottom to top.
    std::vector<SXWindow> EveryProgramsWindows();
    // Its visible window whose title contains the text (the topmost), or nothing.
    std::optional<SXWindow> FindWindow(const std::string& titlePart);
    // Waits until such a window is shown / none is, polling until the deadline.
    std::optional<SXWindow> WaitForWindow(const std::string& titlePart,
                                          std::chrono::milliseconds within = std::chrono::milliseconds(10000));
    bool WaitForNoWindow(const std::string& titlePart,
                         std::chrono::milliseconds within = std::chrono::milliseconds(10000));
    // Its window beside the main one (an alert, a dialog; no menu or tool tip), the topmost, once
    // one shows within the time.
    std::optional<SXWindow> WaitForOtherWindow(std::chrono::milliseconds within = std::chrono::milliseconds(10000));
    // Waits until the program has handled what was sent before (keys, clicks, and what their
    // handlers posted for the next turn of its event loop): it answers two pings in a row.
    // False when it does not within the time, or has no window to ask.
    bool WaitUntilHandled(std::chrono::milliseconds within = std::chrono::milliseconds(10000));
    // Waits until the program has handled what was sent (a dialog opened or closed after a
    // click or key), then until the set of shown windows has stayed the same for the quiet
    // time.
    void WaitForWindowsToSettle(std::chrono::milliseconds quiet = std::chrono::milliseconds(300),
                                std::chrono::milliseconds within = std::chrono::milliseconds(3000));
    // The worksheet window (the one the program started with), as it is now.
    std::optional<SXWindow> Worksheet();
    // Gives the window the keyboard focus.
    void Focus(const SXWindow& window);
    // Waits until the window (or one inside it) has the keyboard focus.
    bool WaitForFocus(const SXWindow& window, std::chrono::milliseconds within = std::chrono::milliseconds(10000));

    // --- The canvas of the worksheet window
    // The canvas's background colour in the colour scheme.
    static QColor SchemeBackground(int colorScheme);
    // The screen point of the canvas's top-left (worksheet 0, 0): the first run of the
    // background colour of the layout's colour scheme in a screenshot of the window, or
    // nothing when the canvas does not show within the time.
    std::optional<QPoint> CanvasOrigin(int colorScheme = 2,
                                       std::chrono::milliseconds within = std::chrono::milliseconds(10000));
    // The screen point of a worksheet point in millimetres, from the canvas origin found
    // last and the zoom.
    QPoint AtMillimetres(double x, double y, double zoom = kFixtureZoom) const;

    // --- Pointer and keys (root coordinates)
    void MoveTo(QPoint at);
    // Moves in steps from the pointer's place, as a hand does.
    void GlideTo(QPoint at, int steps = 6);
    void Press(int button = 1);
    void Release(int button = 1);
    void Click(QPoint at, int button = 1);
    void DoubleClick(QPoint at);
    void RightClick(QPoint at) { Click(at, 3); }
    // Press at one point, moves in steps, release at the other.
    void Drag(QPoint from, QPoint to, int steps = 8);
    // A chord of keysym names joined with "+": "ctrl+s", "ctrl+shift+z", "Escape", "S".
    // False when a name is no keysym or has no key.
    bool Key(const std::string& chord);
    // Gives the window the focus first.
    bool KeyOn(const SXWindow& window, const std::string& chord);
    // Lets the program handle what was sent: a short pause for the program to take events
    // (no reply of the program can tell it has).
    void Pause(std::chrono::milliseconds time = std::chrono::milliseconds(50));

    // --- Pictures
    QImage Screenshot();
    QImage Screenshot(const SXWindow& window);

    // --- The step log
    void Step(const std::string& line);
    // The last steps, one a line.
    std::string LastSteps(std::size_t count = 40) const;
    // A failure message: what went wrong, the last steps, the program's last output.
    std::string Report(const std::string& what, std::size_t steps = 40);

private:
    struct SX;
    std::string mProgram;
    std::unique_ptr<SX> mX;
    std::unique_ptr<CTempFolder> mHome;
    std::map<std::string, std::string> mEnvironment;
    std::filesystem::path mWorkingFolder;
    std::filesystem::path mLayout;
    std::filesystem::path mOutputFile;
    std::vector<std::pair<std::filesystem::path, std::string>> mHomeFiles;
    pid_t mPid = -1;
    std::optional<SProgramEnd> mEnd;
    // Ended by Kill, not by itself.
    bool mKilled = false;
    std::optional<unsigned long> mWorksheetId;
    std::optional<QPoint> mCanvasOrigin;
    std::chrono::steady_clock::time_point mCreated = std::chrono::steady_clock::now();
    std::deque<std::string> mSteps;
    std::size_t mStepCount = 0;

    void Reap(bool wait);
    // The visible top-level windows, bottom to top: this program's only, or every program's.
    std::vector<SXWindow> ListWindows(bool onlyOurs);
    // Starts the program in a fresh home with the arguments after its path, which are made
    // once the home is there (a copy of a document in it).
    std::optional<SXWindow>
    Launch(const std::function<std::vector<std::string>(const std::filesystem::path& home)>& arguments,
           const std::string& what, const std::string& title);
    std::string OutputTail(std::size_t lines) const;
};

// Fails the test with the driver's report when the program died or printed a sanitizer
// report.
#define EXPECT_PROGRAM_WELL(driver)                                                                                    \
    do {                                                                                                               \
        const std::string qvTrouble = (driver).Trouble();                                                              \
        EXPECT_TRUE(qvTrouble.empty()) << (driver).Report(qvTrouble);                                                  \
    } while (false)
#define ASSERT_PROGRAM_WELL(driver)                                                                                    \
    do {                                                                                                               \
        const std::string qvTrouble = (driver).Trouble();                                                              \
        ASSERT_TRUE(qvTrouble.empty()) << (driver).Report(qvTrouble);                                                  \
    } while (false)
