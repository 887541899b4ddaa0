#pragma once

#include "Source/Layouts/ConnectWithTracks/CConnectWithTracks.h"
#include "Source/Layouts/Utilities/CQVMPEvents.h"

#include <chrono>
#include <memory>
#include <vector>

class CConnectTrackSolution;
class CConnectWithTracksTask;
class CCountedCIG;
class CDDItem;
class CWorksheet;

// What the connect-with-tracks dialog does, without its window: starts a search for two
// joints, follows its progress, shows the solutions one by one on the worksheet with their
// part lists, asks the search for more, and hands back the chosen chain. Main thread only;
// the dialog calls Update after each event and reads the state it shows from here.
class CConnectWithTracksController
{
public:
    struct tButtons
    {
        bool accept = false;
        bool previous = false;
        bool next = false;
        // The busy indicator and the progress text.
        bool busy = false;
    };

    // waitLimit bounds each wait for the task (tests); a wait that runs out gives up.
    explicit CConnectWithTracksController(CConnectWithTracksTask& task,
                                          std::chrono::milliseconds waitLimit = CQVMPEvents::kForever);
    // Ends a search still going.
    ~CConnectWithTracksController();
    CConnectWithTracksController(const CConnectWithTracksController&) = delete;
    CConnectWithTracksController& operator=(const CConnectWithTracksController&) = delete;

    // Starts the search from a to b in the library (QVMaxConnectTrackItems pieces at most,
    // QVConnectTrackUsePlain): 0 while it runs, 2 when the task did not start, or the code of
    // the precondition that refused it.
    int StartSearch(CWorksheet* worksheet, CRailSet* library, CJoint* a, CJoint* b);
    // The update after each event: progress, a new solution presented, the warning when the
    // search stopped at too many waiting chains. False when the dialog is to close: the
    // search ended without a solution (after the alert that says so).
    bool Update();
    // The previous solution, when there is one.
    void Previous();
    // The next solution found, or the search asked for one more (returns once it resumed or
    // finished). False only when the wait ran out.
    bool Next();
    // Leaves the dialog: the search ends, the shown solution leaves the worksheet, and with
    // accept a copy of it goes to out (result 1); 0 otherwise. The solutions are deleted.
    int Finish(bool accept, std::vector<std::unique_ptr<CDDItem>>& out);

    tButtons GetButtons() const;
    // 1-based, 0 for none.
    int GetShownNumber() const { return mShownNumber; }
    // The number found when the solution counter was last brought up to date.
    int GetCountShown() const { return mCountShown; }
    CConnectTrackSolution* GetShownSolution() const { return mShown; }
    const std::vector<std::unique_ptr<CCountedCIG>>& GetPartList() const { return mPartList; }
    // The progress bar (0-100) and the chain length being tried.
    int GetProgress() const { return mProgress; }
    int GetPiecesTried() const { return mPiecesTried; }
    const tCWTStatistics& GetStatistics() const { return mStatistics; }
    // Tests: the task's settle pauses (1/60 s).
    void SetSettleTicks(int ticks) { mSettleTicks = ticks; }
    // Tests: the number of waiting chains at which the search stops itself.
    void SetMaxWaitingChains(std::size_t chains) { mMaxWaitingChains = chains; }

private:
    CConnectWithTracks* Search() const;
    void PresentSolution(int number);

    CConnectWithTracksTask& mTask;
    std::chrono::milliseconds mWaitLimit;
    CWorksheet* mWorksheet = nullptr;
    CConnectTrackSolution* mShown = nullptr;
    int mShownNumber = 0;
    int mCountShown = 0;
    bool mWaiting = false;
    bool mWarned = false;
    int mMaxPieces = 4;
    int mProgress = 0;
    int mPiecesTried = 0;
    int mSettleTicks = 30;
    std::size_t mMaxWaitingChains = tConnectWithTracksParams().maxWaitingChains;
    std::vector<std::unique_ptr<CCountedCIG>> mPartList;
    tCWTStatistics mStatistics{};
};
