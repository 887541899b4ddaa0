#pragma once

#include "Source/Elements/Algorithms/UConnectRails.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "platform/system/MacTypes.h"

#include <memory>
#include <vector>

class CCompositeItemGeometry;
class CDDItem;
class CFlexTrackBIG;
class CJoint;
class CRailSet;

// Closes the gap between two free track ends with one piece of flex track: a Bezier curve
// that leaves joint a and arrives at joint b in their directions, a piece of the layout's
// model scale chosen by the user from the libraries (or a generic flex track), appended at a.
// Control points are worksheet coordinates (component offset 0, 0).
class UConnectWithFlextrack
{
public:
    // The whole join: the pair test (a height difference is allowed: flex track climbs), the
    // curve, the user's choice of the piece (FlexTrackChooser), the piece's heights and
    // grade from a.z to b.z, and its insertion at a (CanvasAppender). The current railset
    // (may be null) decides the piece offered first.
    static tConnectRailsRes ConnectJointsWithFlextrack(CJoint* a, CJoint* b, const CRailSet* currentRailset);
    // The curve from a to b with the gauge, trackbed width and mid-rail flag of the first
    // track component of b's element, its maximum length its length plus 10 % in whole
    // centimetres. Ends facing each other within 15 degrees are joined by an S (parallel
    // case), others through the meeting point of their directions. Null with the result
    // code when they cannot be joined (ends that lie on each other, directions that meet
    // behind an end or never, too sharp a bend).
    static std::unique_ptr<CFlexTrackBIG> ComputeNewConnectingFlextrack(CJoint* a, CJoint* b, tConnectRailsRes& result);
    // The four control points a, 0.3 of the distance ahead of a, the same ahead of b, and b.
    // 5 when the ends lie too close for it.
    static std::unique_ptr<CFlexTrackBIG> ConnectParallelRailsWithFlexElement(CJoint* a, CJoint* b, double gauge,
                                                                              double trackbedWidth, SInt32 midRail,
                                                                              tConnectRailsRes& result);
    // The three control points a, the meeting point of both directions ahead of a and b,
    // and b. 3 when they do not meet ahead of both within five times their distance.
    // Needs neither owner panes nor registered joints (bending a flex track uses it).
    static std::unique_ptr<CFlexTrackBIG> ConnectIntersectingRailsWithFlexElement(CJoint* a, CJoint* b, double gauge,
                                                                                  double trackbedWidth, SInt32 midRail,
                                                                                  tConnectRailsRes& result);
    // A pane (in no view) of the piece the user chose for the computed curve; null when
    // the user cancelled.
    static std::unique_ptr<CDDItem> ChooseAppropriateFlexFromAllSets(tModelScale scale, const CFlexTrackBIG* flex,
                                                                     const CRailSet* currentRailset);
    // Appends copies of the flex-track pieces of the libraries of tracks of the scale whose
    // gauge is the gauge within 0.01 mm and whose maximum length exceeds minLength: library
    // by library in list order, each from its last piece to its first.
    static void FindFlextracksInAllSets(std::vector<std::unique_ptr<CCompositeItemGeometry>>& out, tModelScale scale,
                                        double gauge, double minLength);
    // Asks the user (FlexTrackChooser) and returns a copy of the chosen candidate bent to
    // the computed curve, or the generic flex track of the curve; null for Cancel.
    static std::unique_ptr<CCompositeItemGeometry>
    HandleDialog_ChooseFromFlextracks(const std::vector<std::unique_ptr<CCompositeItemGeometry>>& candidates,
                                      const CFlexTrackBIG* flex, tModelScale scale, const CRailSet* currentRailset);
    // A generic element of a copy of the flex track, aligned to its top left, named and
    // described by its maximum length in the user's length unit.
    static std::unique_ptr<CCompositeItemGeometry> CreateGenericItemFromFlextrack(const CFlexTrackBIG* flex,
                                                                                  tModelScale scale);
};
