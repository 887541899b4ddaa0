#pragma once

#include "Source/Stock/UElementStatistics.h"
#include "platform/system/MacTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CCountedCIG;
class CDDItem;
class CWorksheet;

// The usage list of one worksheet: one counted row per product number of the part-list
// elements on it (catalogue pieces and generic flex tracks), kept current while elements
// come and go. The rows are the authority of the worksheet's prices.
class CWorksheetStatistics
{
public:
    explicit CWorksheetStatistics(CWorksheet* worksheet);
    virtual ~CWorksheetStatistics();
    CWorksheetStatistics(const CWorksheetStatistics&) = delete;
    CWorksheetStatistics& operator=(const CWorksheetStatistics&) = delete;

    // A part-list element counts one more in its row, or gets a new row of its own
    // (appended); then the usage marks are refreshed. Other elements change nothing.
    void ElementAdded(const CDDItem* pane);
    // Its row counts one less; a row that reaches 0 goes. The usage marks are refreshed.
    void ElementRemoved(const CDDItem* pane);
    // Rebuilds the rows from the panes' elements, ordered by product number as the user
    // reads them; the usage marks are refreshed.
    void Refresh(const std::vector<CDDItem*>& panes);

    // deepCopy false: the list's own rows (borrowed); true: copies the caller owns (the out
    // vector's earlier rows are deleted first).
    void GetLibraryElementUsageStatistics(std::vector<CCountedCIG*>& out, bool deepCopy) const;
    // The count of the row of that product number; 0 when there is none.
    SInt32 GetItemUsage(const std::string& railsetName, const std::string& productNumber) const;

    // One row per library of the worksheet's catalogue pieces (new rows the caller owns).
    void GetRailsetStatistics(std::vector<CCountedCIG*>& out) const;
    // The worksheet's elements counted by kind.
    void GetElementStatistics(tWSStatRec& out) const;
    // The rail length of all elements, millimetres, in the mode of QVRailLengthMode.
    double GetOverallTrackLength() const;

    static bool IsPartListElement(const CDDItem* pane);

    // What shows the usage marks (the railset palette) is told through this after each
    // change of the list; null for nothing.
    using tUsageChangedHandler = std::function<void()>;
    static void SetUsageChangedHandler(tUsageChangedHandler handler);

private:
    void AddRow(const CDDItem* pane);
    static void NotifyUsageChanged();

    CWorksheet* mWorksheet;
    std::vector<std::unique_ptr<CCountedCIG>> mRows;
    std::unordered_map<std::string, CCountedCIG*> mByProductNumber;
};
