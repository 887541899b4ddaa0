#pragma once

class CCompositeItemGeometry;

// What kind of element is in hand: track or shape, library piece or generic element, polygon
// or line, editable or not. Component 0 is the element's first component; a polygon here
// includes flexible tracks, which derive from it. Every test on component 0 is false for an
// element without components, and every function is false for a null element.
class UElementInspector
{
public:
    // The railset name has fewer than 2 characters.
    static bool IsGenericElement(const CCompositeItemGeometry* e);
    static bool IsFlexElement(const CCompositeItemGeometry* e);
    static bool IsCircleElement(const CCompositeItemGeometry* e);
    // A polygon of sub-type 3.
    static bool IsRectElement(const CCompositeItemGeometry* e);
    // A polygon of sub-type 2.
    static bool IsLineElement(const CCompositeItemGeometry* e);
    // A polygon (or flexible track) of sub-type 1.
    static bool IsPolyElement(const CCompositeItemGeometry* e);
    static bool IsTextElement(const CCompositeItemGeometry* e);
    // The element has a track component.
    static bool IsTrackElement(const CCompositeItemGeometry* e);
    static bool IsSingleTrackElement(const CCompositeItemGeometry* e);
    static bool HasFlexComponent(const CCompositeItemGeometry* e);
    // The element's layer is visible and not locked; false without a layer.
    static bool IsSelectable(const CCompositeItemGeometry* e);
    // Exactly one track component, and it is a curve.
    static bool IsCurvedTrack(const CCompositeItemGeometry* e);
    // Exactly one track component, and it is a straight.
    static bool IsStraightTrack(const CCompositeItemGeometry* e);
    // Some allowed joint is connected (the joints as they are, not computed again).
    static bool IsConnected(CCompositeItemGeometry* e);
    static bool IsGenericFlex(const CCompositeItemGeometry* e);
    // A library piece or a flexible track: what the part list counts and prices. Generic
    // shapes and texts are drawn, not bought.
    static bool IsPartListElement(const CCompositeItemGeometry* e);
    // Points can be dragged: a flexible track, or a generic polygon or line.
    static bool HasPolyHandles(const CCompositeItemGeometry* e);
    // A generic polygon, line, rectangle or circle (not a flexible track).
    static bool IsAdjustableLineWidth(const CCompositeItemGeometry* e);
    // A flexible track, or a generic text, circle, rectangle, polygon or line.
    static bool IsEditableElement(const CCompositeItemGeometry* e);
};
