/*
 * Tests how a manually driven pump hands out time to idling and repeating objects. The fixture
 * freezes the tick count at 1000, the test objects note the tick of each call, and a call to Pump
 * is one turn. The second test changes the set of idlers from inside their own callbacks, where a
 * pump walking its list carelessly would fail.
 */
#include "platform/framework/CManualPeriodicalPump.h"
#include "platform/framework/LPeriodical.h"
#include "platform/framework/UTickCount.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
class CTestPeriodical : public LPeriodical
{
public:
    void SpendTime(const EventRecord& event) override
    {
        times.push_back(event.when);
        // The time is noted first, so a callback that looks at the count already sees the current
        // call.
        if (onTime) {
            onTime();
        }
    }
    std::vector<std::uint32_t> times;
    std::function<void()> onTime;
};

class PeriodicalTest : public testing::Test
{
protected:
    PeriodicalTest() { UTickCount::SetTestTicks(1000); }
    // The tick source is global, so it goes back to the system clock for the tests that follow.
    ~PeriodicalTest() override { UTickCount::UseSystemClock(); }
    CManualPeriodicalPump mPump;
};
} // namespace

TEST_F(PeriodicalTest, ThePumpHandsOutTimeStampedWithTheTestClockAndKnowsWhenThereIsWork)
{
    CTestPeriodical idler;
    CTestPeriodical repeater;
    EXPECT_FALSE(mPump.HasWork());
    idler.StartIdling();
    repeater.StartRepeating();
    EXPECT_TRUE(mPump.HasWork());

    mPump.Pump();
    UTickCount::AdvanceTestTicks(601);
    mPump.Pump();
    EXPECT_EQ(idler.times, (std::vector<std::uint32_t>{1000, 1601}));
    EXPECT_EQ(repeater.times, idler.times);

    idler.StopIdling();
    // The repeater alone still counts as work; the pump is idle only once both kinds are gone.
    EXPECT_TRUE(mPump.HasWork());
    repeater.StopRepeating();
    EXPECT_FALSE(mPump.HasWork());
    mPump.Pump();
    EXPECT_EQ(idler.times.size(), 2u);
}

TEST_F(PeriodicalTest, PeriodicalsMayStopThemselvesOrDestroyOthersWhileTimeIsHandedOut)
{
    CTestPeriodical selfStopping;
    auto victim = std::make_unique<CTestPeriodical>();
    CTestPeriodical killer;
    CTestPeriodical last;
    selfStopping.onTime = [&] {
        if (selfStopping.times.size() == 2) {
            selfStopping.StopIdling();
        }
    };
    // The killer starts before the victim and so gets its time first. In later turns the pointer
    // is already empty and the reset does nothing.
    killer.onTime = [&] { victim.reset(); };
    for (CTestPeriodical* periodical : {&selfStopping, &killer, victim.get(), &last}) {
        periodical->StartIdling();
    }

    for (int turn = 0; turn < 3; ++turn) {
        mPump.Pump();
    }
    EXPECT_EQ(selfStopping.times.size(), 2u);
    EXPECT_EQ(victim, nullptr); // destroyed before its turn came: never called afterwards
    EXPECT_EQ(last.times.size(), 3u);
    EXPECT_FALSE(selfStopping.IsIdling());
    EXPECT_TRUE(last.IsIdling());
}
