#pragma once

#include <set>
#include <vector>

class CDDItem;

// Collects every element pane reachable from a start pane through connected joints. One
// query object per question.
class CQueryConnectedItems
{
public:
    explicit CQueryConnectedItems(CDDItem* start);
    virtual ~CQueryConnectedItems();
    CQueryConnectedItems(const CQueryConnectedItems&) = delete;
    CQueryConnectedItems& operator=(const CQueryConnectedItems&) = delete;

    // The start pane first, then every reachable pane once, in depth-first order of
    // discovery (joints in list order). The caller passes an empty vector.
    void GetConnectedItems(std::vector<CDDItem*>& out);
    // The walk from the pane, appending what it finds that was not found before.
    void FindAllConnectedItems(std::vector<CDDItem*>& out, CDDItem* pane);

private:
    CDDItem* mStartItem;
    std::set<CDDItem*> mVisited;
};
