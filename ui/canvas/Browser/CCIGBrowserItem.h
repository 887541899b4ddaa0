#pragma once

#include "platform/framework/LDataBrowserItem.h"

#include <cstdint>

class CCountedCIG;

// One row of the element list browser (CCIGBrowser): it shows a counted element (borrowed;
// the dialog that fills the browser owns it) and edits its count and price.
class CCIGBrowserItem : public LDataBrowserItem
{
public:
    CCIGBrowserItem(CCountedCIG* row, std::int32_t index);
    ~CCIGBrowserItem() override = default;

    CCountedCIG* GetRow() const { return mRow; }
    // Taken from a program-wide counter: ids start at 1 and are never reused, so they order
    // rows that are otherwise equal the same way in every sort.
    std::uint32_t GetItemID() const { return mItemID; }
    std::int32_t GetIndex() const { return mIndex; }

    std::int32_t GetSetData(DataBrowserPropertyID property, SDataBrowserItemData& data, bool setValue) override;
    void ItemNotification(DataBrowserItemNotification message) override;

    // The count a text gives: its leading whole number, never below 0 nor beyond the 32-bit
    // range; a text without digits counts 0.
    static std::int32_t ParseCount(const char* text);

private:
    CCountedCIG* mRow;
    std::uint32_t mItemID;
    std::int32_t mIndex;
};
