/*
 * Appends one open polygon, a straight line or an arc, to the given element. Build tests only the
 * entries its kind uses, then the room, and leaves the points to UPolyFactory. It uses no track,
 * so it does not ask for an open library.
 */
#include "editor/model/Generators/CMacroLine.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "editor/model/Generators/UGeneratorSupport.h"
#include "editor/model/Generators/UPolyFactory.h"
#include "editor/model/KitbenchModelIds.h"

namespace
{
constexpr SInt32 kLineThickness = 1;
// One turn at most: more would only draw the circle again, point by point.
constexpr double kMaxArcAngle = 360.0;
} // namespace

SInt32 CMacroLine::PictureOf(SInt32 kind)
{
    return kind == kKindCurved ? kPictCurved : kPictStraight;
}

bool CMacroLine::Build(const tValues& entered, double angleStep, CCompositeItemGeometry& element)
{
    // Any kind other than kKindStraight is built as an arc. For a straight line a radius or step
    // of 0 does no harm, as neither is looked at.
    const bool straight = entered.kind == kKindStraight;
    if (straight ? !UGeneratorSupport::IsPositive(entered.length)
                 : !UGeneratorSupport::IsPositive(entered.radius) || !UGeneratorSupport::IsPositive(angleStep)) {
        return UGeneratorSupport::Refuse(txt_GeneratorNotPositive);
    }
    // A full turn of 360 is still accepted, 360.5 is not; the negated form also refuses NaN.
    if (!straight && !(entered.arcAngle > 0.0 && entered.arcAngle <= kMaxArcAngle)) {
        return UGeneratorSupport::Refuse(txt_GeneratorLineArc);
    }
    if (!UGeneratorSupport::HasRoomFor(element, 1)) {
        return false;
    }
    UGeneratorSupport::Append(
        element, straight ? UPolyFactory::Line(entered.length, kLineThickness)
                          : UPolyFactory::CurvedLine(entered.radius, entered.arcAngle, angleStep, kLineThickness));
    if (UGeneratorSupport::KeepValues()) {
        mValues = entered;
        mValues.kind = straight ? kKindStraight : kKindCurved;
    }
    return true;
}
