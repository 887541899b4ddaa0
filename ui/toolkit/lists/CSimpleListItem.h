#pragma once

#include "platform/framework/LDataBrowserItem.h"

#include <cstdint>
#include <string>
#include <vector>

// The cell of a simple list's one column.
inline constexpr DataBrowserPropertyID kSimpleListTextProperty = MakeFourCharCode("datC");

// One row of a simple list (CSimpleListControl): a group heading (a container) or an entry
// of it. A heading keeps its entries as children and adds copies of them under itself in
// the list the first time it is opened.
class CSimpleListItem : public LDataBrowserItem
{
public:
    // The id of a heading.
    static constexpr std::int32_t kHeadingID = -1;

    // The text in Mac Roman, cut to 255 characters.
    CSimpleListItem(std::int32_t itemID, const std::string& macRomanText, bool isContainer);
    // A copy with the id, text and container flag, and a serial number of its own; in no
    // list and without children.
    CSimpleListItem(const CSimpleListItem& other);

    std::int32_t GetItemID() const { return mItemID; }
    const std::string& GetText() const { return mText; }
    bool IsHeading() const { return mIsContainer; }
    std::uint32_t GetSerialNumber() const { return mSerialNumber; }

    // Records an entry of this heading (not owned: the list owns its rows).
    void AddChild(CSimpleListItem* child);
    const std::vector<CSimpleListItem*>& GetChildren() const { return mChildren; }
    // Adds a copy of every child to the list under this heading, once: the rows stay in
    // the list while the heading is closed.
    void PopulateContainer();

    std::int32_t GetSetData(DataBrowserPropertyID property, SDataBrowserItemData& data, bool setValue) override;
    void ItemNotification(DataBrowserItemNotification message) override;

private:
    std::int32_t mItemID;
    std::string mText;
    bool mIsContainer;
    std::uint32_t mSerialNumber;
    std::vector<CSimpleListItem*> mChildren;
};
