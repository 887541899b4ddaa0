/*
 * Placeholder used before a joiner is installed: it reads neither joints nor measures, so callers
 * must expect a null track and take the reason from result.
 */
#include "Source/Elements/Utilities/IFlexTrackJoiner.h"

#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "platform/system/services/CServiceRecorder.h"

std::unique_ptr<CFlexTrackBIG>
CHeadlessFlexTrackJoiner::ConnectIntersectingRailsWithFlexElement(CJoint* a, CJoint* b, double gauge,
                                                                  double trackbedWidth, SInt32 midRail, int& result)
{
    CServiceRecorder::Instance().Record({"flexjoiner", "intersecting", "", ""});
    result = kNothingToConnect;
    return nullptr;
}
