/*
 * Keeps a list of menu items and the control's value range in step. Item numbers count from 1
 * while the vector counts from 0, so each access by number checks the range and subtracts 1. The
 * methods that change the list end in ItemsChanged, which resets the range, tells the control's
 * implementation and redraws.
 */
#include "platform/framework/LPopupButton.h"

#include <algorithm>

namespace
{
std::vector<SMenuItem> ItemsOf(const std::vector<std::string>& texts)
{
    std::vector<SMenuItem> items;
    items.reserve(texts.size());
    for (const std::string& text : texts) {
        items.push_back(SMenuItem{text, true});
    }
    return items;
}
} // namespace

// Three items give the range 1 to 3 with the wanted initial item; an empty list gives 0 for value,
// minimum and maximum. A negative title width becomes 0.
LPopupButton::LPopupButton(const SPaneInfo& paneInfo, const SPopupButtonInfo& info)
    : LControlPane(paneInfo,
                   SControlInfo{info.valueMessage, info.items.empty() ? 0 : info.initialItem,
                                info.items.empty() ? 0 : 1, std::int32_t(info.items.size())},
                   info.impID, info.title, info.textTraitsID),
      mItems(ItemsOf(info.items)), mTitleWidth(std::max(info.titleWidth, 0))
{
}

std::string LPopupButton::GetMenuItemText(std::int32_t item) const
{
    return item >= 1 && item <= CountMenuItems() ? mItems[std::size_t(item - 1)].text : std::string();
}

// A number outside the list is ignored without a redraw, as in DeleteMenuItem and EnableMenuItem.
void LPopupButton::SetMenuItemText(std::int32_t item, const std::string& macRomanText)
{
    if (item >= 1 && item <= CountMenuItems()) {
        mItems[std::size_t(item - 1)].text = macRomanText;
        ItemsChanged();
    }
}

std::int32_t LPopupButton::AppendMenuItem(const std::string& macRomanText, bool enabled)
{
    InsertMenuItem(macRomanText, CountMenuItems(), enabled);
    return CountMenuItems();
}

void LPopupButton::InsertMenuItem(const std::string& macRomanText, std::int32_t afterItem, bool enabled)
{
    // Out-of-range positions are pulled to the nearest end. Since item n sits at index n - 1,
    // index afterItem is the slot just behind it: with three items, 1 makes the new item number 2,
    // and 9 becomes 3 and makes it number 4.
    afterItem = std::clamp(afterItem, 0, CountMenuItems());
    mItems.insert(mItems.begin() + afterItem, SMenuItem{macRomanText, enabled});
    ItemsChanged();
}

// The value is a number and isn't tied to an item: with item 2 of 3 current, deleting item 1
// leaves the value at 2, which now means the former item 3.
void LPopupButton::DeleteMenuItem(std::int32_t item)
{
    if (item >= 1 && item <= CountMenuItems()) {
        mItems.erase(mItems.begin() + (item - 1));
        ItemsChanged();
    }
}

void LPopupButton::DeleteAllMenuItems()
{
    mItems.clear();
    ItemsChanged();
}

void LPopupButton::EnableMenuItem(std::int32_t item, bool enabled)
{
    if (item >= 1 && item <= CountMenuItems()) {
        mItems[std::size_t(item - 1)].enabled = enabled;
        ItemsChanged();
    }
}

bool LPopupButton::IsMenuItemEnabled(std::int32_t item) const
{
    return item >= 1 && item <= CountMenuItems() && mItems[std::size_t(item - 1)].enabled;
}

// Replaces the whole list, with every new item enabled; earlier disabled states are lost.
void LPopupButton::SetMenuItems(const std::vector<std::string>& macRomanTexts)
{
    mItems = ItemsOf(macRomanTexts);
    ItemsChanged();
}

void LPopupButton::ItemsChanged()
{
    // The range follows the items quietly; a current item that is gone moves into the range
    // and is announced as any other change.
    std::int32_t count = CountMenuItems();
    if (count == 0) {
        SetMinValue(0);
        SetMaxValue(0);
    } else {
        // The maximum goes first: growing from the empty range 0 to 0, a minimum of 1 would for a
        // moment lie above the maximum.
        SetMaxValue(count);
        SetMinValue(1);
    }
    GetControlImp().ItemsChanged();
    Refresh();
}
