#pragma once

#include "Source/Elements/Algorithms/UConnectRails.h"
#include "foundation/CRect/DRect.h"
#include "platform/system/MacTypes.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

class CCompositeItemGeometry;
class CConnectTrackSolution;
class CConnectTrackTrial;
class CConnectWithTracksTask;
class CDDItem;
class CJoint;
class CRailSet;

// The counters a search keeps for the dialog: written by the search only, read at any time.
using tCWTStatistics = std::array<std::atomic<SInt32>, 8>;

// What a search is started with.
struct tConnectWithTracksParams
{
    CRailSet* library = nullptr;
    CJoint* jointA = nullptr;
    CJoint* jointB = nullptr;
    // Null: the search never pauses after a solution (and runs on the caller's thread).
    CConnectWithTracksTask* task = nullptr;
    tCWTStatistics* statistics = nullptr;
    // Millimetres within which a chain's end counts as reaching B.
    double tolerance = 0.0;
    int maxPieces = 4;
    // Only library elements of one component.
    bool usePlain = true;
    // More chains waiting than this and the search stops itself (the queue would take all the
    // memory there is); the solutions found so far stay.
    std::size_t maxWaitingChains = 300000;
    // The pause (1/60 s) the task makes before it searches and before it reports the end; an
    // abort cuts it short.
    int settleTicks = 30;
};

// The breadth-first search for chains of library pieces (straight and curved tracks) from
// the free joint A to the free joint B. Chains grow one piece at a time from A; a chain
// whose new end does not come closer to B, turns away from B's direction or has B behind it
// is dropped; a chain whose end meets B is a solution, and the search pauses after each one
// until the dialog asks for the next. Solutions therefore come shortest first.
//
// Made on the main thread (it copies the library's pieces and notes what it needs of the
// worksheet); searched on the task's thread, which never changes the worksheet, the joint
// registry or the library, and never calls the user interface.
class CConnectWithTracks
{
public:
    enum EStatistic
    {
        // Percent through the chains of the current length.
        kProgress = 0,
        kPlacementsTried = 1,
        kPiecesOfChain = 2,
        kChainsWaiting = 3,
        kSolutionsFound = 4,
        kRejectedNotCloser = 5,
        kRejectedDirection = 6,
        kRejectedBehind = 7
    };
    explicit CConnectWithTracks(const tConnectWithTracksParams& params);
    CConnectWithTracks(const CConnectWithTracks&) = delete;
    CConnectWithTracks& operator=(const CConnectWithTracks&) = delete;
    virtual ~CConnectWithTracks();

    // 10 not a library of tracks, 3 A and B the same joint (2 a joint missing), 7 heights
    // apart, 8 A or B connected, 9 different model scales, else 0.
    tConnectRailsRes CheckPreconditions() const;
    // The settle pause, the preconditions again, then the search under semaphore 0.
    tConnectRailsRes ConnectTracks();
    void InternalConnectTracks(CJoint* start);

    // Under semaphore 1.
    void AddSolution(const CConnectTrackTrial& chain);
    // Clears the new-solution flag; null outside the list.
    CConnectTrackSolution* GetSolution(int index);
    int GetNumberOfSolutions();
    // Main thread: the solutions still shown leave the worksheet.
    void DeleteAllSolutions();

    // Any thread: the search ends at its next check.
    void SetAbort() { mAbort = true; }
    bool IsAborted() const { return mAbort; }
    // From a found solution until GetSolution.
    bool HasNewSolution() const { return mNewSolution; }
    // The search stopped because too many chains were waiting, and how many.
    bool HitChainLimit() const { return mChainsAtLimit > 0; }
    int GetChainsAtLimit() const { return mChainsAtLimit; }

    int GetMaxPieces() const { return mMaxPieces; }
    int GetSettleTicks() const { return mSettleTicks; }
    double GetTolerance() const { return mTolerance; }
    // The pieces tried at every end, in trial order.
    const std::vector<std::unique_ptr<CCompositeItemGeometry>>& GetPieces() const { return mPieces; }
    const tCWTStatistics& GetStatistics() const { return *mStatistics; }

private:
    void PreparePieces(bool usePlain);
    bool TestTrialEnd(const CJoint* end, double d0, double a0);
    // The piece turned and moved so that its joint side (or its only free joint) meets at,
    // at at's height, in A's colour; null when it has no free joint or would leave the
    // worksheet.
    std::unique_ptr<CDDItem> PlacePiece(const CJoint* at, int side, const CCompositeItemGeometry* piece) const;
    bool FitsWorksheet(CCompositeItemGeometry& element) const;
    void Count(EStatistic which);
    void SetCounter(EStatistic which, std::size_t value);
    void ClearTrials();
    // Releases semaphore 0 around the task's wait for "continue".
    void PauseForContinue();

    int mMaxPieces;
    std::vector<std::unique_ptr<CConnectTrackSolution>> mSolutions;
    std::vector<std::unique_ptr<CCompositeItemGeometry>> mPieces;
    std::atomic<bool> mAbort{false};
    std::atomic<bool> mNewSolution{false};
    double mTolerance;
    CRailSet* mLibrary;
    std::deque<std::unique_ptr<CConnectTrackTrial>> mTrials;
    CJoint* mJointA;
    CJoint* mJointB;
    CConnectWithTracksTask* mTask;
    tCWTStatistics* mStatistics;
    tCWTStatistics mOwnStatistics{};
    int mSettleTicks;
    std::size_t mMaxWaitingChains;
    std::atomic<int> mChainsAtLimit{0};
    // Noted on the main thread: the worksheet's extent (none without a worksheet) and the
    // colour the pieces take from A's element.
    std::optional<DRect> mExtent;
    RGBColor mColour{};
    bool mFill = false;
};
