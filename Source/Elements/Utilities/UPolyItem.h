#pragma once

class CCompositeItemGeometry;
class CDDItem;
class CPoint;
class CPolyBIG;

// Inserting and deleting single points of a polygon or flex track so that the element stays
// where the user sees it: each edit notes the anchor (a point that does not move), changes
// the points, realigns the element to its top-left and moves it so that the anchor is back
// in its place on the worksheet. The pane and the joints around it are reached through
// PointEditCanvas.
//
// An edit that cannot be made (no points, an index out of range, a flex track that would be
// left with fewer than 2 or more than 5 control points) shows an internal-error alert,
// changes nothing and returns false. Deleting the only point is made, but leaves no anchor to
// restore (the alert of an empty polygon).
class UPolyItem
{
public:
    // True for every element that is not a polygon of sub-type polygon; such a polygon needs
    // at least 3 points. Its component 0 must be a polygon (else the program ends).
    static bool NewPolySanityCheck(CCompositeItemGeometry* element);

    // The point that stays while point index is edited: the last point when index is 0 and
    // there are several points, otherwise point 0; at zoom 1 and the element's angle,
    // relative to the element's position. Index -1 stands for the last point; index may be
    // the number of points (a point appended there). False and out unchanged otherwise.
    static bool GetAnchorPoint(CCompositeItemGeometry* element, CPolyBIG* polygon, int index, CPoint& out);
    // After an edit of point index: aligns the element to its top-left, moves the pane so
    // that the anchor (before: GetAnchorPoint's answer before the edit) lies where it lay,
    // fits the pane's frame, and for a flex track reconnects its joints.
    static bool RestoreAnchorPoint(CDDItem* pane, CCompositeItemGeometry* element, CPolyBIG* polygon, int index,
                                   const CPoint& before);

    static bool DeletePolyPoint(CDDItem* pane, CCompositeItemGeometry* element, CPolyBIG* polygon, int index);
    // Mode 1: the midpoint with the point before index, inserted before it; any other mode:
    // the midpoint with the point after it, inserted after it.
    static bool InsertPolyPoint(CDDItem* pane, CCompositeItemGeometry* element, CPolyBIG* polygon, int index, int mode);
    // Puts point back at index (0 to the number of points): the undoing of a deletion.
    static bool InsertPolyPointAt(CDDItem* pane, CCompositeItemGeometry* element, CPolyBIG* polygon,
                                  const CPoint& point, int index);
};
