#pragma once

#include "Source/BuildingBlocks/CJoint.h"
#include "foundation/CPoint/CPoint.h"

#include <cstddef>
#include <memory>
#include <vector>

// One open chain of the connect-with-tracks search, of which the search keeps hundreds of
// thousands: the last piece laid and a link to the chain it extends, which that chain's other
// extensions share. The piece is kept as how the search placed it (which of its pieces, the
// angle it was turned to and where it lies) with a copy of its free joint, the chain's end;
// the elements themselves are made again only for a chain that is reported. The empty chain
// is the start joint alone. A chain never changes once made.
class CConnectTrackTrial
{
public:
    // One piece of a chain.
    struct SPlacement
    {
        // Index among the search's pieces.
        std::size_t piece = 0;
        double angle = 0.0;
        CPoint position;
    };

    explicit CConnectTrackTrial(const CJoint* start);
    // The parent chain and one more piece, whose free joint is end (its geometry is copied).
    CConnectTrackTrial(std::shared_ptr<const CConnectTrackTrial> parent, const SPlacement& last, const CJoint& end);
    CConnectTrackTrial(const CConnectTrackTrial&) = delete;
    CConnectTrackTrial& operator=(const CConnectTrackTrial&) = delete;
    virtual ~CConnectTrackTrial();

    int GetNumberOfItems() const { return mLength; }
    // The free joint of the last piece (a copy, in no element); the start joint while empty.
    const CJoint* GetEndJoint() const { return mParent ? &mEnd : mStart; }
    // Null for the empty chain.
    const SPlacement* GetLastPlacement() const { return mParent ? &mLast : nullptr; }
    // The pieces in order from the start joint.
    std::vector<SPlacement> GetPlacements() const;

private:
    std::shared_ptr<const CConnectTrackTrial> mParent;
    SPlacement mLast;
    CJoint mEnd;
    const CJoint* mStart = nullptr;
    int mLength = 0;
};
