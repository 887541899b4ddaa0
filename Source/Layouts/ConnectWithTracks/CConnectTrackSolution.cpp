#include "Source/Layouts/ConnectWithTracks/CConnectTrackSolution.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/UElementSelection.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "Source/Stock/UElementStatistics.h"

CConnectTrackSolution::CConnectTrackSolution(std::vector<std::unique_ptr<CCompositeItemGeometry>> chain, int number)
    : mNumber(number)
{
    for (auto& element : chain) {
        auto pane = std::make_unique<CDDItem>(std::move(element));
        mSolutionVec.push_back(pane.get());
        mOwned.push_back(std::move(pane));
    }
}

CConnectTrackSolution::~CConnectTrackSolution()
{
    HideSolution();
}

void CConnectTrackSolution::ShowSolution(CWorksheet* worksheet)
{
    if (mShown || !worksheet) {
        return;
    }
    worksheet->InsertItemVec(mOwned, false, false);
    mOwned.clear();
    mShown = true;
    UElementSelection::SelectAll(mSolutionVec);
}

void CConnectTrackSolution::HideSolution()
{
    if (!mShown) {
        return;
    }
    mOwned.clear();
    for (CDDItem* pane : mSolutionVec) {
        if (std::unique_ptr<CDDItem> back = pane->RemoveFromWorksheet(2)) {
            mOwned.push_back(std::move(back));
        }
    }
    mSolutionVec.clear();
    for (const auto& pane : mOwned) {
        mSolutionVec.push_back(pane.get());
    }
    mShown = false;
}

void CConnectTrackSolution::CopySolution(std::vector<std::unique_ptr<CDDItem>>& out) const
{
    UItemVecOperations::CloneItemVector(mSolutionVec, out);
}

void CConnectTrackSolution::GetPartList(std::vector<std::unique_ptr<CCountedCIG>>& out) const
{
    std::vector<CCompositeItemGeometry*> elements;
    UItemVecOperations::GetGeometryVector(mSolutionVec, elements);
    std::vector<CCountedCIG*> rows;
    UElementStatistics::GetLibraryElementUsageStatistics(elements, rows);
    out.clear();
    for (CCountedCIG* row : rows) {
        out.emplace_back(row);
    }
}
