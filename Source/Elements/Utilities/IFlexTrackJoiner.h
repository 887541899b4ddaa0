#pragma once

#include "platform/system/MacTypes.h"
#include "platform/framework/TService.h"

#include <memory>

class CFlexTrackBIG;
class CJoint;

// Builds the flex track that leaves joint a and arrives at joint b where their directions
// meet ahead of both (the joining of track ends with flex track provides it; bending a flex
// track reuses it). The track's control points are a, the meeting point and b, in worksheet
// coordinates; its gauge, trackbed width and mid-rail flag are the given ones. Null with a
// result code of the connect-rails results when the ends cannot be joined by one curve.
class IFlexTrackJoiner
{
public:
    virtual ~IFlexTrackJoiner() = default;
    virtual std::unique_ptr<CFlexTrackBIG> ConnectIntersectingRailsWithFlexElement(CJoint* a, CJoint* b, double gauge,
                                                                                   double trackbedWidth, SInt32 midRail,
                                                                                   int& result) = 0;
};

// Until a joiner is installed nothing is built: records the call ("flexjoiner",
// "intersecting") and answers null with result 2, nothing to connect with.
class CHeadlessFlexTrackJoiner : public IFlexTrackJoiner
{
public:
    static constexpr int kNothingToConnect = 2;

    std::unique_ptr<CFlexTrackBIG> ConnectIntersectingRailsWithFlexElement(CJoint* a, CJoint* b, double gauge,
                                                                           double trackbedWidth, SInt32 midRail,
                                                                           int& result) override;
};

using FlexTrackJoiner = TService<IFlexTrackJoiner, CHeadlessFlexTrackJoiner>;
