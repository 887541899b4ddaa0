#pragma once

#include <vector>

class CDDItem;
class CJoint;

// The registry of the joints of the open worksheet's element panes: a pane registers its
// element's joints while it is part of the worksheet. After a load or an edit the free
// joints that lie on each other are connected here. One registry for the program, made on
// first use; the joints are borrowed from their components. Main thread only.
class CWSJointsManager
{
public:
    static CWSJointsManager* Instance();
    // Tests: forgets every joint (their connections stay as they are).
    static void ResetForTesting();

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

    // Connects every pair of free joints of different panes that lie on each other (within a
    // tolerance of QVJointSnapMaxDistPercent of the first one's track gauge, 0.5 mm for
    // elements without track, in x, y and z) and point against each other. The free joints
    // are sorted by x once, so a layout of n free joints takes about n log n. The number of
    // connections made (plus additionalCount when reported). Only quiet calls exist so far:
    // the sound and the status message of a loud one belong to the canvas.
    int SnapCloseJoints(int additionalCount, bool quiet);

private:
    CWSJointsManager() = default;

    std::vector<CJoint*> mJoints;
};
