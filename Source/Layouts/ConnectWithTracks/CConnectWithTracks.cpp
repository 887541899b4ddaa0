#include "Source/Layouts/ConnectWithTracks/CConnectWithTracks.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Utilities/UComponentCounts.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/ConnectWithTracks/CConnectTrackSolution.h"
#include "Source/Layouts/ConnectWithTracks/CConnectTrackTrial.h"
#include "Source/Layouts/ConnectWithTracks/CConnectWithTracksTask.h"
#include "Source/Layouts/Utilities/CQVMPSemaphores.h"
#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUNum/VKUNum.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

namespace
{
// A piece may turn the chain's end away from B's direction by at most this (degrees).
constexpr double kDirectionSlack = 0.5;
// B must lie ahead of the end: within a quarter turn (and a little) of its direction.
constexpr double kAheadLimit = 90.5;
// Turns of a piece kept for the angles met; a search meets a few hundred at most.
constexpr std::size_t kTurnsKeptPerPiece = 4096;
// Semaphore 0 is given back every this many chains of one length, so that drawing goes on.
constexpr std::size_t kChainsPerDrawingPause = 5;

const CCompositeItemGeometry* ElementOf(const CJoint* joint)
{
    const CDDItem* owner = joint ? joint->GetOwner() : nullptr;
    return owner ? owner->GetElement() : nullptr;
}
} // namespace

CConnectWithTracks::CConnectWithTracks(const tConnectWithTracksParams& params)
    : mMaxPieces(params.maxPieces), mTolerance(params.tolerance), mLibrary(params.library), mJointA(params.jointA),
      mJointB(params.jointB), mTask(params.task), mStatistics(params.statistics ? params.statistics : &mOwnStatistics),
      mSettleTicks(params.settleTicks), mMaxWaitingChains(params.maxWaitingChains)
{
    for (auto& counter : *mStatistics) {
        counter = 0;
    }
    PreparePieces(params.usePlain);
    // A reported chain must end up connected at B once it is inserted: its last joint has to
    // lie within the distance at which the joint registry connects joints, which can be
    // tighter than the tolerance asked for.
    if (const CCompositeItemGeometry* target = ElementOf(mJointB)) {
        mTolerance = std::min(mTolerance, CWSJointsManager::GetConnectionTolerance(target));
        mTargetScale = target->GetModelScale();
    }
    for (const auto& piece : mPieces) {
        mTolerance = std::min(mTolerance, CWSJointsManager::GetConnectionTolerance(piece.get()));
    }
    if (const CWorksheet* worksheet = EData.edWorksheet.get()) {
        mExtent = worksheet->GetExtent();
    }
    if (const CCompositeItemGeometry* start = ElementOf(mJointA)) {
        mColour = start->GetFillColor();
        mFill = start->GetFillMode();
    }
}

CConnectWithTracks::~CConnectWithTracks()
{
    ClearTrials();
    DeleteAllSolutions();
}

void CConnectWithTracks::PreparePieces(bool usePlain)
{
    if (!mLibrary) {
        return;
    }
    std::vector<std::unique_ptr<CCompositeItemGeometry>> copies;
    std::vector<CCompositeItemGeometry*> candidates;
    for (const auto& element : mLibrary->GetElements()) {
        if (!usePlain || element->GetNumberOfBIGs() == 1) {
            copies.push_back(std::make_unique<CCompositeItemGeometry>(element.get()));
            copies.back()->DefineAllJoints();
            candidates.push_back(copies.back().get());
        }
    }
    std::vector<CCompositeItemGeometry*> ordered;
    UComponentCounts::ExtractByComponentCounts(candidates, ordered, 1, 0, 2);
    UComponentCounts::ExtractByComponentCounts(candidates, ordered, 0, 1, 2);
    for (CCompositeItemGeometry* piece : ordered) {
        const auto at = std::find_if(copies.begin(), copies.end(), [&](const auto& c) { return c.get() == piece; });
        mPieces.push_back(std::move(*at));
        SPieceWork work;
        // As a new copy of the piece stands when it is placed.
        CCompositeItemGeometry fresh(piece);
        std::vector<CJoint*> joints;
        fresh.GetJoints(joints, false, true);
        for (const CJoint* joint : joints) {
            work.jointAngles.push_back(joint->GetAngle());
        }
        work.straight = UElementInspector::IsStraightTrack(piece);
        mWork.push_back(std::move(work));
    }
}

tConnectRailsRes CConnectWithTracks::CheckPreconditions() const
{
    if (!mLibrary || mLibrary->GetContentType() != kRSContentTracks) {
        return kConnectRailsNoTrackLibrary;
    }
    if (!mJointA || !mJointB) {
        return kConnectRailsNothingToConnect;
    }
    // A search from a joint to itself would only find chains back onto the joint.
    if (mJointA == mJointB) {
        return kConnectRailsNoCurve;
    }
    // Directions are left to the search: its first step tests the pair as a whole.
    return UConnectRails::TestHeightsPeersAndScales(mJointA, mJointB);
}

tConnectRailsRes CConnectWithTracks::ConnectTracks()
{
    if (mTask) {
        mTask->Pause(mSettleTicks);
    }
    const tConnectRailsRes result = CheckPreconditions();
    if (result != kConnectRailsOK) {
        return result;
    }
    StQVSemaphore drawing(CQVMPSemaphores::kElementDrawing);
    InternalConnectTracks(mJointA);
    return kConnectRailsOK;
}

void CConnectWithTracks::InternalConnectTracks(CJoint* start)
{
    if (!mTrials.empty()) {
        const auto waiting = static_cast<OSErr>(std::min<std::size_t>(mTrials.size(), 32767));
        const char* text = "Trials vector not empty at InternalConnectTracks() start";
        if (mTask) {
            mTask->QueueReport(waiting, __PRETTY_FUNCTION__, text);
        } else {
            CErr::MinorError(waiting, __PRETTY_FUNCTION__, text);
        }
    }
    mTrials.push_back(std::make_shared<const CConnectTrackTrial>(start));
    int lengthTaken = -1;
    std::size_t ofLength = 1;
    std::size_t processed = 0;
    while (!mTrials.empty()) {
        SetCounter(kChainsWaiting, mTrials.size());
        const std::shared_ptr<const CConnectTrackTrial> trial = std::move(mTrials.front());
        mTrials.pop_front();
        const int pieces = trial->GetNumberOfItems();
        SetCounter(kPiecesOfChain, static_cast<std::size_t>(pieces));
        if (pieces > lengthTaken) {
            // Breadth first: when the first chain of a length is taken, the others of that
            // length are exactly the chains left in the queue.
            lengthTaken = pieces;
            ofLength = mTrials.size() + 1;
            processed = 1;
        } else {
            ++processed;
        }
        SetCounter(kProgress, processed * 100 / ofLength);
        if (mAbort) {
            ClearTrials();
            return;
        }
        if (processed % kChainsPerDrawingPause == 0) {
            CQVMPSemaphores::Instance().Signal(CQVMPSemaphores::kElementDrawing);
            CQVMPSemaphores::Instance().Wait(CQVMPSemaphores::kElementDrawing);
        }
        const CJoint* end = trial->GetEndJoint();
        if (pieces >= mMaxPieces || !CanExtend(*trial)) {
            continue;
        }
        const double d0 = end->DistanceToJoint(mJointB);
        const double a0 = std::fabs(end->GetAngle() - mJointB->GetAngle());
        for (std::size_t piece = 0; piece < mWork.size(); ++piece) {
            const int sides = mWork[piece].straight ? 1 : 2;
            for (int side = 0; side < sides && !mAbort; ++side) {
                Count(kPlacementsTried);
                CConnectTrackTrial::SPlacement placement;
                const CJoint* newEnd = nullptr;
                if (!PlacePiece(*end, side, piece, placement, newEnd)) {
                    continue;
                }
                // Tested before a chain is made of it: most placements are dropped.
                if (newEnd->GetConnection() == mJointB || (newEnd->DistanceToJoint(mJointB) <= mTolerance &&
                                                           newEnd->AppropriateAngleForConnection(mJointB))) {
                    AddSolution(CConnectTrackTrial(trial, placement, *newEnd));
                    mNewSolution = true;
                    PauseForContinue();
                    mNewSolution = false;
                } else if (pieces + 1 < mMaxPieces && TestTrialEnd(newEnd, d0, a0)) {
                    mTrials.push_back(std::make_shared<const CConnectTrackTrial>(trial, placement, *newEnd));
                    if (mTrials.size() > mMaxWaitingChains) {
                        mChainsAtLimit = static_cast<int>(mTrials.size());
                        SetCounter(kChainsWaiting, mTrials.size());
                        mAbort = true;
                    }
                }
            }
            if (mAbort) {
                break;
            }
        }
    }
}

bool CConnectWithTracks::CanExtend(const CConnectTrackTrial& chain) const
{
    if (UConnectRails::TestJointPair(chain.GetEndJoint(), mJointB) != kConnectRailsOK) {
        return false;
    }
    // The end of a laid piece is a copy in no element: the pair test could not compare the
    // piece's model scale with B's.
    const CConnectTrackTrial::SPlacement* last = chain.GetLastPlacement();
    return !last || !mTargetScale || mPieces[last->piece]->GetModelScale() == *mTargetScale;
}

bool CConnectWithTracks::TestTrialEnd(const CJoint* end, double d0, double a0)
{
    if (!(d0 > end->DistanceToJoint(mJointB))) {
        Count(kRejectedNotCloser);
        return false;
    }
    const double a = std::fabs(VKUNum::NormalizeAnglePlusMinus180(end->GetAngle() - mJointB->GetAngle()));
    if (std::fabs(VKUNum::NormalizeAnglePlusMinus180(a0)) > a + kDirectionSlack) {
        Count(kRejectedDirection);
        return false;
    }
    const double towardsB = end->GetAbsolutePos().CalcAngle(mJointB->GetAbsolutePos());
    // The joint's angle points into its own piece: ahead of the end is that plus 180.
    if (std::fabs(VKUNum::NormalizeAnglePlusMinus180(towardsB - (180.0 + end->GetAngle()))) <= kAheadLimit) {
        return true;
    }
    Count(kRejectedBehind);
    return false;
}

bool CConnectWithTracks::PlacePiece(const CJoint& at, int side, std::size_t piece,
                                    CConnectTrackTrial::SPlacement& placement, const CJoint*& end)
{
    const SPieceWork& work = mWork[piece];
    if (!at.IsActive() || work.jointAngles.empty()) {
        return false;
    }
    const std::size_t k = work.jointAngles.size() > 1 ? static_cast<std::size_t>(side) : 0;
    const CCompositeItemGeometry& original = *mPieces[piece];
    const double turn = -std::fmod(work.jointAngles[k] - (at.GetAngle() + 180.0), 360.0);
    placement.piece = piece;
    placement.angle = VKUNum::NormalizeAnglePlusMinus180(original.GetAngle() + turn);
    const STurnedPiece& turned = TurnedPiece(piece, placement.angle);
    const CPoint& own = turned.freeJoints[k];
    const CPoint& aim = at.GetAbsolutePos();
    placement.position = original.GetPosition();
    placement.position.x += aim.x - own.x;
    placement.position.y += aim.y - own.y;
    placement.position.z = aim.z;
    if (!FitsWorksheet(turned.box, placement.position)) {
        return false;
    }
    const std::size_t e = turned.jointOffsets.size() > 1 ? static_cast<std::size_t>(1 - side) : 0;
    mEnd.SetAngle(turned.jointAngles[e]);
    mEnd.SetContinuationFlag(turned.continuations[e]);
    mEnd.SetLocalPos(turned.jointOffsets[e]);
    // Where defining the joints at the new position puts it.
    mEnd.SetAbsolutePos(turned.jointOffsets[e] + placement.position);
    end = &mEnd;
    return true;
}

const CConnectWithTracks::STurnedPiece& CConnectWithTracks::TurnedPiece(std::size_t piece, double angle)
{
    auto& turns = mWork[piece].turns;
    // A search among many angles (flexible tracks bent at will) keeps its memory.
    if (turns.size() >= kTurnsKeptPerPiece) {
        turns.clear();
    }
    const std::uint64_t key = std::bit_cast<std::uint64_t>(angle);
    if (const auto known = turns.find(key); known != turns.end()) {
        return known->second;
    }
    STurnedPiece turned;
    const std::unique_ptr<CCompositeItemGeometry> element = TurnedCopy(piece, angle);
    std::vector<CJoint*> joints;
    element->GetJoints(joints, false, true);
    for (const CJoint* joint : joints) {
        turned.freeJoints.push_back(joint->GetAbsolutePos());
    }
    element->GetJoints(joints, true, false);
    for (const CJoint* joint : joints) {
        turned.jointOffsets.push_back(joint->GetLocalPos());
        turned.jointAngles.push_back(joint->GetAngle());
        turned.continuations.push_back(joint->GetContinuationFlag());
    }
    if (element->GetNumberOfBIGs() > 0) {
        element->CalcBoundingBox(turned.box, 1.0);
    }
    return turns.emplace(key, std::move(turned)).first->second;
}

bool CConnectWithTracks::FitsWorksheet(const DRect& box, const CPoint& position) const
{
    return mExtent && box.left + position.x >= mExtent->left && box.top + position.y >= mExtent->top &&
           box.right + position.x <= mExtent->right && box.bottom + position.y <= mExtent->bottom;
}

std::unique_ptr<CCompositeItemGeometry> CConnectWithTracks::TurnedCopy(std::size_t piece, double angle) const
{
    auto element = std::make_unique<CCompositeItemGeometry>(mPieces[piece].get());
    element->SetAngle(angle);
    element->AlignComponentsLeftTop(nullptr);
    return element;
}

void CConnectWithTracks::AddSolution(const CConnectTrackTrial& chain)
{
    std::vector<std::unique_ptr<CCompositeItemGeometry>> elements;
    for (const CConnectTrackTrial::SPlacement& placement : chain.GetPlacements()) {
        std::unique_ptr<CCompositeItemGeometry> element = TurnedCopy(placement.piece, placement.angle);
        element->SetPosition(placement.position);
        element->SetFillMode(mFill);
        element->SetFillColor(mColour);
        element->DefineAllJoints();
        elements.push_back(std::move(element));
    }
    StQVSemaphore solutions(CQVMPSemaphores::kSolutions);
    mSolutions.push_back(
        std::make_unique<CConnectTrackSolution>(std::move(elements), static_cast<int>(mSolutions.size()) + 1));
    Count(kSolutionsFound);
}

CConnectTrackSolution* CConnectWithTracks::GetSolution(int index)
{
    StQVSemaphore solutions(CQVMPSemaphores::kSolutions);
    mNewSolution = false;
    if (index < 0 || static_cast<std::size_t>(index) >= mSolutions.size()) {
        return nullptr;
    }
    return mSolutions[static_cast<std::size_t>(index)].get();
}

int CConnectWithTracks::GetNumberOfSolutions()
{
    StQVSemaphore solutions(CQVMPSemaphores::kSolutions);
    return static_cast<int>(mSolutions.size());
}

void CConnectWithTracks::DeleteAllSolutions()
{
    StQVSemaphore solutions(CQVMPSemaphores::kSolutions);
    while (!mSolutions.empty()) {
        mSolutions.pop_back();
    }
}

void CConnectWithTracks::Count(EStatistic which)
{
    (*mStatistics)[which].fetch_add(1, std::memory_order_relaxed);
}

void CConnectWithTracks::SetCounter(EStatistic which, std::size_t value)
{
    (*mStatistics)[which].store(static_cast<SInt32>(std::min<std::size_t>(value, INT32_MAX)),
                                std::memory_order_relaxed);
}

void CConnectWithTracks::ClearTrials()
{
    while (!mTrials.empty()) {
        mTrials.pop_back();
    }
}

void CConnectWithTracks::PauseForContinue()
{
    if (!mTask) {
        return;
    }
    CQVMPSemaphores::Instance().Signal(CQVMPSemaphores::kElementDrawing);
    mTask->WaitForContinue();
    CQVMPSemaphores::Instance().Wait(CQVMPSemaphores::kElementDrawing);
}
