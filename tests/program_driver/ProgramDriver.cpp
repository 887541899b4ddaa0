#include "program_driver/ProgramDriver.h"

#include "platform/framework/UInternalErrorLine.h"
#include "platform/system/Program.h"
#include "ui/canvas/Painters/UColorScheme.h"

#include <QColor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QStyleHints>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace
{
// Windows come and go while they are asked about: an error about one that went is no fault.
int IgnoreXErrors(Display*, XErrorEvent*)
{
    return 0;
}

class StIgnoredXErrors
{
public:
    StIgnoredXErrors() : mPrevious(XSetErrorHandler(IgnoreXErrors)) {}
    ~StIgnoredXErrors() { XSetErrorHandler(mPrevious); }
    StIgnoredXErrors(const StIgnoredXErrors&) = delete;
    StIgnoredXErrors& operator=(const StIgnoredXErrors&) = delete;

private:
    int (*mPrevious)(Display*, XErrorEvent*);
};

using Clock = std::chrono::steady_clock;

std::string Lowercase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// "ctrl+s" → "ctrl", "s"; a "+" that follows a "+" is the key itself ("ctrl++").
std::vector<std::string> SplitChord(const std::string& chord)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : chord) {
        if (c == '+' && !part.empty()) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

const char* ModifierKeysym(const std::string& name)
{
    const std::string lower = Lowercase(name);
    if (lower == "ctrl" || lower == "control") {
        return "Control_L";
    }
    if (lower == "shift") {
        return "Shift_L";
    }
    if (lower == "alt" || lower == "option") {
        return "Alt_L";
    }
    if (lower == "super" || lower == "meta") {
        return "Super_L";
    }
    return nullptr;
}

bool HasSanitizerReport(const std::string& output)
{
    return output.find("ERROR: AddressSanitizer") != std::string::npos ||
           output.find("ERROR: LeakSanitizer") != std::string::npos ||
           output.find("ERROR: ThreadSanitizer") != std::string::npos ||
           output.find("runtime error:") != std::string::npos;
}

// The text of the first internal-error line of the output that is not allowed; nothing when
// every one is.
std::optional<std::string> UnexpectedInternalError(const std::string& output, const std::vector<std::string>& allowed)
{
    const std::string prefix = UInternalErrorLine::kPrefix;
    for (std::size_t at = 0; at < output.size();) {
        std::size_t end = output.find('\n', at);
        if (end == std::string::npos) {
            end = output.size();
        }
        const std::string_view line(output.data() + at, end - at);
        if (line.starts_with(prefix)) {
            const std::string text(line.substr(prefix.size()));
            if (std::find(allowed.begin(), allowed.end(), text) == allowed.end()) {
                return text;
            }
        }
        at = end + 1;
    }
    return std::nullopt;
}

std::string Tail(const std::string& text, std::size_t lines)
{
    std::size_t start = text.size();
    for (std::size_t n = 0; n <= lines; ++n) {
        if (start == 0) {
            return text;
        }
        const std::size_t newline = text.rfind('\n', start - 1);
        if (newline == std::string::npos) {
            return text;
        }
        start = newline;
    }
    return text.substr(start + 1);
}

// A sanitizer's report from its first line on (four times the lines); else the last lines.
std::string ReportOrTail(const std::string& output, std::size_t lines)
{
    for (const char* marker :
         {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "ERROR: ThreadSanitizer", "runtime error:"}) {
        const std::size_t at = output.find(marker);
        if (at != std::string::npos) {
            const std::size_t lineStart = output.rfind('\n', at);
            std::string report = output.substr(lineStart == std::string::npos ? 0 : lineStart + 1);
            std::size_t end = 0;
            for (std::size_t n = 0; n < 4 * lines && end != std::string::npos; ++n) {
                end = report.find('\n', end + 1);
            }
            return end == std::string::npos ? report : report.substr(0, end + 1);
        }
    }
    return Tail(output, lines);
}

std::string FileText(const fs::path& file)
{
    std::ifstream input(file, std::ios::binary);
    std::ostringstream text;
    text << input.rdbuf();
    return text.str();
}

// How the process ended once it has (waiting for it, or only looking), else nothing.
std::optional<SProgramEnd> Reaped(pid_t pid, bool wait)
{
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, wait ? 0 : WNOHANG) != pid) {
        return std::nullopt;
    }
    SProgramEnd end;
    if (WIFEXITED(status)) {
        end.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        end.signal = WTERMSIG(status);
    }
    return end;
}

// What went wrong with a process of the program, by its output and its end (none while it
// runs; killed by the driver, it is no fault): empty when nothing did.
std::string ProcessTrouble(const std::string& output, const std::optional<SProgramEnd>& end, bool killed,
                           const std::vector<std::string>& allowedInternalErrors)
{
    if (HasSanitizerReport(output)) {
        return "printed a sanitizer report";
    }
    if (const std::optional<std::string> error = UnexpectedInternalError(output, allowedInternalErrors)) {
        return "showed an internal error: \"" + *error + "\"";
    }
    if (!end || killed) {
        return {};
    }
    if (end->signal != 0) {
        return "died of signal " + std::to_string(end->signal);
    }
    if (end->status != 0) {
        return "ended with status " + std::to_string(end->status);
    }
    return {};
}
} // namespace

struct CProgramDriver::SX
{
    Display* display = nullptr;
    Window root = 0;
    Atom pid = 0;
    Atom netName = 0;
    Atom windowType = 0;
    Atom tooltipType = 0;
    Atom utf8 = 0;
    Atom protocols = 0;
    Atom ping = 0;
    // A connection that only hears the bell (the keyboard extension's notices): the main one
    // drops every event it does not wait for.
    Display* bell = nullptr;
    int xkbEvent = 0;
    int rings = 0;
};

CProgramDriver::CProgramDriver(std::string program) : mProgram(std::move(program)), mX(std::make_unique<SX>())
{
    mX->display = XOpenDisplay(nullptr);
    if (mX->display == nullptr) {
        throw std::runtime_error("no X display");
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(mX->display, &event, &error, &major, &minor)) {
        throw std::runtime_error("the X server has no XTEST");
    }
    mX->root = DefaultRootWindow(mX->display);
    mX->pid = XInternAtom(mX->display, "_NET_WM_PID", False);
    mX->netName = XInternAtom(mX->display, "_NET_WM_NAME", False);
    mX->windowType = XInternAtom(mX->display, "_NET_WM_WINDOW_TYPE", False);
    mX->tooltipType = XInternAtom(mX->display, "_NET_WM_WINDOW_TYPE_TOOLTIP", False);
    mX->utf8 = XInternAtom(mX->display, "UTF8_STRING", False);
    mX->protocols = XInternAtom(mX->display, "WM_PROTOCOLS", False);
    mX->ping = XInternAtom(mX->display, "_NET_WM_PING", False);
    major = XkbMajorVersion;
    minor = XkbMinorVersion;
    mX->bell = XkbOpenDisplay(nullptr, &mX->xkbEvent, &error, &major, &minor, nullptr);
    if (mX->bell == nullptr) {
        throw std::runtime_error("the X server has no XKB");
    }
    XkbSelectEvents(mX->bell, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    XSync(mX->bell, False);
}

CProgramDriver::~CProgramDriver()
{
    if (std::getenv("QV_SHOW_STEPS") != nullptr) {
        std::printf("Steps:\n%s", LastSteps(mSteps.size()).c_str());
    }
    if ((mPid > 0 && !mEnd) || !mStarts.empty()) {
        Kill();
    }
    // No button or key stays down for the next test.
    for (int button = 1; button <= 3; ++button) {
        XTestFakeButtonEvent(mX->display, unsigned(button), False, CurrentTime);
    }
    XSync(mX->display, False);
    XCloseDisplay(mX->display);
    XCloseDisplay(mX->bell);
}

// --- The program

fs::path CProgramDriver::ProgramPath(const std::string& program)
{
    const fs::path inBundle = Program::BundleDir() / "bin" / program;
    std::error_code error;
    if (fs::exists(inBundle, error)) {
        return inBundle;
    }
    // Started by hand, without ctest's QV_BUNDLE_DIR: the bundle of this binary's build tree.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    const fs::path besideTests = self.parent_path().parent_path() / "bundle" / "bin" / program;
    return !error && fs::exists(besideTests, error) ? besideTests : inBundle;
}

std::optional<SXWindow> CProgramDriver::Start(const std::string& fixture)
{
    return StartWith(fixture.empty() ? fs::path() : TestDataPath("layouts") / fixture,
                     fixture.empty() ? std::string("Quorvel") : fixture);
}

std::optional<SXWindow> CProgramDriver::StartWith(const fs::path& document, const std::string& title)
{
    const std::string fixture = document.filename().string();
    return Launch(
        [&](const fs::path& home) {
            std::vector<std::string> arguments;
            if (!document.empty()) {
                mLayout = home / fixture;
                fs::copy_file(document, mLayout);
                arguments.push_back(mLayout.string());
            }
            return arguments;
        },
        fixture, title);
}

std::optional<SXWindow> CProgramDriver::StartWithArgument(const std::string& argument, const std::string& title)
{
    return Launch([&](const fs::path&) { return std::vector<std::string>{argument}; }, argument, title);
}

std::optional<SXWindow> CProgramDriver::Launch(
    const std::function<std::vector<std::string>(const std::filesystem::path& home)>& programArguments,
    const std::string& what, const std::string& title)
{
    mHome = std::make_unique<CTempFolder>();
    const fs::path home = mHome->Path();
    for (const char* folder : {"config", "data", "state", "cache", "runtime"}) {
        fs::create_directory(home / folder);
    }
    fs::permissions(home / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    for (const auto& [relative, contents] : mHomeFiles) {
        fs::create_directories((home / relative).parent_path());
        std::ofstream(home / relative, std::ios::binary) << contents;
    }
    if (mBeforeStart) {
        mBeforeStart(home);
    }
    std::vector<std::string> arguments{ProgramPath(mProgram).string()};
    for (std::string& argument : programArguments(home)) {
        arguments.push_back(std::move(argument));
    }
    mOutputFile = home / "output.log";
    Step("start " + mProgram + " " + what);
    mPid = Spawn(arguments, mOutputFile);
    if (mPid < 0) {
        return std::nullopt;
    }
    // A sanitizer build's start on a loaded machine: Qt, the fonts, the bundle's libraries.
    std::optional<SXWindow> window = WaitForWindow(title, 60s);
    if (window) {
        // An alert about the start (a file that is no library) carries the program's name too and
        // may lie on top: the main window is the largest of those named.
        for (const SXWindow& shown : Windows()) {
            if (shown.title.find(title) != std::string::npos &&
                shown.frame.width() * shown.frame.height() > window->frame.width() * window->frame.height()) {
                window = shown;
            }
        }
        mWorksheetId = window->id;
        Focus(*window);
    }
    return window;
}

pid_t CProgramDriver::Spawn(std::vector<std::string> arguments, const fs::path& outputFile) const
{
    const fs::path home = mHome->Path();
    // All made before the fork: the child only execs.
    std::vector<std::string> environment;
    std::vector<std::pair<std::string, std::string>> own{{"HOME", home.string()},
                                                         {"XDG_CONFIG_HOME", (home / "config").string()},
                                                         {"XDG_DATA_HOME", (home / "data").string()},
                                                         {"XDG_STATE_HOME", (home / "state").string()},
                                                         {"XDG_CACHE_HOME", (home / "cache").string()},
                                                         {"XDG_RUNTIME_DIR", (home / "runtime").string()},
                                                         {"QT_QPA_PLATFORM", "xcb"}};
    own.insert(own.end(), mEnvironment.begin(), mEnvironment.end());
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable(*entry);
        const std::string name = variable.substr(0, variable.find('='));
        if (std::none_of(own.begin(), own.end(), [&](const auto& pair) { return pair.first == name; })) {
            environment.push_back(variable);
        }
    }
    for (const auto& [name, value] : own) {
        environment.push_back(name + "=" + value);
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    const int output = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const std::string workingFolder = mWorkingFolder.empty() ? home.string() : mWorkingFolder.string();

    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        if (chdir(workingFolder.c_str()) != 0) {
            _exit(126);
        }
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(output);
    return pid;
}

void CProgramDriver::AddHomeFile(const fs::path& relative, const std::string& contents)
{
    mHomeFiles.emplace_back(relative, contents);
}

void CProgramDriver::Reap(bool wait)
{
    if (!mEnd) {
        mEnd = Reaped(mPid, wait);
    }
}

bool CProgramDriver::Alive()
{
    Reap(false);
    return mPid > 0 && !mEnd;
}

bool CProgramDriver::Responds(std::chrono::milliseconds within)
{
    return RespondsBefore(Clock::now() + Scaled(within));
}

bool CProgramDriver::RespondsBefore(Clock::time_point deadline)
{
    if (!Alive()) {
        return false;
    }
    // The window to ask: the worksheet window, else the topmost shown one.
    const auto target = [this]() -> std::optional<SXWindow> {
        std::optional<SXWindow> window = Worksheet();
        if (!window) {
            for (const SXWindow& shown : Windows()) {
                if (!shown.overrideRedirect) {
                    window = shown;
                }
            }
        }
        return window;
    };
    // Qt answers a ping from its event loop by sending it on to the root window for the
    // clients that watch the root's structure, as a window manager (here we) does. A window
    // may go before it answers (Qt makes a window anew when an OpenGL view goes into it; a
    // program shows none for a moment between hiding its windows and showing others): the
    // ping goes again, each second, to the window shown then.
    static long sSerial = 1;
    XSelectInput(mX->display, mX->root, StructureNotifyMask);
    bool answered = false;
    std::vector<long> serials;
    auto nextPing = Clock::now();
    while (!answered && Clock::now() < deadline && Alive()) {
        if (Clock::now() >= nextPing) {
            nextPing = Clock::now() + 1s;
            if (const std::optional<SXWindow> window = target()) {
                const long serial = ++sSerial;
                serials.push_back(serial);
                XEvent ping{};
                ping.xclient.type = ClientMessage;
                ping.xclient.window = window->id;
                ping.xclient.message_type = mX->protocols;
                ping.xclient.format = 32;
                ping.xclient.data.l[0] = long(mX->ping);
                ping.xclient.data.l[1] = serial;
                ping.xclient.data.l[2] = long(window->id);
                StIgnoredXErrors ignored;
                XSendEvent(mX->display, window->id, False, NoEventMask, &ping);
                XSync(mX->display, False);
            }
        }
        while (XPending(mX->display) > 0) {
            XEvent event;
            XNextEvent(mX->display, &event);
            if (event.type == ClientMessage && event.xclient.message_type == mX->protocols &&
                Atom(event.xclient.data.l[0]) == mX->ping &&
                std::find(serials.begin(), serials.end(), event.xclient.data.l[1]) != serials.end()) {
                answered = true;
            }
        }
        if (!answered) {
            std::this_thread::sleep_for(10ms);
        }
    }
    XSelectInput(mX->display, mX->root, NoEventMask);
    XSync(mX->display, True);
    if (!answered && Alive()) {
        Step("no answer to a ping in time");
    }
    return answered;
}

int CProgramDriver::BellRings()
{
    XSync(mX->bell, False);
    while (XPending(mX->bell) > 0) {
        XEvent event;
        XNextEvent(mX->bell, &event);
        if (event.type == mX->xkbEvent && reinterpret_cast<const XkbEvent&>(event).any.xkb_type == XkbBellNotify) {
            ++mX->rings;
        }
    }
    return mX->rings;
}

std::string CProgramDriver::Output() const
{
    return FileText(mOutputFile);
}

std::string CProgramDriver::Trouble()
{
    Reap(false);
    if (std::string trouble = ProcessTrouble(Output(), mEnd, mKilled, mAllowedInternalErrors); !trouble.empty()) {
        return "the program " + trouble;
    }
    for (SStart& start : mStarts) {
        EndOfStart(start.pid);
        const std::string trouble =
            ProcessTrouble(FileText(start.output), start.end, start.killed, mAllowedInternalErrors);
        if (!trouble.empty()) {
            return "its start again (process " + std::to_string(start.pid) + ") " + trouble + ":\n" +
                   ReportOrTail(FileText(start.output), 40);
        }
    }
    return {};
}

bool CProgramDriver::SaveAndWait()
{
    const std::optional<SXWindow> window = Worksheet();
    if (!window) {
        return false;
    }
    const auto written = std::filesystem::last_write_time(mLayout);
    KeyOn(*window, "ctrl+s");
    const bool saved = WaitUntil([&] { return std::filesystem::last_write_time(mLayout) != written; });
    WaitUntilHandled();
    return saved;
}

SProgramEnd CProgramDriver::Quit(std::chrono::milliseconds within)
{
    if (std::optional<SXWindow> window = Worksheet(); window && Alive()) {
        KeyOn(*window, "ctrl+q");
    }
    const auto deadline = Clock::now() + Scaled(within);
    while (Alive() && Clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    if (Alive()) {
        Step("the program did not end: killed");
        return Kill();
    }
    // A program that never started has no end: nothing to read.
    SProgramEnd end = mEnd.value_or(SProgramEnd{});
    end.output = Output();
    return end;
}

SProgramEnd CProgramDriver::Kill()
{
    for (const SStart& start : mStarts) {
        KillStart(start.pid);
    }
    if (Alive()) {
        Step("kill");
        mKilled = true;
        kill(mPid, SIGKILL);
    }
    Reap(true);
    SProgramEnd end = mEnd.value_or(SProgramEnd{});
    end.output = Output();
    return end;
}

// --- Starts of the program while it runs

pid_t CProgramDriver::StartAgain(const std::vector<std::string>& arguments)
{
    if (!mHome) {
        return -1;
    }
    std::vector<std::string> argv{ProgramPath(mProgram).string()};
    std::string line = "start " + mProgram + " again";
    for (const std::string& argument : arguments) {
        argv.push_back(argument);
        line += " " + argument;
    }
    const fs::path output = mHome->Path() / ("start " + std::to_string(mStarts.size() + 2) + ".log");
    const pid_t pid = Spawn(argv, output);
    Step(line + (pid > 0 ? " (process " + std::to_string(pid) + ")" : ": no process"));
    if (pid > 0) {
        mStarts.push_back(SStart{pid, output, std::nullopt, false});
    }
    return pid;
}

CProgramDriver::SStart* CProgramDriver::StartOf(pid_t pid)
{
    const auto found =
        std::find_if(mStarts.begin(), mStarts.end(), [pid](const SStart& start) { return start.pid == pid; });
    return found != mStarts.end() ? &*found : nullptr;
}

std::optional<SProgramEnd> CProgramDriver::EndOfStart(pid_t pid, std::chrono::milliseconds within)
{
    SStart* start = StartOf(pid);
    if (start == nullptr) {
        return std::nullopt;
    }
    const auto deadline = Clock::now() + Scaled(within);
    while (!start->end) {
        start->end = Reaped(pid, false);
        if (start->end) {
            Step("the start again (process " + std::to_string(pid) + ") " +
                 (start->end->signal != 0 ? "died of signal " + std::to_string(start->end->signal)
                                          : "ended with status " + std::to_string(start->end->status)));
        } else if (Clock::now() >= deadline) {
            if (within.count() > 0) {
                InVain("the start again (process " + std::to_string(pid) + ") to end", within);
            }
            return std::nullopt;
        } else {
            std::this_thread::sleep_for(20ms);
        }
    }
    SProgramEnd end = *start->end;
    end.output = FileText(start->output);
    return end;
}

SProgramEnd CProgramDriver::KillStart(pid_t pid)
{
    SStart* start = StartOf(pid);
    if (start == nullptr) {
        return {};
    }
    if (!EndOfStart(pid)) {
        Step("kill the start again (process " + std::to_string(pid) + ")");
        start->killed = true;
        kill(pid, SIGKILL);
        start->end = Reaped(pid, true);
    }
    SProgramEnd end = start->end.value_or(SProgramEnd{});
    end.output = FileText(start->output);
    return end;
}

// --- Windows

std::optional<SXWindow> CProgramDriver::ShownWindow(unsigned long id)
{
    StIgnoredXErrors ignored;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(mX->display, id, &attributes) || attributes.map_state != IsViewable) {
        return std::nullopt;
    }
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    SXWindow window;
    if (XGetWindowProperty(mX->display, id, mX->pid, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) ==
            Success &&
        data != nullptr) {
        window.pid = items == 1 && format == 32 ? pid_t(*reinterpret_cast<unsigned long*>(data)) : 0;
        XFree(data);
    }
    window.id = id;
    window.frame = QRect(attributes.x, attributes.y, attributes.width, attributes.height);
    window.overrideRedirect = attributes.override_redirect != 0;
    data = nullptr;
    if (XGetWindowProperty(mX->display, id, mX->windowType, 0, 16, False, XA_ATOM, &type, &format, &items, &after,
                           &data) == Success &&
        data != nullptr) {
        const auto* types = reinterpret_cast<const Atom*>(data);
        window.helpTag = format == 32 && std::find(types, types + items, mX->tooltipType) != types + items;
        XFree(data);
    }
    data = nullptr;
    if (XGetWindowProperty(mX->display, id, mX->netName, 0, 1024, False, mX->utf8, &type, &format, &items, &after,
                           &data) == Success &&
        data != nullptr) {
        window.title.assign(reinterpret_cast<const char*>(data), items);
        XFree(data);
    } else {
        char* name = nullptr;
        if (XFetchName(mX->display, id, &name) && name != nullptr) {
            window.title = name;
            XFree(name);
        }
    }
    return window;
}

std::vector<SXWindow> CProgramDriver::EveryProgramsWindows()
{
    std::vector<SXWindow> windows;
    StIgnoredXErrors ignored;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(mX->display, mX->root, &root, &parent, &children, &count)) {
        return windows;
    }
    for (unsigned int i = 0; i < count; ++i) {
        if (std::optional<SXWindow> window = ShownWindow(children[i])) {
            windows.push_back(*window);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return windows;
}

std::vector<SXWindow> CProgramDriver::Windows()
{
    std::vector<SXWindow> windows;
    if (mPid <= 0) {
        return windows;
    }
    for (const SXWindow& window : EveryProgramsWindows()) {
        if (window.pid == mPid) {
            windows.push_back(window);
        }
    }
    return windows;
}

std::optional<SXWindow> CProgramDriver::FocusedWindow()
{
    StIgnoredXErrors ignored;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(mX->display, &focus, &revert);
    // The focus may lie on a window within a top-level one: up to the root's child.
    while (focus != None && focus != PointerRoot && focus != mX->root) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(mX->display, focus, &root, &parent, &children, &count)) {
            return std::nullopt;
        }
        if (children != nullptr) {
            XFree(children);
        }
        if (parent == mX->root) {
            return ShownWindow(focus);
        }
        focus = parent;
    }
    return std::nullopt;
}

std::optional<SXWindow> CProgramDriver::FindWindow(const std::string& titlePart)
{
    const std::vector<SXWindow> windows = Windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (it->title.find(titlePart) != std::string::npos) {
            return *it;
        }
    }
    return std::nullopt;
}

std::optional<SXWindow> CProgramDriver::WaitForWindow(const std::string& titlePart, std::chrono::milliseconds within)
{
    const auto deadline = Clock::now() + Scaled(within);
    do {
        if (std::optional<SXWindow> window = FindWindow(titlePart)) {
            return window;
        }
        std::this_thread::sleep_for(30ms);
    } while (Clock::now() < deadline && Alive());
    std::optional<SXWindow> window = FindWindow(titlePart);
    if (!window) {
        InVain("a window \"" + titlePart + "\"", within);
    }
    return window;
}

bool CProgramDriver::WaitForNoWindow(const std::string& titlePart, std::chrono::milliseconds within)
{
    const auto deadline = Clock::now() + Scaled(within);
    do {
        if (!FindWindow(titlePart)) {
            return true;
        }
        std::this_thread::sleep_for(30ms);
    } while (Clock::now() < deadline && Alive());
    if (FindWindow(titlePart)) {
        InVain("no window \"" + titlePart + "\"", within);
        return false;
    }
    return true;
}

void CProgramDriver::WaitForWindowsToSettle(std::chrono::milliseconds quiet, std::chrono::milliseconds within)
{
    const auto deadline = Clock::now() + Scaled(within);
    quiet = Scaled(quiet);
    // First the program takes what was sent, however long a loaded machine makes that; then
    // the windows stay the same for the quiet time (what runs on timers: focus, activation).
    if (!Windows().empty()) {
        HandledBefore(deadline);
    }
    auto ids = [this] {
        std::vector<unsigned long> shown;
        for (const SXWindow& window : Windows()) {
            shown.push_back(window.id);
        }
        return shown;
    };
    std::vector<unsigned long> last = ids();
    auto since = Clock::now();
    while (Clock::now() < deadline && Alive()) {
        std::this_thread::sleep_for(30ms);
        std::vector<unsigned long> now = ids();
        if (now != last) {
            last = now;
            since = Clock::now();
        } else if (Clock::now() - since >= quiet) {
            return;
        }
    }
    if (Alive()) {
        InVain("the windows to settle", within);
    }
}

bool CProgramDriver::WaitUntilHandled(std::chrono::milliseconds within)
{
    return HandledBefore(Clock::now() + Scaled(within));
}

bool CProgramDriver::HandledBefore(Clock::time_point deadline)
{
    // Qt answers a ping as it reads it, and hands the input read with it on later in the same
    // turn of its loop; the second answer comes after that turn and the next.
    for (int i = 0; i < 2; ++i) {
        if (!RespondsBefore(deadline)) {
            return false;
        }
    }
    for (SPress& press : mPresses) {
        if (!press.taken) {
            press.taken = Clock::now();
        }
    }
    return true;
}

bool CProgramDriver::WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds within,
                               std::chrono::milliseconds poll)
{
    const auto deadline = Clock::now() + Scaled(within);
    while (!condition()) {
        if (Clock::now() >= deadline || !Alive()) {
            const bool holds = condition();
            if (!holds) {
                InVain("a condition", within);
            }
            return holds;
        }
        std::this_thread::sleep_for(poll);
    }
    return true;
}

void CProgramDriver::InVain(const std::string& what, std::chrono::milliseconds within)
{
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f s", double(Scaled(within).count()) / 1000.0);
    Step("waited " + std::string(seconds) + " in vain for " + what + (Alive() ? "" : " (the program has ended)"));
}

std::optional<SXWindow> CProgramDriver::WaitForOtherWindow(std::chrono::milliseconds within)
{
    std::optional<SXWindow> other;
    WaitUntil(
        [&] {
            const std::optional<SXWindow> main = Worksheet();
            for (const SXWindow& window : Windows()) {
                if (!window.overrideRedirect && (!main || window.id != main->id) && window.frame.width() > 8) {
                    other = window;
                }
            }
            return other.has_value();
        },
        within, 100ms);
    return other;
}

std::optional<SXWindow> CProgramDriver::Worksheet()
{
    if (!mWorksheetId) {
        return std::nullopt;
    }
    for (const SXWindow& window : Windows()) {
        if (window.id == *mWorksheetId) {
            return window;
        }
    }
    return std::nullopt;
}

void CProgramDriver::Focus(const SXWindow& window)
{
    StIgnoredXErrors ignored;
    XSetInputFocus(mX->display, window.id, RevertToPointerRoot, CurrentTime);
    XSync(mX->display, False);
}

bool CProgramDriver::WaitForFocus(const SXWindow& window, std::chrono::milliseconds within)
{
    Step("wait for the focus on \"" + window.title + "\"");
    return WaitUntil(
        [&] {
            const std::optional<SXWindow> focused = FocusedWindow();
            return focused && focused->id == window.id;
        },
        within, 30ms);
}

// --- The canvas

QColor CProgramDriver::SchemeBackground(int colorScheme)
{
    RGBColor grid;
    RGBColor background;
    UColorScheme::GetSchemeColors(colorScheme, grid, background);
    return QColor(background.red >> 8, background.green >> 8, background.blue >> 8);
}

std::optional<QPoint> CProgramDriver::CanvasOrigin(int colorScheme, std::chrono::milliseconds within)
{
    const QColor colour = SchemeBackground(colorScheme);
    const auto deadline = Clock::now() + Scaled(within);
    do {
        const std::optional<SXWindow> window = Worksheet();
        if (!window) {
            return std::nullopt;
        }
        // Rulers, menu bar and frame lie above and left of the first long run of the
        // background colour.
        const QImage shot = Screenshot(*window);
        constexpr int kRun = 100;
        for (int y = 0; y < shot.height(); ++y) {
            int run = 0;
            for (int x = 0; x < shot.width(); ++x) {
                run = shot.pixelColor(x, y) == colour ? run + 1 : 0;
                if (run == kRun) {
                    mCanvasOrigin = window->frame.topLeft() + QPoint(x - kRun + 1, y);
                    return mCanvasOrigin;
                }
            }
        }
        std::this_thread::sleep_for(100ms);
    } while (Clock::now() < deadline);
    InVain("the canvas's background", within);
    return std::nullopt;
}

QPoint CProgramDriver::AtMillimetres(double x, double y, double zoom) const
{
    const QPoint origin = mCanvasOrigin.value_or(QPoint());
    return origin + QPoint(int(x * zoom + 0.5), int(y * zoom + 0.5));
}

// --- Pointer and keys

void CProgramDriver::MoveTo(QPoint at)
{
    XTestFakeMotionEvent(mX->display, -1, at.x(), at.y(), CurrentTime);
    XSync(mX->display, False);
}

void CProgramDriver::GlideTo(QPoint at, int steps)
{
    Window root = 0;
    Window child = 0;
    int x = 0;
    int y = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int mask = 0;
    XQueryPointer(mX->display, mX->root, &root, &child, &x, &y, &windowX, &windowY, &mask);
    Step("move from " + std::to_string(x) + "," + std::to_string(y) + " to " + std::to_string(at.x()) + "," +
         std::to_string(at.y()));
    for (int i = 1; i <= steps; ++i) {
        MoveTo(QPoint(x + (at.x() - x) * i / steps, y + (at.y() - y) * i / steps));
        Pause(10ms);
    }
}

void CProgramDriver::Press(int button)
{
    XTestFakeButtonEvent(mX->display, unsigned(button), True, CurrentTime);
    XSync(mX->display, False);
}

void CProgramDriver::Release(int button)
{
    XTestFakeButtonEvent(mX->display, unsigned(button), False, CurrentTime);
    XSync(mX->display, False);
}

void CProgramDriver::ApartFromTheLastPress(QPoint at, int button)
{
    // The program counts a press as the next of a double-click by the time at which it takes
    // it (clicks elsewhere, on a menu say, between them or not): the one before there must
    // have been taken, and the double-click time passed since, as a person's second click
    // comes. The rows of a menu or pop-up are Qt's own, which counts by the times the presses
    // were made.
    const std::vector<SXWindow> windows = Windows();
    const auto under = std::find_if(windows.rbegin(), windows.rend(),
                                    [&](const SXWindow& window) { return window.frame.contains(at); });
    if (under != windows.rend() && under->overrideRedirect) {
        return;
    }
    std::erase_if(mPresses,
                  [&](const SPress& press) { return press.taken && Clock::now() - *press.taken >= DoubleClickTime(); });
    for (const SPress& press : mPresses) {
        if (press.button == button && (press.at - at).manhattanLength() <= 8) {
            if (!press.taken) {
                WaitUntilHandled();
            }
            const auto since = Clock::now() - press.taken.value_or(Clock::now());
            if (since < DoubleClickTime()) {
                Step("the double-click time after the last press there");
                Pause(std::chrono::duration_cast<std::chrono::milliseconds>(DoubleClickTime() - since));
            }
            break;
        }
    }
    std::erase_if(mPresses, [&](const SPress& press) { return (press.at - at).manhattanLength() <= 8; });
    mPresses.push_back(SPress{at, button, std::nullopt});
}

std::chrono::milliseconds CProgramDriver::DoubleClickTime()
{
    return std::chrono::milliseconds(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
}

void CProgramDriver::Click(QPoint at, int button)
{
    Step((button == 3   ? "right-click at "
          : button == 1 ? "click at "
                        : "button " + std::to_string(button) + " at ") +
         std::to_string(at.x()) + "," + std::to_string(at.y()));
    ApartFromTheLastPress(at, button);
    MoveTo(at);
    Pause(10ms);
    Press(button);
    Pause(10ms);
    Release(button);
}

void CProgramDriver::DoubleClick(QPoint at)
{
    Step("double-click at " + std::to_string(at.x()) + "," + std::to_string(at.y()));
    ApartFromTheLastPress(at, 1);
    MoveTo(at);
    Pause(10ms);
    for (int i = 0; i < 2; ++i) {
        Press(1);
        Pause(10ms);
        Release(1);
        Pause(i == 0 ? 30ms : 0ms);
    }
}

void CProgramDriver::Drag(QPoint from, QPoint to, int steps)
{
    Step("drag from " + std::to_string(from.x()) + "," + std::to_string(from.y()) + " to " + std::to_string(to.x()) +
         "," + std::to_string(to.y()));
    ApartFromTheLastPress(from, 1);
    MoveTo(from);
    Pause(10ms);
    Press(1);
    Pause(20ms);
    for (int i = 1; i <= steps; ++i) {
        MoveTo(QPoint(from.x() + (to.x() - from.x()) * i / steps, from.y() + (to.y() - from.y()) * i / steps));
        Pause(20ms);
    }
    Release(1);
}

std::optional<std::vector<unsigned char>> CProgramDriver::ChordKeys(const std::string& chord)
{
    std::vector<unsigned char> codes;
    const std::vector<std::string> parts = SplitChord(chord);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        const char* modifier = last ? nullptr : ModifierKeysym(parts[i]);
        if (!last && modifier == nullptr) {
            return std::nullopt;
        }
        const std::string name = modifier != nullptr ? modifier : parts[i] == "+" ? "plus" : parts[i];
        const KeySym keysym = XStringToKeysym(name.c_str());
        const KeyCode code = keysym != NoSymbol ? XKeysymToKeycode(mX->display, keysym) : 0;
        if (code == 0) {
            return std::nullopt;
        }
        // A symbol on a key's second level ("S", "plus") needs Shift as a person types it.
        if (last && XkbKeycodeToKeysym(mX->display, code, 0, 0) != keysym &&
            XkbKeycodeToKeysym(mX->display, code, 0, 1) == keysym) {
            const KeyCode shift = XKeysymToKeycode(mX->display, XK_Shift_L);
            if (std::find(codes.begin(), codes.end(), shift) == codes.end()) {
                codes.push_back(shift);
            }
        }
        codes.push_back(code);
    }
    return codes;
}

void CProgramDriver::PressAndRelease(const std::vector<unsigned char>& codes, std::chrono::milliseconds between)
{
    for (unsigned char code : codes) {
        XTestFakeKeyEvent(mX->display, code, True, CurrentTime);
        XSync(mX->display, False);
        Pause(between);
    }
    for (auto it = codes.rbegin(); it != codes.rend(); ++it) {
        XTestFakeKeyEvent(mX->display, *it, False, CurrentTime);
        XSync(mX->display, False);
        Pause(between);
    }
}

bool CProgramDriver::Key(const std::string& chord)
{
    Step("key " + chord);
    const std::optional<std::vector<unsigned char>> codes = ChordKeys(chord);
    if (!codes) {
        return false;
    }
    PressAndRelease(*codes, 10ms);
    return true;
}

bool CProgramDriver::KeysAtOnce(const std::vector<std::string>& chords)
{
    std::string line = "keys at once:";
    std::vector<std::vector<unsigned char>> all;
    for (const std::string& chord : chords) {
        line += " " + chord;
        std::optional<std::vector<unsigned char>> codes = ChordKeys(chord);
        if (!codes) {
            return false;
        }
        all.push_back(std::move(*codes));
    }
    Step(line);
    for (const std::vector<unsigned char>& codes : all) {
        PressAndRelease(codes, 0ms);
    }
    return true;
}

bool CProgramDriver::KeyOn(const SXWindow& window, const std::string& chord)
{
    Focus(window);
    return Key(chord);
}

void CProgramDriver::Pause(std::chrono::milliseconds time)
{
    std::this_thread::sleep_for(time);
}

// --- Pictures

QImage CProgramDriver::Screenshot()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

QImage CProgramDriver::Screenshot(const SXWindow& window)
{
    return QGuiApplication::primaryScreen()->grabWindow(WId(window.id)).toImage();
}

// --- The step log

void CProgramDriver::Step(const std::string& line)
{
    constexpr std::size_t kKept = 1000;
    const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - mCreated).count();
    char time[32];
    std::snprintf(time, sizeof time, " (%lld.%03lld s)", static_cast<long long>(since / 1000),
                  static_cast<long long>(since % 1000));
    mSteps.push_back(std::to_string(++mStepCount) + time + ": " + line);
    if (mSteps.size() > kKept) {
        mSteps.pop_front();
    }
}

std::string CProgramDriver::LastSteps(std::size_t count) const
{
    std::string text;
    const std::size_t first = mSteps.size() > count ? mSteps.size() - count : 0;
    for (std::size_t i = first; i < mSteps.size(); ++i) {
        text += "  " + mSteps[i] + "\n";
    }
    return text;
}

std::string CProgramDriver::OutputTail(std::size_t lines) const
{
    return ReportOrTail(Output(), lines);
}

std::string CProgramDriver::Report(const std::string& what, std::size_t steps)
{
    std::string text = what + "\nThe last steps:\n" + LastSteps(steps);
    text += "The windows shown, bottom to top:\n" + ShownWindows();
    text += "The program's output:\n" + OutputTail(40);
    // Its last starts again, which said anything (a start that ran on its own, a report).
    const std::size_t shown = 3;
    for (std::size_t i = mStarts.size() > shown ? mStarts.size() - shown : 0; i < mStarts.size(); ++i) {
        const std::string output = FileText(mStarts[i].output);
        if (!output.empty()) {
            text += "The output of its start again (process " + std::to_string(mStarts[i].pid) + "):\n" +
                    ReportOrTail(output, 10);
        }
    }
    return text;
}

std::string CProgramDriver::ShownWindows()
{
    std::string text;
    const std::optional<SXWindow> focused = FocusedWindow();
    for (const SXWindow& window : EveryProgramsWindows()) {
        const QRect& frame = window.frame;
        text += "  \"" + window.title + "\" " + std::to_string(frame.width()) + "x" + std::to_string(frame.height()) +
                "+" + std::to_string(frame.x()) + "+" + std::to_string(frame.y()) +
                (window.helpTag            ? " help tag"
                 : window.overrideRedirect ? " pop-up"
                                           : "") +
                (window.pid == mPid ? "" : " of process " + std::to_string(window.pid)) +
                (focused && focused->id == window.id ? " (keyboard focus)" : "") + "\n";
    }
    return text.empty() ? "  none\n" : text;
}

// This binary runs on a real X server (Xvfb) of its own, as the program it drives does.
const char* QVTestWindowSystem()
{
    return "xcb";
}
