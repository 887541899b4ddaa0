#pragma once

#include <memory>
#include <vector>

class CCompositeItemGeometry;
class CCountedCIG;
class CDDItem;
class CWorksheet;

// A chain that the connect-with-tracks search found: a new pane for each of its pieces, at
// the piece's place. The dialog shows it on the worksheet, takes it away again, lists its
// pieces and, when the user accepts it, copies it. Main thread, but for the constructor.
class CConnectTrackSolution
{
public:
    // A pane for each of the chain's elements, in order from the start joint, at the
    // element's place; number: 1-based, in the order of finding.
    CConnectTrackSolution(std::vector<std::unique_ptr<CCompositeItemGeometry>> chain, int number);
    CConnectTrackSolution(const CConnectTrackSolution&) = delete;
    CConnectTrackSolution& operator=(const CConnectTrackSolution&) = delete;
    // A solution still shown leaves the worksheet first.
    virtual ~CConnectTrackSolution();

    int GetNumber() const { return mNumber; }
    // The panes in order from the start joint (owned by the worksheet while shown).
    const std::vector<CDDItem*>& GetPanes() const { return mSolutionVec; }
    bool IsShown() const { return mShown; }

    // Into the open worksheet on the active layer, without connecting, all selected.
    void ShowSolution(CWorksheet* worksheet);
    // Out of the worksheet again.
    void HideSolution();
    // New panes in no view with copies of the elements.
    void CopySolution(std::vector<std::unique_ptr<CDDItem>>& out) const;
    // The pieces counted per product number.
    void GetPartList(std::vector<std::unique_ptr<CCountedCIG>>& out) const;

private:
    int mNumber;
    std::vector<CDDItem*> mSolutionVec;
    // The panes while they are not shown.
    std::vector<std::unique_ptr<CDDItem>> mOwned;
    bool mShown = false;
};
