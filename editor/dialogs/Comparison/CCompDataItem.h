#pragma once

#include "editor/model/Comparison/CCIGCompRes.h"
#include "platform/framework/LDataBrowserItem.h"

#include <QCollatorSortKey>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

class CCIGPane;
class LPane;

// One row of the comparison list: a copy of one comparison record, its number in the full
// record list, and the panes its details go to when the user selects it. The record's
// elements belong to the two libraries, which outlive the rows.
class CCompDataItem : public LDataBrowserItem
{
public:
    static constexpr DataBrowserPropertyID kColumnIndex = MakeFourCharCode("indx");
    static constexpr DataBrowserPropertyID kColumnCurrent = MakeFourCharCode("rcur");
    static constexpr DataBrowserPropertyID kColumnCompared = MakeFourCharCode("rcmp");
    // The details: the results text grows by one line per difference.
    static constexpr std::int32_t kLineHeight = 13;
    static constexpr std::int32_t kResultsMargin = 26;
    // The preview's track style: the element drawn as in the planner's information window.
    static constexpr std::int32_t kPreviewTrackStyle = 105;

    CCompDataItem(std::int32_t rowNumber, const CCIGCompRes& record, LPane* resultsText, LPane* description,
                  CCIGPane* currentPreview, CCIGPane* comparedPreview, std::int32_t* detailLines);

    std::int32_t GetSetData(DataBrowserPropertyID property, SDataBrowserItemData& data, bool setValue) override;
    // Selecting or double-clicking the row shows its details.
    void ItemNotification(DataBrowserItemNotification message) override;

    // The picture of the cell of the column: none for a side the row has no element on.
    // -50 without a place for it, else 0.
    std::int32_t GetDefaultIcon(std::filesystem::path* icon, DataBrowserPropertyID property) const;
    // The difference texts, the description and both previews of the row.
    void ShowDetails();

    std::int32_t GetRowNumber() const { return mRowNumber; }
    const CCIGCompRes& GetRecord() const { return mRecord; }
    // The text of the name cells: the current element's name, else the compared one's, else
    // the header row's caption (Mac Roman).
    std::string GetName() const;
    // The results text as the details show it: a bullet and the text per difference (Mac Roman).
    std::string GetResultsText() const;

    // A column's element name as the sort compares it, made once.
    struct SNameKey
    {
        bool present = false;
        std::size_t length = 0;
        std::optional<QCollatorSortKey> collation;
    };
    const SNameKey& GetNameKey(bool current) const { return current ? mCurrentKey : mComparedKey; }

    // The icon files of the result kinds, in the bundle's folder "Icons".
    static std::filesystem::path IdenticalIcon();
    static std::filesystem::path OneSideIcon();
    static std::filesystem::path DifferentIcon();

private:
    CCIGCompRes mRecord;
    std::filesystem::path mComparedIcon;
    std::filesystem::path mCurrentIcon;
    std::int32_t mRowNumber;
    CCIGPane* mComparedPreview;
    CCIGPane* mCurrentPreview;
    LPane* mResultsText;
    LPane* mDescription;
    std::int32_t* mDetailLines;
    SNameKey mCurrentKey;
    SNameKey mComparedKey;
};
