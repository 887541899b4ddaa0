#include "program_xcb/ProgramDriver.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace
{
using Clock = std::chrono::steady_clock;

// An impatient person at random: toolbar buttons, moves, clicks, double-clicks, drags within
// and between windows, right-clicks and keys, all from one seed.
class CRandomUser
{
public:
    CRandomUser(CProgramDriver& driver, unsigned seed) : mDriver(driver), mRandom(seed) {}

    // Uses the program for the time, or until it ends or stops answering; the number of
    // steps taken.
    int Use(std::chrono::seconds time)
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
            ++steps;
            if (Clock::now() >= nextPing) {
                if (!mDriver.Responds()) {
                    mHung = mDriver.Alive();
                    break;
                }
                nextPing = Clock::now() + kPingEvery;
            }
        }
        return steps;
    }

    bool Hung() const { return mHung; }

private:
    static constexpr auto kPingEvery = 5s;

    CProgramDriver& mDriver;
    std::mt19937 mRandom;
    std::vector<SXWindow> mWindows;
    bool mHung = false;

    int RandomBelow(int bound) { return std::uniform_int_distribution<int>(0, std::max(bound, 1) - 1)(mRandom); }

    void Scan()
    {
        mWindows.clear();
        for (const SXWindow& window : mDriver.Windows()) {
            if (window.frame.width() > 8 && window.frame.height() > 8) {
                mWindows.push_back(window);
            }
        }
    }

    // Picked in proportion to its area, so the worksheet gets most of the attention; the
    // toolbar and other low windows count ten times.
    static long Weight(const SXWindow& window)
    {
        const long area = long(window.frame.width()) * window.frame.height();
        return window.frame.height() < 130 ? area * 10 : area;
    }

    std::pair<const SXWindow*, QPoint> Pick()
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

    static QPoint OnScreen(QPoint at)
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        return QPoint(std::clamp(at.x(), 0, screen.width() - 1), std::clamp(at.y(), 0, screen.height() - 1));
    }

    void TakeAStep()
    {
        static const char* const kKeys[] = {"Escape",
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
                                            "Escape"};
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
            const char* key = kKeys[RandomBelow(int(std::size(kKeys)))];
            mDriver.Step("on \"" + window->title + "\":");
            mDriver.KeyOn(*window, key);
            break;
        }
        }
    }
};

// One seed's run against a fresh program: a failure names the seed and shows the last steps.
void UseAtRandom(unsigned seed, std::chrono::seconds time)
{
    SCOPED_TRACE("seed " + std::to_string(seed));
    CProgramDriver driver;
    ASSERT_TRUE(driver.Start().has_value()) << driver.Report("no window names the layout");
    driver.Step("seed " + std::to_string(seed));
    CRandomUser user(driver, seed);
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

// "1-40", "6", "3,7,10-12".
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

class RandomUseTest : public testing::TestWithParam<unsigned>
{
};
} // namespace

// Thirty seconds of random use: the program neither dies, nor reports to a sanitizer, nor
// stops answering.
TEST_P(RandomUseTest, TheProgramSurvivesThirtySeconds)
{
    ASSERT_TRUE(std::filesystem::exists(CProgramDriver::ProgramPath())) << CProgramDriver::ProgramPath();
    UseAtRandom(GetParam(), 30s);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomUseTest, testing::Values(1u, 2u, 3u, 4u),
                         [](const testing::TestParamInfo<unsigned>& info) {
                             return "Seed" + std::to_string(info.param);
                         });

// By hand, for many seeds in turn (seconds each, 60 unless given), from the repository:
//   QV_RANDOM_SEEDS=1-40 QV_RANDOM_SECONDS=60 build/sanitize/tests/test_program_xcb
//       --gtest_filter='*SeedsFromTheEnvironment*'   (one line)
// Each seed that fails says so with its last steps; the rest run on.
TEST(RandomUseByHandTest, SeedsFromTheEnvironment)
{
    const char* seeds = std::getenv("QV_RANDOM_SEEDS");
    if (seeds == nullptr || *seeds == '\0') {
        GTEST_SKIP() << "QV_RANDOM_SEEDS names no seeds";
    }
    const char* seconds = std::getenv("QV_RANDOM_SECONDS");
    const std::chrono::seconds time(seconds != nullptr ? std::atoi(seconds) : 60);
    for (unsigned seed : SeedsIn(seeds)) {
        std::printf("seed %u for %lld s\n", seed, static_cast<long long>(time.count()));
        std::fflush(stdout);
        UseAtRandom(seed, time);
    }
}
