/*
 * Drives one background search for track chains between two joints and keeps the state a dialog
 * shows of it. StartSearch fills the parameters, starts the task and waits for its precondition
 * result; Update then polls the search's counters and flags and presents what was found. Next and
 * Previous move through the solutions, and Next also wakes a search that pauses after the last
 * one. Finish joins the thread, copies an accepted chain and only then has the solutions deleted.
 * The search owns them, so mShown is valid only while it keeps them.
 */
#include "Source/Layouts/ConnectWithTracks/CConnectWithTracksController.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/ConnectWithTracks/CConnectTrackSolution.h"
#include "Source/Layouts/ConnectWithTracks/CConnectWithTracksTask.h"
#include "Source/Layouts/LayoutIds.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/system/Program.h"

#include <string>

namespace
{
constexpr int kTaskNotStarted = 2;
} // namespace

CConnectWithTracksController::CConnectWithTracksController(CConnectWithTracksTask& task,
                                                           std::chrono::milliseconds waitLimit)
    : mTask(task), mWaitLimit(waitLimit)
{
}

CConnectWithTracksController::~CConnectWithTracksController()
{
    // A solution can still be on the worksheet after the thread has ended, so either condition
    // calls for Finish.
    if (mTask.IsRunning() || mShown) {
        std::vector<std::unique_ptr<CDDItem>> none;
        Finish(false, none);
    }
    // The search counts into this controller's statistics: it must not outlive them, even
    // when it was aborted and no longer runs.
    if (const CConnectWithTracks* search = Search(); search != nullptr && &search->GetStatistics() == &mStatistics) {
        mTask.End();
    }
}

CConnectWithTracks* CConnectWithTracksController::Search() const
{
    return mTask.GetCurrentSearch();
}

int CConnectWithTracksController::StartSearch(CWorksheet* worksheet, CRailSet* library, CJoint* a, CJoint* b)
{
    mWorksheet = worksheet;
    // Points into the previous search, which Run deletes before it makes the new one.
    mShown = nullptr;
    mShownNumber = 0;
    mCountShown = 0;
    mWaiting = false;
    mWarned = false;
    mPartList.clear();
    CQVMPEvents& events = CQVMPEvents::Instance();
    // Signals an earlier search left behind.
    for (int event : {CQVMPEvents::kContinue, CQVMPEvents::kResumed, CQVMPEvents::kStarted, CQVMPEvents::kFinished}) {
        events.Poll(event);
    }
    const std::string& domain = Program::Identity().identifier;
    mMaxPieces = 4;
    bool usePlain = true;
    VKUPrefsValue::ReadValue("QVMaxConnectTrackItems", domain, mMaxPieces);
    VKUPrefsValue::ReadValue("QVConnectTrackUsePlain", domain, usePlain);

    tConnectWithTracksParams params;
    params.library = library;
    params.jointA = a;
    params.jointB = b;
    params.task = &mTask;
    params.statistics = &mStatistics;
    const CDDItem* owner = a ? a->GetOwner() : nullptr;
    const SInt32 scale = owner ? owner->GetElement()->GetModelScale() : kModelScaleH0;
    // A tenth of the value for the scale of A's element, or for H0 without an owner: 16.5 would
    // give 1.65 mm.
    params.tolerance = URailConstants::GetModelScaleTW(scale) / 10.0;
    params.maxPieces = mMaxPieces;
    params.usePlain = usePlain;
    params.settleTicks = mSettleTicks;
    params.maxWaitingChains = mMaxWaitingChains;
    if (mTask.Run(params) != 0) {
        return kTaskNotStarted;
    }
    // Run returns without waiting. The thread stores its precondition result before it signals
    // kStarted, so GetResult means something only after this wait.
    if (events.WaitForAny({CQVMPEvents::kStarted}, mWaitLimit) < 0) {
        mTask.Abort();
        return kTaskNotStarted;
    }
    const tConnectRailsRes result = mTask.GetResult();
    if (result != kConnectRailsOK) {
        // Joins the refused thread at once instead of leaving it in its settle pause, which takes
        // 500 ms at 30 ticks.
        mTask.Abort();
    }
    return result;
}

bool CConnectWithTracksController::Update()
{
    mTask.DeliverReports();
    CConnectWithTracks* search = Search();
    if (!search) {
        return false;
    }
    if (mTask.IsRunning()) {
        mProgress = mStatistics[CConnectWithTracks::kProgress];
        mPiecesTried = mStatistics[CConnectWithTracks::kPiecesOfChain] + 1;
    } else {
        mProgress = 100;
    }
    if (search->HasNewSolution()) {
        const int found = search->GetNumberOfSolutions();
        // The first solution appears unasked, later ones only if Next asked for them. After
        // Previous, a third solution found while the first is shown just raises the count, and
        // Next reaches it step by step.
        if (found == 1 || mWaiting) {
            PresentSolution(found);
        }
        mWaiting = false;
        if (mShown && found != mCountShown) {
            mCountShown = found;
        }
    }
    // The limit stays set once hit, so mWarned keeps later updates from repeating the alert. Abort
    // has joined the thread by then, so with no solutions the check below also fires in this same
    // call.
    if (search->HitChainLimit() && !mWarned) {
        mWarned = true;
        mTask.Abort();
        VKUAlerts::ShowAlert("Warning",
                             "Aborting calculation: Too many potential track connections found (%d).\n\nPlease retry "
                             "with a smaller gap.",
                             search->GetChainsAtLimit());
    }
    if (!mTask.IsRunning() && search->GetNumberOfSolutions() == 0) {
        const std::string range = mMaxPieces == 1 ? VKUStr::Format("%d", 1) : VKUStr::Format("1-%d", mMaxPieces);
        VKUAlerts::ShowAlertStr(kConnectNoSolutionTitle,
                                VKUStr::ForCount(kConnectNoSolutionText, kConnectNoSolutionOnePieceText, mMaxPieces),
                                range.c_str());
        return false;
    }
    return true;
}

void CConnectWithTracksController::Previous()
{
    if (mShownNumber <= 1) {
        return;
    }
    if (mTask.IsSearching()) {
        // Keeps a solution found from now on from replacing the one the user went back to.
        mWaiting = false;
    }
    PresentSolution(mShownNumber - 1);
}

bool CConnectWithTracksController::Next()
{
    CConnectWithTracks* search = Search();
    if (!search || !GetButtons().next) {
        return true;
    }
    if (mShownNumber < search->GetNumberOfSolutions()) {
        PresentSolution(mShownNumber + 1);
        return true;
    }
    // Reached only with the last solution shown and a task seen running but not searching, so a
    // "resumed" or "finished" can be expected.
    mWaiting = true;
    mTask.Continue(false);
    // A task that was already on its way out answers with "finished" instead of "resumed".
    return CQVMPEvents::Instance().WaitForAny({CQVMPEvents::kResumed, CQVMPEvents::kFinished}, mWaitLimit) >= 0;
}

int CConnectWithTracksController::Finish(bool accept, std::vector<std::unique_ptr<CDDItem>>& out)
{
    int result = 0;
    if (mShown) {
        // Joins the thread just as Abort does below, so the search adds nothing more while its
        // solutions are copied and deleted.
        mTask.Continue(true);
        mShown->HideSolution();
        if (accept) {
            mShown->CopySolution(out);
            result = 1;
        }
    } else {
        mTask.Abort();
    }
    mTask.DeliverReports();
    if (CConnectWithTracks* search = Search()) {
        search->DeleteAllSolutions();
    }
    mShown = nullptr;
    mShownNumber = 0;
    mPartList.clear();
    return result;
}

CConnectWithTracksController::tButtons CConnectWithTracksController::GetButtons() const
{
    tButtons buttons;
    CConnectWithTracks* search = Search();
    const int found = search ? search->GetNumberOfSolutions() : 0;
    const bool running = mTask.IsRunning();
    const bool searching = mTask.IsSearching();
    if (found == 0 || !mShown) {
        buttons.accept = !running;
    } else {
        buttons.accept = true;
        // With 3 found and the third shown, next is on only while the task runs without searching;
        // with the second shown it is on in any state.
        buttons.previous = mShownNumber >= 2;
        // Next stays enabled while the task waits for "continue".
        buttons.next = !(mShownNumber == found && (!running || searching));
    }
    buttons.busy = searching;
    return buttons;
}

void CConnectWithTracksController::PresentSolution(int number)
{
    if (mShown) {
        mShown->HideSolution();
    }
    CConnectWithTracks* search = Search();
    CConnectTrackSolution* solution = search ? search->GetSolution(number - 1) : nullptr;
    CErr::CheckNull(solution, __PRETTY_FUNCTION__, "No such solution not available");
    mShown = solution;
    mShownNumber = number;
    solution->GetPartList(mPartList);
    solution->ShowSolution(mWorksheet);
    // GetSolution has cleared the new-solution flag, so Update would not bring this count up to
    // date.
    mCountShown = search->GetNumberOfSolutions();
}
