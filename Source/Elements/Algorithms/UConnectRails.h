#pragma once

#include "platform/system/MacTypes.h"

#include <memory>
#include <string>
#include <vector>

class CCompositeItemGeometry;
class CDDItem;
class CJoint;

// The result of every operation that joins two joints; GetResultText gives its status text.
enum tConnectRailsRes : SInt32
{
    kConnectRailsOK = 0,
    kConnectRailsOKToo = 1,
    // No track component at the target, no piece chosen or placeable, or the search did not start.
    kConnectRailsNothingToConnect = 2,
    // The same joint twice, or no single flex curve joins them.
    kConnectRailsNoCurve = 3,
    kConnectRailsTooSharp = 4,
    kConnectRailsParallelFailed = 5,
    // The directions differ by more than 90 degrees from opposite.
    kConnectRailsBadAngle = 6,
    kConnectRailsHeightsDiffer = 7,
    kConnectRailsAlreadyConnected = 8,
    kConnectRailsScalesDiffer = 9,
    kConnectRailsNoTrackLibrary = 10,
    kConnectRailsNothingToConnectToo = 11,
    kConnectRailsTargetInGroup = 100,
    kConnectRailsMoveRefused = 101,
    kConnectRailsJointNotInElement = 102
};

// What the operations that join two joints share: their results and texts, the test of a
// joint pair, the placing of a piece at a joint, the highlighting of the joints a flex track
// can reach, and the snap-connect that moves a connected group of elements onto a joint.
class UConnectRails
{
public:
    // The status text of the code (Mac Roman); an internal-error text for an unknown code.
    static std::string GetResultText(int code);
    // 3 for the same joint, 6 when the directions are more than 90 degrees from opposite
    // (beyond the joints' angle tolerance, so that the answer does not depend on how the
    // layout is turned), 7 when the heights differ by more than 0.01 mm, 8 when either joint is connected, 9
    // for elements of different model scales, else 0; the first failing test decides. Runs
    // on the connect-with-tracks task as well.
    static tConnectRailsRes TestJointPair(const CJoint* a, const CJoint* b);
    // The tests of TestJointPair that do not look at directions: 7, 8, 9 or 0.
    static tConnectRailsRes TestHeightsPeersAndScales(const CJoint* a, const CJoint* b);
    // A new pane of a copy of the element, turned and moved so that its free joint number
    // index (number 0 when it has only one) lies on the open joint and opposes it, at the
    // joint's height, coloured as the joint's element (takeColour) or as new shapes are. It
    // is neither in the worksheet nor the canvas, and its joints are not registered. Null
    // after an alert for an element without free joints or a connected joint, and null when
    // the piece would leave the worksheet. Runs on the connect-with-tracks task as well.
    static std::unique_ptr<CDDItem> AppendItem(CJoint* joint, int index, const CCompositeItemGeometry* element,
                                               bool takeColour);
    // AppendItem, then the pane added to the open worksheet on top, selected, and its free
    // joints connected with those lying on them (quietly). The worksheet owns it; null as
    // AppendItem, or without an open worksheet.
    static CDDItem* AppendItemToWorksheet(CJoint* joint, int index, const CCompositeItemGeometry* element,
                                          bool takeColour);
    // Marks, after the first joint of a flex-track join was picked, each joint of the panes
    // that a flex track from a can reach (flag 2) and clears the others; a gets flag 1.
    static void HighlightConnectableJoints(const std::vector<CDDItem*>& panes, CJoint* a);
    // Snap-connect: moves b's element with everything connected to it so that b meets a,
    // re-laying the group piece by piece along its former connections; a stays. 100 when
    // a's element is in the group, 102 when b is not among its element's joints, 101 when a
    // move was refused. A refusal before the first move leaves every connection as it was;
    // a later one leaves the pieces moved so far (the caller restores its backup).
    static tConnectRailsRes ConnectJoints(CJoint* a, CJoint* b);
    // Erases from both parallel vectors every entry whose joint belongs to the pane.
    static void RemoveConnectionsOfOwner(std::vector<CJoint*>& joints, std::vector<CJoint*>& peers,
                                         const CDDItem* pane);
};
