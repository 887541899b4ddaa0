#pragma once

#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Algorithms/UConnectRails.h"
#include "Source/Layouts/ConnectWithTracks/CConnectTrackTrial.h"
#include "foundation/CRect/DRect.h"
#include "platform/system/MacTypes.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class CCompositeItemGeometry;
class CConnectTrackSolution;
class CConnectWithTracksTask;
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

    // The chain's elements become a solution (added under semaphore 1).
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
    // A piece turned to one angle and aligned, at its own position: all that a placement at
    // that angle needs of it.
    struct STurnedPiece
    {
        // Where its free joints lie (the attaching one is chosen among them).
        std::vector<CPoint> freeJoints;
        // All its joints: where they lie relative to its position, and their directions.
        std::vector<CPoint> jointOffsets;
        std::vector<double> jointAngles;
        std::vector<bool> continuations;
        // Its box, aligned.
        DRect box;
    };
    // What the search needs of a piece at every placement. A search meets few angles (those
    // that the pieces' arcs add up to from A), so each angle's turn is worked out once.
    struct SPieceWork
    {
        // The directions of its free joints as it stands in the library.
        std::vector<double> jointAngles;
        // A single straight is laid by its joint 0 only: by joint 1 it would lie the same.
        bool straight = false;
        // By the angle's bits, so that only the very same angle shares a turn.
        std::unordered_map<std::uint64_t, STurnedPiece> turns;
    };

    void PreparePieces(bool usePlain);
    // A chain is extended while its end can still be joined to B.
    bool CanExtend(const CConnectTrackTrial& chain) const;
    bool TestTrialEnd(const CJoint* end, double d0, double a0);
    // The piece turned and moved so that its joint side (or its only free joint) meets at, at
    // at's height: placement says where, end is its other free joint (valid until the next
    // placement). False when it has no free joint or would leave the worksheet.
    bool PlacePiece(const CJoint& at, int side, std::size_t piece, CConnectTrackTrial::SPlacement& placement,
                    const CJoint*& end);
    // Worked out at the first placement at the angle (valid until the next call).
    const STurnedPiece& TurnedPiece(std::size_t piece, double angle);
    // The piece, its box aligned and its position there, lies within the worksheet.
    bool FitsWorksheet(const DRect& box, const CPoint& position) const;
    // A new copy of the piece turned to the angle and aligned, at the piece's own position:
    // the one way a placed piece is computed, for its kept turn and for a solution.
    std::unique_ptr<CCompositeItemGeometry> TurnedCopy(std::size_t piece, double angle) const;
    void Count(EStatistic which);
    void SetCounter(EStatistic which, std::size_t value);
    void ClearTrials();
    // Releases semaphore 0 around the task's wait for "continue".
    void PauseForContinue();

    int mMaxPieces;
    std::vector<std::unique_ptr<CConnectTrackSolution>> mSolutions;
    std::vector<std::unique_ptr<CCompositeItemGeometry>> mPieces;
    // Parallel to mPieces; touched by the search only.
    std::vector<SPieceWork> mWork;
    // The free joint of the piece placed last.
    CJoint mEnd;
    std::atomic<bool> mAbort{false};
    std::atomic<bool> mNewSolution{false};
    double mTolerance;
    CRailSet* mLibrary;
    std::deque<std::shared_ptr<const CConnectTrackTrial>> mTrials;
    CJoint* mJointA;
    CJoint* mJointB;
    CConnectWithTracksTask* mTask;
    tCWTStatistics* mStatistics;
    tCWTStatistics mOwnStatistics{};
    int mSettleTicks;
    std::size_t mMaxWaitingChains;
    std::atomic<int> mChainsAtLimit{0};
    // Noted on the main thread: the worksheet's extent (none without a worksheet), the model
    // scale of B's element (none without one) and the colour the pieces take from A's element.
    std::optional<DRect> mExtent;
    std::optional<SInt32> mTargetScale;
    RGBColor mColour{};
    bool mFill = false;
};
