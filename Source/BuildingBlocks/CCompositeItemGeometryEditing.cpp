// The element operations of the library editor's tools.
#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUNum/VKUNum.h"

namespace
{
// Ends of lines closer than this in x and y meet (millimetres).
constexpr double kMergeTolerance = 0.01;

bool IsJointIndex(int n)
{
    return n == 0 || n == 1;
}

// The position of joint n of the component, its joints defined at the origin with the
// element's angle and no grade.
CPoint JointAtOrigin(CBasicItemGeometry& component, int n, double elementAngle)
{
    std::vector<CJoint*> joints;
    component.GetJoints(CPoint::ZeroPos, elementAngle, CGradeVector::ZeroGrade, joints, true);
    return joints[static_cast<std::size_t>(n)]->GetAbsolutePos();
}

// An open polygon or line. A flexible track is a polygon by class but a track: it is never
// merged.
CPolyBIG* MergeCandidate(CBasicItemGeometry* component)
{
    auto* poly = dynamic_cast<CPolyBIG*>(component);
    if (!poly || poly->GetType() == CBasicItemGeometry::kFlexTrack || poly->GetPolyCloseFlag()) {
        return nullptr;
    }
    return poly;
}

bool EndsMeet(const CPoint& a, const CPoint& b)
{
    return VKUNum::DeltaEquals(a.x, b.x, kMergeTolerance) && VKUNum::DeltaEquals(a.y, b.y, kMergeTolerance);
}

// Gives the polygon the points as drawn (relative to the element's origin at the element's
// angle): its own turn is taken into the points, its offsets stay.
void SetDrawnPoints(CPolyBIG& poly, std::vector<CPoint> drawn, double elementAngle)
{
    for (CPoint& p : drawn) {
        p.x -= poly.GetItemXOffset();
        p.y -= poly.GetItemYOffset();
    }
    poly.SetAngle(elementAngle == 0.0 ? 0.0 : -elementAngle);
    poly.SetPoints(drawn);
}
} // namespace

int CCompositeItemGeometry::GetBIGIndex(const CBasicItemGeometry* component) const
{
    for (int i = GetNumberOfBIGs() - 1; i >= 0; --i) {
        if (mComponents[static_cast<std::size_t>(i)].get() == component) {
            return i;
        }
    }
    return -1;
}

void CCompositeItemGeometry::AlignComponentsOnFirst()
{
    if (mComponents.empty()) {
        return;
    }
    CPoint first;
    mComponents.front()->GetCenter(first, 1.0, 0.0);
    for (std::size_t i = 1; i < mComponents.size(); ++i) {
        CPoint centre;
        mComponents[i]->GetCenter(centre, 1.0, 0.0);
        mComponents[i]->MoveItemBy(first.x - centre.x, first.y - centre.y);
    }
    AlignComponentsLeftTop(nullptr);
}

void CCompositeItemGeometry::JoinComponents(int n, bool disable)
{
    if (mComponents.empty()) {
        return;
    }
    if (!IsJointIndex(n)) {
        CErr::MinorError(paramErr, __PRETTY_FUNCTION__, "A joint index other than 0 and 1 was asked for.");
        return;
    }
    const CPoint target = JointAtOrigin(*mComponents.front(), n, mAngle);
    for (std::size_t i = 1; i < mComponents.size(); ++i) {
        CBasicItemGeometry& component = *mComponents[i];
        const CPoint joint = JointAtOrigin(component, n, mAngle);
        component.MoveItemBy(target.x - joint.x, target.y - joint.y);
        if (disable) {
            component.DisableJoint(n);
        }
    }
    if (disable) {
        mComponents.front()->EnableJoint(n);
    }
    AlignComponentsLeftTop(nullptr);
}

void CCompositeItemGeometry::AlignComponentJointTo(int i, int n, const CPoint& target)
{
    if (mComponents.empty()) {
        return;
    }
    CBasicItemGeometry* component = GetBIGAtIndex(i);
    if (!component || !IsJointIndex(n)) {
        CErr::MinorError(paramErr, __PRETTY_FUNCTION__, "A component or joint index out of range was asked for.");
        return;
    }
    const CPoint joint = JointAtOrigin(*component, n, mAngle);
    component->MoveItemBy(target.x - joint.x, target.y - joint.y);
}

int CCompositeItemGeometry::Simplify()
{
    int count = 0;
    // The scan never goes back: a line passed over before A grew is not compared with A again.
    for (std::size_t a = 0; a < mComponents.size(); ++a) {
        CPolyBIG* first = MergeCandidate(mComponents[a].get());
        if (!first) {
            continue;
        }
        std::vector<CPoint> merged;
        first->CalculateRotatedPointPositions(merged, 1.0, mAngle);
        std::size_t j = a + 1;
        while (j < mComponents.size() && !merged.empty()) {
            CPolyBIG* other = MergeCandidate(mComponents[j].get());
            std::vector<CPoint> points;
            if (other) {
                other->CalculateRotatedPointPositions(points, 1.0, mAngle);
            }
            if (points.empty()) {
                ++j;
                continue;
            }
            if (EndsMeet(merged.front(), points.back())) {
                merged.insert(merged.begin(), points.begin(), points.end() - 1);
            } else if (EndsMeet(points.front(), merged.back())) {
                merged.insert(merged.end(), points.begin() + 1, points.end());
            } else {
                ++j;
                continue;
            }
            SetDrawnPoints(*first, merged, mAngle);
            ++count;
            // j now names the component after the one merged.
            mComponents.erase(mComponents.begin() + static_cast<std::ptrdiff_t>(j));
        }
    }
    return count;
}

bool CCompositeItemGeometry::HasFlexTrack() const
{
    return UElementInspector::HasFlexComponent(this);
}
