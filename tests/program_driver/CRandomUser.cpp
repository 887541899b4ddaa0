#include "program_driver/CRandomUser.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstdio>

using namespace std::chrono_literals;

namespace
{
using Clock = std::chrono::steady_clock;
constexpr auto kPingEvery = 5s;
// A program that has not answered in this time has stopped.
constexpr auto kAnswerWithin = 30s;
// One step in so many hands a layout over, where there are any: a few times a minute.
constexpr int kHandOverOneIn = 80;

// Picked in proportion to its area, so the main window gets most of the attention; the
// toolbar and other low windows count ten times.
long Weight(const SXWindow& window)
{
    const long area = long(window.frame.width()) * window.frame.height();
    return window.frame.height() < 130 ? area * 10 : area;
}

QPoint OnScreen(QPoint at)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return QPoint(std::clamp(at.x(), 0, screen.width() - 1), std::clamp(at.y(), 0, screen.height() - 1));
}
} // namespace

CRandomUser::CRandomUser(CProgramDriver& driver, unsigned seed, std::vector<std::string> keys,
                         std::vector<std::filesystem::path> handedOver)
    : mDriver(driver), mRandom(seed), mKeys(std::move(keys)), mHandedOver(std::move(handedOver))
{
}

std::vector<std::string> CRandomUser::DefaultKeys()
{
    // The last ones: View > 3D View (thrice, so that most runs open the view) and the 3D
    // view's own keys (its arrows and "2" are among the others).
    return {"Escape",
            "Return",
            "Tab",
            "Delete",
            "BackSpace",
            "Left",
            "Right",
            "Up",
            "Down",
            "shift+Left",
            "alt+Right",
            "ctrl+z",
            "ctrl+shift+z",
            "ctrl+a",
            "ctrl+c",
            "ctrl+v",
            "ctrl+x",
            "ctrl+d",
            "ctrl+g",
            "ctrl+shift+g",
            "ctrl+0",
            "ctrl+plus",
            "ctrl+minus",
            "ctrl+r",
            "ctrl+i",
            "ctrl+l",
            "ctrl+p",
            "ctrl+shift+p",
            "a",
            "b",
            "c",
            "e",
            "h",
            "i",
            "l",
            "m",
            "o",
            "p",
            "r",
            "s",
            "t",
            "v",
            "1",
            "2",
            "3",
            "space",
            "Escape",
            "Escape",
            "ctrl+3",
            "ctrl+3",
            "ctrl+3",
            "plus",
            "minus",
            "KP_Add",
            "KP_Subtract",
            "4",
            "6",
            "8",
            "shift+Up",
            "shift+minus"};
}

int CRandomUser::RandomBelow(int bound)
{
    return std::uniform_int_distribution<int>(0, std::max(bound, 1) - 1)(mRandom);
}

int CRandomUser::Use(std::chrono::seconds time)
{
    const auto end = Clock::now() + time;
    auto nextPing = Clock::now() + kPingEvery;
    int steps = 0;
    while (Clock::now() < end && mDriver.Alive()) {
        if (steps % 20 == 0 || mWindows.empty()) {
            Scan();
            if (mWindows.empty()) {
                mDriver.Pause(200ms);
                continue;
            }
        }
        TakeAStep();
        FollowTheStart();
        ++steps;
        // A report or an internal error ends the run at once, so the last steps lead to it.
        if (!mDriver.Trouble().empty()) {
            break;
        }
        if (Clock::now() >= nextPing) {
            // Opening the 3D view (terrain, display lists, software OpenGL) under the
            // sanitizers on a busy machine can keep the program from its events for seconds.
            if (!mDriver.Responds(kAnswerWithin)) {
                mHung = mDriver.Alive();
                break;
            }
            nextPing = Clock::now() + kPingEvery;
        }
    }
    return steps;
}

void CRandomUser::Scan()
{
    mWindows.clear();
    for (const SXWindow& window : mDriver.Windows()) {
        if (window.frame.width() > 8 && window.frame.height() > 8) {
            mWindows.push_back(window);
        }
    }
}

std::pair<const SXWindow*, QPoint> CRandomUser::Pick()
{
    long total = 0;
    for (const SXWindow& window : mWindows) {
        total += Weight(window);
    }
    long r = std::uniform_int_distribution<long>(0, std::max(total, 1L) - 1)(mRandom);
    const SXWindow* picked = &mWindows.back();
    for (const SXWindow& window : mWindows) {
        if (r < Weight(window)) {
            picked = &window;
            break;
        }
        r -= Weight(window);
    }
    const QRect& frame = picked->frame;
    return {picked, OnScreen(frame.topLeft() +
                             QPoint(2 + RandomBelow(frame.width() - 4), 2 + RandomBelow(frame.height() - 4)))};
}

void CRandomUser::TakeAStep()
{
    if (!mHandedOver.empty() && RandomBelow(kHandOverOneIn) == 0) {
        const std::filesystem::path& layout = mHandedOver[std::size_t(RandomBelow(int(mHandedOver.size())))];
        // One at a time: while a start has not ended, a step of the others.
        if (mStart <= 0) {
            HandOver(layout);
            return;
        }
    }
    auto [window, at] = Pick();
    switch (RandomBelow(12)) {
    case 0:
    case 1:
    case 2:
        mDriver.Step("move about " + std::to_string(at.x()) + "," + std::to_string(at.y()));
        for (int i = 0; i < 6; ++i) {
            mDriver.MoveTo(OnScreen(at + QPoint(RandomBelow(40) - 20, RandomBelow(40) - 20)));
            mDriver.Pause(20ms);
        }
        break;
    case 3:
    case 4:
        mDriver.Click(at);
        break;
    case 5:
        mDriver.DoubleClick(at);
        break;
    case 6:
        mDriver.Drag(at, OnScreen(at + QPoint(RandomBelow(300) - 150, RandomBelow(300) - 150)));
        break;
    case 7: {
        const QPoint to = Pick().second;
        mDriver.Step("(to another window)");
        mDriver.Drag(at, to);
        break;
    }
    case 8:
        mDriver.RightClick(at);
        break;
    default: {
        if (mKeys.empty()) {
            break;
        }
        const std::string& key = mKeys[std::size_t(RandomBelow(int(mKeys.size())))];
        mDriver.Step("on \"" + window->title + "\":");
        mDriver.KeyOn(*window, key);
        break;
    }
    }
}

void CRandomUser::HandOver(const std::filesystem::path& layout)
{
    // A file of its own each time: the program may have saved over the last one.
    const std::filesystem::path copy =
        mDriver.HomePath() / ("handed over " + std::to_string(++mCopies) + " " + layout.filename().string());
    std::error_code error;
    if (!std::filesystem::copy_file(layout, copy, error)) {
        ADD_FAILURE() << "no copy of " << layout << ": " << error.message();
        return;
    }
    mStart = mDriver.StartAgain({copy.string()});
    mStartDeadline = Clock::now() + Scaled(kTestPatience);
}

void CRandomUser::FollowTheStart()
{
    if (mStart <= 0 || mDriver.EndOfStart(mStart)) {
        mStart = -1;
        return;
    }
    // It went on as a program of its own when the running one did not take its file in time
    // (busy for seconds): windows of its own, or no end before the deadline.
    const std::vector<SXWindow> windows = mDriver.EveryProgramsWindows();
    const bool onItsOwn =
        std::any_of(windows.begin(), windows.end(), [this](const SXWindow& window) { return window.pid == mStart; });
    if (onItsOwn || Clock::now() >= mStartDeadline) {
        mDriver.Step(onItsOwn ? "the start again shows windows of its own" : "the start again did not end in time");
        mDriver.KillStart(mStart);
        mStart = -1;
    }
}

void UseAtRandom(CProgramDriver& driver, unsigned seed, std::chrono::seconds time, std::vector<std::string> keys,
                 std::vector<std::filesystem::path> handedOver)
{
    SCOPED_TRACE("seed " + std::to_string(seed));
    driver.Step("seed " + std::to_string(seed));
    CRandomUser user(driver, seed, std::move(keys), std::move(handedOver));
    const int steps = user.Use(time);
    std::printf("seed %u: %d random steps\n", seed, steps);
    std::fflush(stdout);
    const std::string trouble = driver.Trouble();
    if (!trouble.empty()) {
        ADD_FAILURE() << driver.Report("seed " + std::to_string(seed) + ": " + trouble + " after " +
                                       std::to_string(steps) + " random steps");
    } else if (user.Hung()) {
        ADD_FAILURE() << driver.Report("seed " + std::to_string(seed) + ": the program stopped answering after " +
                                       std::to_string(steps) + " random steps");
    }
    driver.Kill();
    // A report may come while the program is being killed.
    if (trouble.empty()) {
        EXPECT_PROGRAM_WELL(driver);
    }
}

std::vector<unsigned> SeedsIn(const std::string& text)
{
    std::vector<unsigned> seeds;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t comma = text.find(',', at);
        const std::string part = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        const std::size_t dash = part.find('-');
        const unsigned first = unsigned(std::stoul(part.substr(0, dash)));
        const unsigned last = dash == std::string::npos ? first : unsigned(std::stoul(part.substr(dash + 1)));
        for (unsigned seed = first; seed <= last; ++seed) {
            seeds.push_back(seed);
        }
        at = comma == std::string::npos ? text.size() : comma + 1;
    }
    return seeds;
}
