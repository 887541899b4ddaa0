#pragma once

#include "Source/Layouts/ConnectWithTracks/CConnectWithTracks.h"
#include "platform/system/MacTypes.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

template <class T> class TNeverDestroyed;

// Runs the connect-with-tracks search on a thread of its own and steers it: the dialog (on
// the main thread) starts it, asks for the next solution, aborts it. The two sides signal
// each other with the events of CQVMPEvents (continue, started, finished, resumed).
//
// States: idle -> started (Run returns once the preconditions are known) -> searching ->
// waiting after a solution -> searching ... -> finished (running false, then "finished").
// Abort works in each of them and returns only when the thread has ended.
//
// The thread never calls the user interface: what it has to report is queued, and the main
// thread shows it with DeliverReports.
class CConnectWithTracksTask
{
public:
    // The task, made on first use and never destroyed: the program's objects end its
    // search before main returns (End).
    static CConnectWithTracksTask& Instance();
    // Aborts a search still going.
    ~CConnectWithTracksTask();
    CConnectWithTracksTask(const CConnectWithTracksTask&) = delete;
    CConnectWithTracksTask& operator=(const CConnectWithTracksTask&) = delete;

    // Main thread. Ends the previous search (its thread joined, its search object deleted),
    // makes the new search and starts the thread: 0, or the error of a thread that could not
    // be started (reported).
    int Run(const tConnectWithTracksParams& params);
    // Main thread: lets a search that waits after a solution go on; with abort, ends it.
    void Continue(bool abort);
    // Main thread: ends the search in whatever state it is and waits for its thread.
    void Abort();
    // Main thread: aborts the search and deletes it with its pieces, before the worksheet it
    // was made for (the program's end) or the controller it counts for goes.
    void End();

    // Task side: waits for "continue", then signals "resumed".
    void WaitForContinue();
    // Task side: sleeps for the ticks (1/60 s) unless the search is aborted meanwhile.
    void Pause(int ticks);
    // Task side: a minor error for the main thread to report.
    void QueueReport(OSErr code, const std::string& function, const std::string& text);
    // Main thread: reports what the task queued (CErr::MinorError each).
    void DeliverReports();

    bool IsRunning() const { return mRunning; }
    bool IsSearching() const { return mSearching; }
    tConnectRailsRes GetResult() const { return mResult; }
    // The last search; it stays after its thread ended until the next Run.
    CConnectWithTracks* GetCurrentSearch() const { return mCurrentSearch.get(); }

private:
    struct SReport
    {
        OSErr code;
        std::string function;
        std::string text;
    };

    friend class TNeverDestroyed<CConnectWithTracksTask>;
    CConnectWithTracksTask();
    void Entry();
    void Stop();

    std::thread mThread;
    std::atomic<bool> mRunning{false};
    std::atomic<bool> mSearching{false};
    std::atomic<tConnectRailsRes> mResult{kConnectRailsOK};
    std::unique_ptr<CConnectWithTracks> mCurrentSearch;

    // Wakes a pause when the search is aborted.
    std::mutex mWakeMutex;
    std::condition_variable mWake;

    std::mutex mReportsMutex;
    std::vector<SReport> mReports;
};
