#pragma once

#include <memory>
#include <vector>

class CDDItem;
class CJoint;

// One open chain of the connect-with-tracks search: the pieces laid from the start joint, in
// order, and the free joint of the last of them (the start joint while the chain is empty).
// The panes are the search's own: in no view, their joints never registered.
class CConnectTrackTrial
{
public:
    explicit CConnectTrackTrial(CJoint* start);
    // A copy of every pane; the end joint is taken over unchanged (the caller appends a
    // piece and with it a new end).
    CConnectTrackTrial(const CConnectTrackTrial& other);
    CConnectTrackTrial& operator=(const CConnectTrackTrial&) = delete;
    // The panes go from the front, each with its connections released.
    virtual ~CConnectTrackTrial();

    void AddItem(std::unique_ptr<CDDItem> pane, CJoint* end);
    void DisconnectItemJoints();

    const std::vector<std::unique_ptr<CDDItem>>& GetItems() const { return mItems; }
    int GetNumberOfItems() const { return static_cast<int>(mItems.size()); }
    CJoint* GetEndJoint() const { return mEndJoint; }

private:
    std::vector<std::unique_ptr<CDDItem>> mItems;
    CJoint* mEndJoint;
};
