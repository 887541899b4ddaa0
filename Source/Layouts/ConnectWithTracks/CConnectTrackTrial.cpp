#include "Source/Layouts/ConnectWithTracks/CConnectTrackTrial.h"

#include <utility>

CConnectTrackTrial::CConnectTrackTrial(const CJoint* start) : mStart(start)
{
}

CConnectTrackTrial::CConnectTrackTrial(std::shared_ptr<const CConnectTrackTrial> parent, const SPlacement& last,
                                       const CJoint& end)
    : mParent(std::move(parent)), mLast(last), mLength(mParent->mLength + 1)
{
    mEnd.SetAngle(end.GetAngle());
    mEnd.SetContinuationFlag(end.GetContinuationFlag());
    mEnd.SetAbsolutePos(end.GetAbsolutePos());
    mEnd.SetLocalPos(end.GetLocalPos());
    mEnd.SetActiveTo(end.IsActive());
}

// A long queue lets go of its chains one by one; a chain's parents go with the last chain
// that shares them, no deeper than the longest chain.
CConnectTrackTrial::~CConnectTrackTrial() = default;

std::vector<CConnectTrackTrial::SPlacement> CConnectTrackTrial::GetPlacements() const
{
    std::vector<SPlacement> placements(static_cast<std::size_t>(mLength));
    const CConnectTrackTrial* chain = this;
    for (std::size_t i = placements.size(); i-- > 0; chain = chain->mParent.get()) {
        placements[i] = chain->mLast;
    }
    return placements;
}
