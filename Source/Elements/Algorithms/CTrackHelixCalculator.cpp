/*
 * Works out how many copies of one curved piece make a helix, and lays them end to end from a
 * joint. The subclass gives the angle of one piece; the pieces per turn follow from it, then the
 * total number, then the lengths and the grade, worked out anew on each call. BuildHelix derives
 * the height step from the same number and leaves mElements empty when a setting or a piece is
 * refused.
 */
#include "Source/Elements/Algorithms/CTrackHelixCalculator.h"

#include "Source/BuildingBlocks/BasicGeometries/CBasicItemGeometry.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CGradeVector.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Algorithms/UConnectRails.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/Utilities/UElementJointQueries.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "Source/Utilities/Geometry/UGrades.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"

#include <cmath>
#include <cstdint>

namespace
{
// How far 360 / angle may lie below a whole number and still count as that many pieces: an
// angle stored with seven decimals (15.0000001) closes a turn in 24 pieces, as 15 does.
constexpr double kPieceCountTolerance = 1e-6;
} // namespace

// Builds nothing yet: the counts need GetArcAngle, which the subclass implements, so BuildHelix
// can run only once the subclass is able to answer it.
CTrackHelixCalculator::CTrackHelixCalculator(const CCompositeItemGeometry* track, CJoint* start, int turns,
                                             bool attachJoint, bool fullHelix, bool ascending, double height)
    : mStartJoint(start), mTrack(track), mTrackBIG(nullptr), mHeight(height), mTurns(turns), mAttachJoint(attachJoint),
      mFullHelix(fullHelix), mAscending(ascending)
{
    CErr::CheckNull(track, __PRETTY_FUNCTION__, "Invalid input track supplied: Doesn't contain a track component");
    mTrackBIG = track->GetFirstTrackBIG();
    CErr::CheckNull(mTrackBIG, __PRETTY_FUNCTION__, "Invalid input track supplied: Doesn't contain a track component");
}

// Defined here because destroying mElements needs the complete CDDItem, which the header only
// declares.
CTrackHelixCalculator::~CTrackHelixCalculator() = default;

int CTrackHelixCalculator::GetPiecesPerTurn() const
{
    const double angle = GetArcAngle();
    // The negated comparison also catches an angle that is not a number.
    if (!(angle > 0.0) || !std::isfinite(angle)) {
        return 0;
    }
    // An angle of 15.0000001 gives 23.99999984, close enough to count as 24 pieces. An angle of
    // 100 gives 3.6 and is cut to 3, since a fourth piece would overshoot the turn.
    const double exact = 360.0 / angle;
    const double nearest = std::round(exact);
    const double pieces = std::fabs(exact - nearest) <= nearest * kPieceCountTolerance ? nearest : std::floor(exact);
    // An angle above 360 ends up below one piece; the upper bound also keeps the cast to int in
    // range.
    if (pieces < 1.0 || pieces > kMaxPieces) {
        return 0;
    }
    return static_cast<int>(pieces);
}

int CTrackHelixCalculator::GetNumberOfPieces() const
{
    const std::int64_t perTurn = GetPiecesPerTurn();
    const double length = mTrackBIG->GetTrackLength();
    if (perTurn == 0 || mTurns < kMinTurns || mTurns > kMaxTurns || !(mHeight >= kMinHeight && mHeight <= kMaxHeight) ||
        !(length > 0.0) || !std::isfinite(length)) {
        return 0;
    }
    // With 24 pieces per turn and 3 turns, a full helix takes 72 and one with a half last turn 48
    // + 12 = 60. An odd number is halved downwards: 15 per turn adds 7.
    const std::int64_t pieces = mFullHelix ? perTurn * mTurns : (mTurns - 1) * perTurn + perTurn / 2;
    return pieces > kMaxPieces ? 0 : static_cast<int>(pieces);
}

double CTrackHelixCalculator::GetLengthPerTurn() const
{
    return GetPiecesPerTurn() * mTrackBIG->GetTrackLength();
}

double CTrackHelixCalculator::GetTotalLength() const
{
    return GetNumberOfPieces() * mTrackBIG->GetTrackLength();
}

double CTrackHelixCalculator::GetGradeAngle() const
{
    if (GetNumberOfPieces() == 0) {
        return 0.0;
    }
    return UGrades::GradeFromHeightDiff(GetTotalLength(), mHeight);
}

int CTrackHelixCalculator::GetHelixElements(std::vector<std::unique_ptr<CDDItem>>& out) const
{
    out.clear();
    std::vector<CDDItem*> pieces;
    pieces.reserve(mElements.size());
    for (const auto& piece : mElements) {
        pieces.push_back(piece.get());
    }
    UItemVecOperations::CloneItemVector(pieces, out);
    return static_cast<int>(out.size());
}

void CTrackHelixCalculator::BuildHelix(int count)
{
    mElements.clear();
    const int pieces = GetNumberOfPieces();
    if (count <= 0 || pieces == 0 || !mStartJoint) {
        return;
    }
    // Divides by the calculated number, not by count: 120 mm over 60 pieces is 2 mm each, and a
    // smaller count climbs only its share.
    const double step = mHeight / pieces;
    const double start = mStartJoint->GetAbsolutePos().z;
    // z is always the height of a piece's lower end: where an ascending piece is attached,
    // where a descending one leaves.
    const double first = mAscending ? start : start - step;
    // From a start at 10 with a step of 2, ascending pieces lie at 10, 12, 14 and descending ones
    // at 8, 6, 4.
    const double rise = mAscending ? step : -step;
    CJoint* j = mStartJoint;
    mElements.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<CDDItem> pane = UConnectRails::AppendItem(j, mAttachJoint ? 1 : 0, mTrack, true);
        if (!pane) {
            mElements.clear();
            return;
        }
        CCompositeItemGeometry* element = pane->GetElement();
        std::vector<CJoint*> joints;
        pane->GetJoints(joints, true);
        if (joints.size() != 2) {
            VKUAlerts::ShowInternalError("Curved track doesn't have 2 joints?");
            mElements.clear();
            return;
        }
        // AppendItem attached the joint numbered by mAttachJoint, so the other one is the open
        // end.
        CJoint* free = joints[mAttachJoint ? 0 : 1];
        CJoint* attached = UElementJointQueries::GetOppositeJoint(free);
        // The grade vector points uphill.
        element->SetGrade(mAscending
                              ? UGrades::GetGradeVectorForHeightDiffBetweenJoints(*element, *attached, *free, step)
                              : UGrades::GetGradeVectorForHeightDiffBetweenJoints(*element, *free, *attached, step));
        // Grade and height must be set before the joints are defined again, because the next piece
        // is placed by this free joint.
        pane->SetZPosition(first + rise * i);
        element->DefineAllJoints();
        // Moving the unique_ptr leaves the pane at its address, so free stays valid as the next
        // start.
        mElements.push_back(std::move(pane));
        j = free;
    }
}
