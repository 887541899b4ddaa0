#include "Source/Layouts/ConnectWithTracks/CConnectWithTracksTask.h"

#include "Source/Layouts/Utilities/CQVMPEvents.h"
#include "Source/Layouts/Utilities/CQVMPSemaphores.h"
#include "foundation/CErr/CErr.h"
#include "platform/framework/TNeverDestroyed.h"

#include <chrono>
#include <system_error>

CConnectWithTracksTask& CConnectWithTracksTask::Instance()
{
    static TNeverDestroyed<CConnectWithTracksTask> task;
    return *task;
}

CConnectWithTracksTask::CConnectWithTracksTask()
{
    // Made first, as the task's thread waits on them.
    CQVMPEvents::Instance();
    CQVMPSemaphores::Instance();
}

CConnectWithTracksTask::~CConnectWithTracksTask()
{
    Stop();
}

int CConnectWithTracksTask::Run(const tConnectWithTracksParams& params)
{
    // One search at a time: the previous one ends and its thread is joined before its
    // search object goes.
    End();
    tConnectWithTracksParams own = params;
    own.task = this;
    mCurrentSearch = std::make_unique<CConnectWithTracks>(own);
    mResult = kConnectRailsOK;
    // Set before the thread exists, so that an abort right after Run already finds it running.
    mRunning = true;
    mSearching = true;
    try {
        mThread = std::thread(&CConnectWithTracksTask::Entry, this);
    } catch (const std::system_error& error) {
        mRunning = false;
        mSearching = false;
        const int code = error.code().value() != 0 ? error.code().value() : -1;
        CErr::MinorError(static_cast<OSErr>(code), "int CConnectWithTracksTask::Run(void*)",
                         "MPCreateTask() reported an error.");
        return code;
    }
    return 0;
}

void CConnectWithTracksTask::Entry()
{
    CConnectWithTracks& search = *mCurrentSearch;
    CQVMPEvents& events = CQVMPEvents::Instance();
    mResult = search.CheckPreconditions();
    events.Set(CQVMPEvents::kStarted);
    if (mResult == kConnectRailsOK) {
        mResult = search.ConnectTracks();
    }
    mSearching = false;
    Pause(search.GetSettleTicks());
    // Whoever sees "finished" must already see the task as not running.
    mRunning = false;
    events.Set(CQVMPEvents::kFinished);
}

void CConnectWithTracksTask::Continue(bool abort)
{
    if (abort) {
        Abort();
        return;
    }
    if (mRunning) {
        CQVMPEvents::Instance().Set(CQVMPEvents::kContinue);
    }
}

void CConnectWithTracksTask::Abort()
{
    Stop();
}

void CConnectWithTracksTask::End()
{
    Stop();
    mCurrentSearch.reset();
}

void CConnectWithTracksTask::Stop()
{
    if (!mThread.joinable()) {
        return;
    }
    if (mCurrentSearch) {
        mCurrentSearch->SetAbort();
    }
    {
        std::lock_guard lock(mWakeMutex);
    }
    mWake.notify_all();
    // A task that waits after a solution must wake up to see the flag.
    CQVMPEvents::Instance().Set(CQVMPEvents::kContinue);
    mThread.join();
    // The thread has signalled "finished" and gone; nothing is left to wait for.
    CQVMPEvents::Instance().Poll(CQVMPEvents::kFinished);
    CQVMPEvents::Instance().Poll(CQVMPEvents::kContinue);
}

void CConnectWithTracksTask::WaitForContinue()
{
    CQVMPEvents& events = CQVMPEvents::Instance();
    mSearching = false;
    events.Wait(CQVMPEvents::kContinue);
    mSearching = true;
    events.Set(CQVMPEvents::kResumed);
}

void CConnectWithTracksTask::Pause(int ticks)
{
    if (ticks <= 0 || !mCurrentSearch) {
        return;
    }
    std::unique_lock lock(mWakeMutex);
    mWake.wait_for(lock, std::chrono::milliseconds(ticks * 1000 / 60), [&] { return mCurrentSearch->IsAborted(); });
}

void CConnectWithTracksTask::QueueReport(OSErr code, const std::string& function, const std::string& text)
{
    std::lock_guard lock(mReportsMutex);
    mReports.push_back({code, function, text});
}

void CConnectWithTracksTask::DeliverReports()
{
    std::vector<SReport> reports;
    {
        std::lock_guard lock(mReportsMutex);
        reports.swap(mReports);
    }
    for (const SReport& report : reports) {
        CErr::MinorError(report.code, report.function.c_str(), report.text.c_str());
    }
}
