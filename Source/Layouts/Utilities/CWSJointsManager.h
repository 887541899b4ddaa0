#pragma once

#include "foundation/CPoint/CPoint.h"
#include "foundation/CRect/DRect.h"
#include "platform/framework/FrameworkTypes.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

class CCompositeItemGeometry;
class CDDItem;
class CJoint;

// The registry of the joints of the open worksheet's element panes: a pane registers its
// element's joints while it is part of the worksheet. It answers the snapping questions of
// the canvas and the tape measure (which joints lie near a pixel, which free joint a dragged
// joint can snap to) within the snap radius, and after a load or an edit connects the free
// joints that lie on each other. One registry for the program, made on first use and kept
// until the program's objects end; the joints are borrowed from their components. Main
// thread only.
//
// Indices into the registry are 32-bit: a layout may hold far more than 32767 joints.
class CWSJointsManager
{
public:
    // The registry, made on first use; null once the program's objects have ended
    // (StProgramObjects).
    static CWSJointsManager* Instance();
    // The program's end (StProgramObjects): deletes the registry; the joints stay as they are.
    static void DeleteInstance();
    // Tests: forgets every joint (their connections stay as they are) and sets the snap
    // radius as a new registry has it.
    static void ResetForTesting();

    // Half the snap diameter in canvas pixels: QVSnapAreaFactor percent of the gauge
    // (millimetres) at the open worksheet's zoom (QVWSDefaultZoom without one), at least 2.5.
    void SetSnapRadius(double gauge);
    double GetSnapRadius() const { return mSnapRadius; }

    // Appends the joint (its owner pane set by the caller); no test for duplicates.
    void InsertJoint(CJoint* joint);
    // Disconnects and forgets every joint of the pane; the number forgotten.
    int RemoveJointsForItem(const CDDItem* owner);
    // The same for many panes in one pass over the registry (a whole worksheet going).
    int RemoveJointsForItems(const std::vector<CDDItem*>& owners);
    int GetNumberOfJoints() const { return static_cast<int>(mJoints.size()); }
    // Registered joints that are connected.
    int GetNumberOfSnappedJoints() const;
    const std::vector<CJoint*>& GetJoints() const { return mJoints; }

    // The square in canvas pixels in which a joint counts as near the point: the point
    // rounded to whole pixels (halves away from zero), the snap radius plus one pixel to
    // every side.
    void GetSnapArea(DRect& out, const CPoint& p) const;
    // The same around a whole pixel, without rounding.
    void GetSnapAreaForQDPoint(DRect& out, const SPoint32& p) const;
    // Appends every registered joint, open or connected, whose pixel position (absolute
    // position times the worksheet's zoom) lies in the snap area of p (borders included), in
    // registration order. Without an open worksheet: a beep and nothing.
    void FindAllJointsCloseToPoint(const CPoint& p, std::vector<CJoint*>& out) const;
    // Of those, the one nearest to p in the plane (the first of equal ones); null for none.
    CJoint* FindJointClosestToPoint(const CPoint& p) const;
    // The index of a free joint onto which j can snap, or -1: j's position is already in
    // canvas pixels. The free joints in j's snap area are tried from the last registered to
    // the first, and the first that points against j within QVSnapLimit degrees wins (the
    // most recent, not the nearest). The owner is not looked at: the dragged elements are
    // out of the registry meanwhile. Without an open worksheet: a beep and -1.
    int FindUnsnappedJointCloseToJoint(const CJoint* j) const;
    // Whether j and c oppose each other within the limit (degrees): d = |fmod(j - (c + 180),
    // 360)| at most limit or at least 360 - limit.
    static bool IsRotationValidForSnap(const CJoint* j, const CJoint* c, double limit);

    // Connects every pair of free joints of different panes that lie on each other (within a
    // tolerance of QVJointSnapMaxDistPercent of the track gauge of the one with the smaller x,
    // 0.5 mm for elements without track, in x, y and z) and point against each other. Taken in
    // the order of x (equal x in registration order), each free joint is connected to the
    // first fitting free joint after it in that order. The free joints are sorted once and
    // looked up in cells of the largest tolerance, so a layout of n free joints takes about
    // n log n however many of them share an x. Unless quiet, a connection plays the snap
    // sound and shows the count in the status bar. The number of connections made, plus
    // additionalCount when they were reported.
    int SnapCloseJoints(int additionalCount, bool quiet);
    // How far apart (in x, y and z, millimetres) SnapCloseJoints lets a joint of the element
    // lie from another and still connects them: QVJointSnapMaxDistPercent of the gauge of
    // its first track component, 0.5 mm without one.
    static double GetConnectionTolerance(const CCompositeItemGeometry* element);

private:
    // A registry index and the grid cell it lies in.
    struct SCellEntry
    {
        std::int64_t cx;
        std::int64_t cy;
        std::size_t index;
        auto operator<=>(const SCellEntry&) const = default;
    };

    CWSJointsManager();

    // The registry indices of the joints whose pixel position may lie in the area at the
    // zoom, ascending; every joint that lies in it is among them. False when the index does
    // not fit the question (no usable zoom, a small registry, an area over many cells): the
    // caller then looks at every joint.
    bool FindCandidates(const DRect& area, double zoom, std::vector<std::size_t>& out) const;
    void RebuildIndex(double cellSize) const;
    std::int64_t CellOf(double v) const;
    void ForgetJoint(CJoint* joint);

    std::vector<CJoint*> mJoints;
    double mSnapRadius = 2.5;

    // The joints' positions in model millimetres by the cells of a square grid, sorted, so
    // that a snap search looks at a few cells rather than at every joint. Built when first
    // asked after the registry changed or a registered joint moved.
    mutable std::vector<SCellEntry> mCells;
    mutable double mCellSize = 0.0;
    mutable bool mIndexValid = false;
    mutable std::uint64_t mIndexedMoves = 0;
};
