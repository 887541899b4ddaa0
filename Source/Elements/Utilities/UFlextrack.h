#pragma once

#include "platform/system/MacTypes.h"

#include <string>

class CFlexTrackBIG;
class CJoint;
class CPoint;

// Bending, straightening and shortening flex tracks within their maximum length, attaching
// a flex track's end to a joint, and the warning shown while one is dragged out of bounds.
// Every operation keeps a flex track at 2 to 5 control points. The joints around the track
// are found through PointEditCanvas; a bend is the curve that joins the ends of an arc.
class UFlextrack
{
public:
    // The joint the end at handle would attach to, for the mouse at pixel (canvas pixels):
    // the peer of a connected end of f when it lies there, else the first open joint there
    // that is not f's own. Null for a middle handle (only handle 0 and below and the last
    // index and above are ends), a null f or no joint at the point.
    static CJoint* GetConnectedJointAtHandle(CFlexTrackBIG* f, int handle, const CPoint& pixel);
    // Attaches the end of f at handle (0 or the last index) to the target joint: the end
    // lies on the joint and leaves it in the joint's direction. x and y are the worksheet
    // position of the component's offsets, angle the element's and the component's angle
    // together. A track of fewer than 4 control points gets points next to the moved end so
    // the rest of its curve stays, which renumbers the last handle. False, with nothing
    // changed, for a handle that is not an end.
    static bool MoveFlexHandle(CFlexTrackBIG* f, int& handle, const CJoint& target, double x, double y, double angle);
    // Bends f along the arc of the radius and arc angle (degrees), starting at its first
    // control point: it is left with 3 control points. A track of 2 or 5 control points, or
    // an arc that no flex track can follow, leaves f unchanged.
    static void BendFlexTrack(CFlexTrackBIG* f, double radius, double arcAngle);
    // The radius, lowered from that of an arc of the maximum length in steps of 0.1 mm, at
    // which f bent to the arc angle is no longer than its maximum length. 0 (not found) when
    // no radius above 0 is, or the bend cannot be built.
    static double GetRadiusForArcAngle(CFlexTrackBIG* f, double arcAngle);
    // The arc angle, lowered in steps of 0.01 degree, at which f bent to the radius is no
    // longer than its maximum length. 0 (not found) as above.
    static double GetArcAngleForRadius(CFlexTrackBIG* f, double radius);
    // A straight track of the length in the direction from its first control point to its
    // last, the inner control points spaced evenly along it.
    static void StraightenFlexTrack(CFlexTrackBIG* f, double length);
    // Whether the curve is longer than maximum (above 0); with apply its last control point
    // is moved back to the last sample of the curve before that length (or, when that bends
    // too sharply, the track is straightened to the maximum). length receives the length
    // measured, at most up to the first sample past the maximum.
    static bool ShortenFlexTrack(CFlexTrackBIG* f, double maximum, bool apply, double& length);
    // True with a message (Mac Roman) when f is longer than its maximum length (in the unit)
    // or bends too sharply; text is left alone otherwise.
    static bool CheckFlexTrack(CFlexTrackBIG* f, SInt32 lengthUnit, std::string& text);
    // The length of the curve of f's control points (unturned), over 250 straight segments.
    static double CalcBezierLength(CFlexTrackBIG* f);
};
