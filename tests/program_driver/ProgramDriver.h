#pragma once

#include "support/TestDeadlines.h"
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
// Nothing here waits a fixed time for the program: every wait is for what is needed (a window,
// a title, a pixel, an answered ping, a file) until a deadline that covers a loaded machine
// under the sanitizers; each deadline given is stretched by QV_TEST_TIMEOUT_SCALE
// (support/TestDeadlines.h).

// One of the program's top-level windows on the screen.
struct SXWindow
{
    unsigned long id = 0;
    // Root coordinates (no window manager, so no frames).
    QRect frame;
    std::string title;
    // Menus, pop-ups and tool tips.
    bool overrideRedirect = false;
    // A help tag (a tool tip), which comes and goes under the pointer: no menu.
    bool helpTag = false;
    // The process that shows it.
    pid_t pid = 0;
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
    // Called with the program's home once it is made, before the program starts (to put a
    // named pipe where it keeps a file, with a writer waiting on it); for the next Start.
    void BeforeStart(std::function<void(const std::filesystem::path& home)> prepare)
    {
        mBeforeStart = std::move(prepare);
    }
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
    bool Responds(std::chrono::milliseconds within = kTestPatience);
    // The rings of the X server's bell since the driver was made, of whichever client: the
    // program's system beep (QApplication::beep on xcb). The server has sent the notice of every
    // ring it took before this call: once the program has handled something
    // (WaitUntilHandled), a ring of it is counted.
    int BellRings();
    // What it wrote so far.
    std::string Output() const;
    // A sanitizer report in its output, an internal error it wrote there that the test does
    // not allow, or it died (of a signal not Kill's, or with a status other than 0): what
    // went wrong, else empty.
    std::string Trouble();
    // An internal error the program is meant to show where the test takes it (its text as
    // the alert shows it, line breaks as blanks): not trouble.
    void AllowInternalError(const std::string& text) { mAllowedInternalErrors.push_back(text); }
    // Ctrl+S on the main window, waiting until the document's copy is written and the program
    // has handled the keys; false when it was not written.
    bool SaveAndWait();
    // Ctrl+Q on the worksheet window; killed when it has not ended within the time.
    SProgramEnd Quit(std::chrono::milliseconds within = kTestPatience);
    // SIGKILL (no leak check): for a program left in any state; its starts still running too.
    SProgramEnd Kill();

    // --- Starts of the program while it runs
    // Starts the program once more with the arguments (after its path), in the environment and
    // working folder the running one got (its home, runtime folder and the variables set for
    // it), as a person starts it again from the desktop: it finds the running one and hands its
    // files over. Its output goes to a file of its own in the home, and counts for Trouble.
    // The start's process, or -1 when nothing was started before or the fork failed.
    pid_t StartAgain(const std::vector<std::string>& arguments);
    // How that start ended, waiting for it up to the time (none: looked at once); nothing while
    // it runs.
    std::optional<SProgramEnd> EndOfStart(pid_t start, std::chrono::milliseconds within = std::chrono::milliseconds(0));
    // SIGKILL for a start that lingers (it runs on its own when nobody took its files): no
    // trouble.
    SProgramEnd KillStart(pid_t start);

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
                                          std::chrono::milliseconds within = kTestPatience);
    bool WaitForNoWindow(const std::string& titlePart, std::chrono::milliseconds within = kTestPatience);
    // Its window beside the main one (an alert, a dialog; no menu or tool tip), the topmost, once
    // one shows within the time.
    std::optional<SXWindow> WaitForOtherWindow(std::chrono::milliseconds within = kTestPatience);
    // Waits until the program has handled what was sent before (keys, clicks, and what their
    // handlers posted for the next turn of its event loop): it answers two pings in a row.
    // False when it does not within the time, or has no window to ask.
    bool WaitUntilHandled(std::chrono::milliseconds within = kTestPatience);
    // Waits until the program has handled what was sent (a dialog opened or closed after a
    // click or key), then until the set of shown windows has stayed the same for the quiet
    // time.
    void WaitForWindowsToSettle(std::chrono::milliseconds quiet = std::chrono::milliseconds(300),
                                std::chrono::milliseconds within = kTestPatience);
    // Polls the condition until it holds, the time is up or the program has ended: its last
    // answer. For what the program shows or writes (a picture, a file, a state of its
    // windows) where no helper above says it.
    bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds within = kTestPatience,
                   std::chrono::milliseconds poll = std::chrono::milliseconds(50));
    // The top-level window that has the keyboard focus, of whichever program (another one
    // that the program started), or nothing.
    std::optional<SXWindow> FocusedWindow();
    // The worksheet window (the one the program started with), as it is now.
    std::optional<SXWindow> Worksheet();
    // Gives the window the keyboard focus.
    void Focus(const SXWindow& window);
    // Waits until the window (or one inside it) has the keyboard focus.
    bool WaitForFocus(const SXWindow& window, std::chrono::milliseconds within = kTestPatience);

    // --- The canvas of the worksheet window
    // The canvas's background colour in the colour scheme.
    static QColor SchemeBackground(int colorScheme);
    // The screen point of the canvas's top-left (worksheet 0, 0): the first run of the
    // background colour of the layout's colour scheme in a screenshot of the window, or
    // nothing when the canvas does not show within the time.
    std::optional<QPoint> CanvasOrigin(int colorScheme = 2, std::chrono::milliseconds within = kTestPatience);
    // The screen point of a worksheet point in millimetres, from the canvas origin found
    // last and the zoom.
    QPoint AtMillimetres(double x, double y, double zoom = kFixtureZoom) const;

    // --- Pointer and keys (root coordinates)
    void MoveTo(QPoint at);
    // Moves in steps from the pointer's place, as a hand does.
    void GlideTo(QPoint at, int steps = 6);
    void Press(int button = 1);
    void Release(int button = 1);
    // A click, a double-click or a drag at the place of the press before (with the same
    // button) comes the double-click time after the program took that one: a click is never
    // the second of a double-click, nor a double-click the end of a triple one.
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
    // Chords one after the other with no pause at all, as a quick hand types them (each
    // still pressed and released in order).
    bool KeysAtOnce(const std::vector<std::string>& chords);
    // A pause that is part of a gesture (between a press and a release, a hand's hover): no
    // wait for the program, which WaitUntilHandled and the other waits above are.
    void Pause(std::chrono::milliseconds time = std::chrono::milliseconds(50));

    // --- Pictures
    QImage Screenshot();
    QImage Screenshot(const SXWindow& window);

    // --- The step log
    void Step(const std::string& line);
    // The last steps, one a line.
    std::string LastSteps(std::size_t count = 40) const;
    // A failure message: what went wrong, the last steps, the windows shown, the program's
    // last output.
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
    std::function<void(const std::filesystem::path& home)> mBeforeStart;
    std::vector<std::string> mAllowedInternalErrors;
    pid_t mPid = -1;
    std::optional<SProgramEnd> mEnd;
    // Ended by Kill, not by itself.
    bool mKilled = false;
    std::optional<unsigned long> mWorksheetId;
    std::optional<QPoint> mCanvasOrigin;
    std::chrono::steady_clock::time_point mCreated = std::chrono::steady_clock::now();
    std::deque<std::string> mSteps;
    std::size_t mStepCount = 0;
    // The presses of Click, DoubleClick and Drag within the double-click time, and when the
    // program was seen to have taken each (it answered two pings after it).
    struct SPress
    {
        QPoint at;
        int button = 0;
        std::optional<std::chrono::steady_clock::time_point> taken;
    };
    std::vector<SPress> mPresses;

    // A start of the program while it ran.
    struct SStart
    {
        pid_t pid = -1;
        std::filesystem::path output;
        std::optional<SProgramEnd> end;
        bool killed = false;
    };
    std::vector<SStart> mStarts;

    void Reap(bool wait);
    // Forks the program's path and arguments in the program's home and environment, its output
    // into the file: the child's id, or -1.
    pid_t Spawn(std::vector<std::string> arguments, const std::filesystem::path& outputFile) const;
    SStart* StartOf(pid_t pid);
    // The keys of a chord (its modifiers first), or nothing when a name is no key.
    std::optional<std::vector<unsigned char>> ChordKeys(const std::string& chord);
    void PressAndRelease(const std::vector<unsigned char>& codes, std::chrono::milliseconds between);
    // A step: a wait's time ran out.
    void InVain(const std::string& what, std::chrono::milliseconds within);
    // Waits as a person's next click at the place of a press before does (Click).
    void ApartFromTheLastPress(QPoint at, int button);
    // The program's double-click time, and a margin.
    static std::chrono::milliseconds DoubleClickTime();
    // The top-level window with that id while it is shown, of whichever program.
    std::optional<SXWindow> ShownWindow(unsigned long id);
    // Responds and WaitUntilHandled until a deadline already stretched.
    bool RespondsBefore(std::chrono::steady_clock::time_point deadline);
    bool HandledBefore(std::chrono::steady_clock::time_point deadline);
    // Starts the program in a fresh home with the arguments after its path, which are made
    // once the home is there (a copy of a document in it).
    std::optional<SXWindow>
    Launch(const std::function<std::vector<std::string>(const std::filesystem::path& home)>& arguments,
           const std::string& what, const std::string& title);
    std::string OutputTail(std::size_t lines) const;
    // The top-level windows shown, of every program, one a line.
    std::string ShownWindows();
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
