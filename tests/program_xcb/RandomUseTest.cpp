#include "program_driver/CRandomUser.h"
#include "program_driver/ProgramDriver.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace
{
// One seed's run against a fresh program on the layout of every kind; now and then one of
// these is opened from the desktop meanwhile, handed over by a start of the program again.
void UseAtRandom(unsigned seed, std::chrono::seconds time)
{
    CProgramDriver driver;
    ASSERT_TRUE(driver.Start().has_value()) << driver.Report("no window names the layout");
    const fs::path layouts = TestDataPath("layouts");
    UseAtRandom(driver, seed, time, CRandomUser::DefaultKeys(),
                {layouts / "every_kind_v5.wkst", layouts / "two_straights_apart_v5.wkst",
                 layouts / "joint_ends_v5.wkst", layouts / "nested_groups_v5.wkst"});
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
