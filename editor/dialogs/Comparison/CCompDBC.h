#pragma once

#include "editor/model/Comparison/CCIGCompRes.h"
#include "platform/framework/LDataBrowser.h"

#include <cstdint>
#include <memory>
#include <vector>

class CCIGPane;
class CCompDataItem;

// The comparison dialog's result list ('cDBC'): one row per comparison record, columns
// 'indx' (the row's number), 'rcur' and 'rcmp' (the element of each library with the icon of
// the result), sortable by each. It owns its rows.
class CCompDBC : public LDataBrowser
{
public:
    static constexpr FourCharCode class_ID = MakeFourCharCode("cDBC");

    CCompDBC(const SPaneInfo& paneInfo, MessageT valueMessage, LCommander* superCommander);
    ~CCompDBC() override;

    static void RegisterClass();

    // The comparator, the columns (unless the layout gave them), the looks: filled
    // highlight, alternating rows and column dividers.
    void FinishCreateSelf();
    // A row per record, numbered by its place in the full list from 1; with hideIdentical
    // identical records are left out. Sorted by the sort column afterwards.
    void AddComparisonResults(const std::vector<CCIGCompRes>& records, bool hideIdentical, LPane* resultsText,
                              LPane* description, CCIGPane* currentPreview, CCIGPane* comparedPreview,
                              std::int32_t* detailLines);
    // Every row taken out and destroyed.
    void RemoveAllRows();

    const std::vector<std::unique_ptr<CCompDataItem>>& GetRows() const { return mRows; }

private:
    std::vector<std::unique_ptr<CCompDataItem>> mRows;
};
