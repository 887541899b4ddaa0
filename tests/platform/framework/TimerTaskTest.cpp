/*
 * Checks LTimerTask and LMouseTracker against a clock that a CEventScript moves by hand. The tests
 * queue a step in ticks and call Turn, which gives the script to the event loop and runs one turn
 * of it, so nothing depends on real time.
 */
#include "support/WindowFixture.h"

#include "platform/framework/CEventScript.h"
#include "platform/framework/LListener.h"
#include "platform/framework/LMouseTracker.h"
#include "platform/framework/LTimerTask.h"

#include <vector>

namespace
{
class CTimerTaskTest : public CWindowFixture
{
protected:
    static void Turn(CEventScript& script)
    {
        EventLoop::Get().PlayScript(&script);
        EventLoop::Get().RunOneTurn();
    }
};

TEST_F(CTimerTaskTest, ATaskRunsOnceItsTicksHavePassedAndRepeatsWhenAsked)
{
    struct CTask : LTimerTask
    {
        using LTimerTask::LTimerTask;
        std::vector<std::uint32_t> runs;
        // Records the tick of the run rather than a count, so lateness shows too.
        void ExecuteTask() override { runs.push_back(TickCount()); }
    };
    CTask once(10);
    CTask every(10, true);
    once.Start();
    every.Start();
    CEventScript script;
    // The clock passes 1009, 1010, 1015, 1020 and 1050. The step of 30 spans three intervals but
    // adds one run, at 1050: missed runs are not made up.
    for (std::uint32_t step : {9U, 1U, 5U, 5U, 30U}) {
        script.AdvanceTicks(step);
        Turn(script);
    }
    EXPECT_EQ(once.runs, (std::vector<std::uint32_t>{1010}));
    EXPECT_FALSE(once.IsRunning());
    EXPECT_EQ(every.runs, (std::vector<std::uint32_t>{1010, 1020, 1050}));
}

TEST_F(CTimerTaskTest, TheMouseTrackerTellsWhereTheMouseWentAtMostOncePerInterval)
{
    struct CHeard : LListener
    {
        std::vector<SPoint32> points;
        void ListenToMessage(MessageT message, void* param) override
        {
            if (message == msg_MouseTracked) {
                points.push_back(*static_cast<SPoint32*>(param));
            }
        }
    } heard;
    // Declared after its listener and therefore destroyed before it.
    LMouseTracker tracker;
    tracker.AddListener(&heard);
    tracker.Start(4);
    CEventScript script;
    auto moveTo = [&](SPoint32 point, std::uint32_t ticks) {
        script.Then([point] { WindowSystem::DefaultInstance().SetMouse(point, false); }).AdvanceTicks(ticks);
        Turn(script);
        Turn(script);
    };
    // Running ticks are 4, 5, 8, 12 and 16: the move seen at 5 is held back and told at 8, when
    // four ticks have passed since the last report.
    moveTo({10, 10}, 4);
    moveTo({20, 10}, 1); // too soon
    moveTo({20, 10}, 3);
    moveTo({20, 10}, 4); // did not move
    moveTo({30, 30}, 4);
    EXPECT_EQ(heard.points, (std::vector<SPoint32>{{10, 10}, {20, 10}, {30, 30}}));
}
} // namespace
