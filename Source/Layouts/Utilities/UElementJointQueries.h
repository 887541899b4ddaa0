#pragma once

#include <utility>
#include <vector>

class CCompositeItemGeometry;
class CDDItem;
class CJoint;

// Lookups on the joints of one element or of a joint vector, and the walk along connected
// track from one joint. An element's joint list is the list of all its allowed joints as it
// stands (not recomputed), component by component, joint 0 before joint 1; a joint's index
// is its place in that list. The walks reach neighbouring elements through the owner panes
// that registered the joints.
class UElementJointQueries
{
public:
    using tTrackJoint = std::pair<CDDItem*, CJoint*>;

    // The joint with the largest (smallest) absolute x, the first of equal ones. The vector
    // must not be empty.
    static CJoint* GetJointWithMaxX(const std::vector<CJoint*>& joints);
    static CJoint* GetJointWithMinX(const std::vector<CJoint*>& joints);
    // The other joint of the component of the owner's element that holds the joint; null
    // when none does (or the joint has no owner).
    static CJoint* GetOppositeJoint(const CJoint* joint);
    // For an element with exactly one connected joint: the index of the joint after it
    // (wrapping to 0). -1 for an empty list, and -1 after an internal-error alert when no
    // joint or a second one is connected.
    static int GetNextConnectedJointIdx(CCompositeItemGeometry* element);
    static int GetNumberOfJoints(CCompositeItemGeometry* element);
    static int GetNumberOfConnectedJoints(CCompositeItemGeometry* element);
    // Null when none is connected.
    static CJoint* GetFirstConnectedJoint(CCompositeItemGeometry* element);
    // Searched from the end; -1 when the joint is not in the element's list.
    static int GetIndexOfJointInElementJointVector(CCompositeItemGeometry* element, const CJoint* joint);
    // Appends every connected joint and, in the parallel vector, its peer, in list order.
    static void GetJointConnections(CCompositeItemGeometry* element, std::vector<CJoint*>& joints,
                                    std::vector<CJoint*>& peers);
    static void GetConnectedJoints(CCompositeItemGeometry* element, std::vector<CJoint*>& out);
    // out := source without every occurrence of the joint, in the source's order.
    static void ExcludeJointFromJointVector(const std::vector<CJoint*>& source, const CJoint* joint,
                                            std::vector<CJoint*>& out);
    // Every element reached through connected joints from the start joint onwards (never the
    // start joint's own element), level by level, each with the joint through which it was
    // entered; an element entered through two joints (a loop) is listed for each. Empty for
    // an open start joint.
    static void GetAllTracksWithJointsConnectedToJoint(CJoint* start, std::vector<tTrackJoint>& out);
};
