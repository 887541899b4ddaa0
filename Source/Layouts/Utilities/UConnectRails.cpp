/*
 * Decides by a fixed sequence of tests whether two joints can be joined, and changes nothing.
 */
#include "Source/Layouts/Utilities/UConnectRails.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Layouts/CDDItem.h"
#include "foundation/VKUNum/VKUNum.h"

#include <cmath>

namespace
{
constexpr double kMaxAngleFromOpposite = 90.0;
constexpr double kMaxHeightDifference = 0.01;

// A joint without an owner or element has scale 0, so two such joints match each other.
SInt32 ModelScaleOf(const CJoint* joint)
{
    const CDDItem* owner = joint->GetOwner();
    const CCompositeItemGeometry* element = owner ? owner->GetElement() : nullptr;
    return element ? element->GetModelScale() : 0;
}
} // namespace

tConnectRailsRes UConnectRails::TestJointPair(const CJoint* a, const CJoint* b)
{
    if (a == b) {
        return kCRR_SameJoint;
    }
    // Joints that face each other differ by 180 degrees. Angles 10 and 180 give 10 - 360 = -350,
    // normalized to 10, which passes; angles 0 and 0 give 180 off and fail.
    if (std::fabs(VKUNum::NormalizeAnglePlusMinus180(a->GetAngle() - (180.0 + b->GetAngle()))) >
        kMaxAngleFromOpposite) {
        return kCRR_BadAngle;
    }
    return TestHeightsPeersAndScales(a, b);
}

tConnectRailsRes UConnectRails::TestHeightsPeersAndScales(const CJoint* a, const CJoint* b)
{
    if (std::fabs(a->GetAbsolutePos().z - b->GetAbsolutePos().z) > kMaxHeightDifference) {
        return kCRR_DifferentHeight;
    }
    if (a->GetConnection() || b->GetConnection()) {
        return kCRR_AlreadyConnected;
    }
    if (ModelScaleOf(a) != ModelScaleOf(b)) {
        return kCRR_DifferentScale;
    }
    return kCRR_OK;
}
