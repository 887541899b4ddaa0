#include "Source/Elements/Rendering/Terrain/CCIGContourGenerator.h"

#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Utilities/Geometry/UPointVec.h"

#include <cmath>

namespace
{

// A straight whose grade changes the height by more than this gets a corridor that follows
// the grade.
constexpr double kGradedHeightDiff = 0.001;

} // namespace

CCIGContourGenerator::CCIGContourGenerator(const CCompositeItemGeometry& element, double width)
    : mElement(element), mWidth(width)
{
}

std::unique_ptr<CFlexTrackBIG> CCIGContourGenerator::GetTempFlexForStraight(CStraightBIG& straight, double angle) const
{
    // The straight's centre line at the element's angle, in the element's own frame (the frame
    // of the grade): its ends are the joints. The contour is moved by the element's position
    // afterwards like any other, so the flex must not carry the position itself, or a graded
    // straight's corridor would land the position's distance away from the straight.
    std::vector<CPoint> ends;
    straight.DefineTrackItemOutline(1.0, angle, 0.0, ends);
    auto flex = std::make_unique<CFlexTrackBIG>();
    flex->SpecifyFlexGeometry(0.0, 0.0, ends[1], ends[0], straight.GetLength(), straight.GetGauge(),
                              straight.GetTrackbedWidth(), true, true);
    // The outline adds the element's angle again; this cancels it.
    flex->SetAngle(-angle);
    return flex;
}

void CCIGContourGenerator::GetContours(std::vector<tContourType>& out) const
{
    const double angle = mElement.GetAngle();
    const CGradeVector& grade = mElement.GetGrade();
    const CPoint& position = mElement.GetPosition();
    for (int n = 0; n < mElement.GetNumberOfBIGs(); ++n) {
        CBasicItemGeometry* component = mElement.GetBIGAtIndex(n);
        const SInt32 type = component->GetType();
        if (!CCompositeItemGeometry::IsTrackType(type)) {
            continue;
        }
        std::unique_ptr<CFlexTrackBIG> temporary;
        CBasicItemGeometry* outlined = component;
        // A falling grade needs the corners as much as a rising one.
        if (type == CBasicItemGeometry::kStraight && std::fabs(grade.GetHeightDiff()) > kGradedHeightDiff) {
            temporary = GetTempFlexForStraight(*static_cast<CStraightBIG*>(component), angle);
            outlined = temporary.get();
        }
        tContourType left;
        tContourType right;
        outlined->DefineTrackItemOutlineAndHeight(1.0, angle, mWidth / 2.0, grade, left);
        outlined->DefineTrackItemOutlineAndHeight(1.0, angle, -mWidth / 2.0, grade, right);
        temporary.reset();
        tContourType contour = std::move(left);
        contour.insert(contour.end(), right.rbegin(), right.rend());
        UPointVec::MovePointVec(contour, position);
        out.push_back(std::move(contour));
    }
}
