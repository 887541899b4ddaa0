/*
 * Answers yes-or-no questions about an element from its first component's class, its track
 * components, its railset name, its layer or its joints. The templates and IsPolyOfSubType do the
 * class tests, and the later predicates combine the simple ones. A change to IsGenericElement or
 * IsFlexElement therefore also shifts what the part list takes and what can be edited. Nothing is
 * stored between calls.
 */
#include "Source/Elements/Utilities/UElementInspector.h"

#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/COvalBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CTextBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Layers/CLayer.h"

#include <algorithm>

namespace
{
template <typename Component> const Component* First(const CCompositeItemGeometry* e)
{
    // A dynamic_cast of null gives null, so a missing first component simply fails the test.
    return e ? dynamic_cast<const Component*>(e->GetBIGAtIndex(0)) : nullptr;
}

bool IsPolyOfSubType(const CCompositeItemGeometry* e, std::initializer_list<SInt32> subTypes)
{
    const CPolyBIG* poly = First<CPolyBIG>(e);
    // A flexible track passes the cast too, being a polygon by class, so callers that mean plain
    // shapes have to rule it out themselves.
    return poly && std::find(subTypes.begin(), subTypes.end(), poly->GetPolySubType()) != subTypes.end();
}

// The only track component is of the class.
template <typename Component> bool IsSingleTrackOf(const CCompositeItemGeometry* e)
{
    // Components that are not track do not count: a curve accompanied by a text still passes as a
    // single curve.
    return e && e->GetNumberOfTrackBIGs() == 1 && dynamic_cast<const Component*>(e->GetFirstTrackBIG());
}
} // namespace

bool UElementInspector::IsGenericElement(const CCompositeItemGeometry* e)
{
    // An empty name and a one-character name both count as generic; two characters already make a
    // library piece.
    return e && e->GetRailsetName().size() < 2;
}

bool UElementInspector::IsFlexElement(const CCompositeItemGeometry* e)
{
    return First<CFlexTrackBIG>(e);
}

bool UElementInspector::IsCircleElement(const CCompositeItemGeometry* e)
{
    return First<COvalBIG>(e);
}

bool UElementInspector::IsRectElement(const CCompositeItemGeometry* e)
{
    return IsPolyOfSubType(e, {kPolySubTypeRectangle});
}

bool UElementInspector::IsLineElement(const CCompositeItemGeometry* e)
{
    return IsPolyOfSubType(e, {kPolySubTypeLine});
}

bool UElementInspector::IsPolyElement(const CCompositeItemGeometry* e)
{
    return IsPolyOfSubType(e, {kPolySubTypePolygon});
}

bool UElementInspector::IsTextElement(const CCompositeItemGeometry* e)
{
    return First<CTextBIG>(e);
}

bool UElementInspector::IsTrackElement(const CCompositeItemGeometry* e)
{
    return e && e->GetFirstTrackBIG();
}

bool UElementInspector::IsSingleTrackElement(const CCompositeItemGeometry* e)
{
    return e && e->GetNumberOfTrackBIGs() == 1;
}

bool UElementInspector::HasFlexComponent(const CCompositeItemGeometry* e)
{
    if (!e) {
        return false;
    }
    for (int i = 0; i < e->GetNumberOfBIGs(); ++i) {
        // Goes by the type code and looks at every component, whereas IsFlexElement looks at the
        // class of the first. An element whose second component is the flexible track passes here
        // but can fail there.
        if (e->GetBIGAtIndex(i)->GetType() == CBasicItemGeometry::kFlexTrack) {
            return true;
        }
    }
    return false;
}

bool UElementInspector::IsSelectable(const CCompositeItemGeometry* e)
{
    // An element without a layer cannot be reached through the layer palette either.
    const CLayer* layer = e ? e->GetLayer() : nullptr;
    return layer && layer->GetIsVisible() && !layer->GetLocked();
}

bool UElementInspector::IsCurvedTrack(const CCompositeItemGeometry* e)
{
    return IsSingleTrackOf<CCurveBIG>(e);
}

bool UElementInspector::IsStraightTrack(const CCompositeItemGeometry* e)
{
    return IsSingleTrackOf<CStraightBIG>(e);
}

bool UElementInspector::IsConnected(CCompositeItemGeometry* e)
{
    if (!e) {
        return false;
    }
    std::vector<CJoint*> joints;
    e->GetJoints(joints, true, false);
    // A joint that is not active is a connected one. Without joints the answer is false.
    return std::any_of(joints.begin(), joints.end(), [](const CJoint* j) { return !j->IsActive(); });
}

bool UElementInspector::IsGenericFlex(const CCompositeItemGeometry* e)
{
    return IsGenericElement(e) && IsFlexElement(e);
}

bool UElementInspector::IsPartListElement(const CCompositeItemGeometry* e)
{
    // The second test brings generic flexible tracks back in; a generic rectangle fails both and
    // stays out.
    return e && (!IsGenericElement(e) || IsFlexElement(e));
}

bool UElementInspector::HasPolyHandles(const CCompositeItemGeometry* e)
{
    // The generic condition binds only the shapes: a flexible track from a library has handles, a
    // library polygon has none. Rectangles are left out of the list.
    return IsFlexElement(e) || (IsGenericElement(e) && IsPolyOfSubType(e, {kPolySubTypePolygon, kPolySubTypeLine}));
}

bool UElementInspector::IsAdjustableLineWidth(const CCompositeItemGeometry* e)
{
    // The flex test is needed because a generic flexible track would otherwise pass as a polygon
    // through its base class.
    return IsGenericElement(e) && !IsFlexElement(e) &&
           (IsPolyOfSubType(e, {kPolySubTypePolygon, kPolySubTypeLine, kPolySubTypeRectangle}) || IsCircleElement(e));
}

bool UElementInspector::IsEditableElement(const CCompositeItemGeometry* e)
{
    // Compared with HasPolyHandles this adds texts, circles and rectangles, so being editable does
    // not imply having draggable points.
    return IsFlexElement(e) || (IsGenericElement(e) &&
                                (IsTextElement(e) || IsCircleElement(e) ||
                                 IsPolyOfSubType(e, {kPolySubTypeRectangle, kPolySubTypePolygon, kPolySubTypeLine})));
}
