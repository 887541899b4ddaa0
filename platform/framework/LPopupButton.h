#pragma once

#include "platform/framework/LControlPane.h"

#include <string>
#include <vector>

// An item of a pop-up menu; the text "-" is a separator line.
struct SMenuItem
{
    std::string text; // Mac Roman
    bool enabled = true;
    friend bool operator==(const SMenuItem&, const SMenuItem&) = default;
};

struct SPopupButtonInfo
{
    MessageT valueMessage = msg_Nothing;
    std::string title{}; // Mac Roman, shown left of the menu
    std::vector<std::string> items{};
    std::int32_t initialItem = 1;
    std::int16_t textTraitsID = 0;
    // The part of the frame, from its left, that the title takes; the menu has the rest.
    std::int32_t titleWidth = 0;
    FourCharCode impID = imp_PopupButton;
};

// A pop-up menu button ('popb'): its value is the current item, counted from 1 (0 with no
// items); its maximum is the item count. Choosing an item sets the value, which
// broadcasts the value message. A title (the descriptor) shows left of the menu, in the
// title width.
class LPopupButton : public LControlPane
{
public:
    LPopupButton(const SPaneInfo& paneInfo, const SPopupButtonInfo& info);

    std::int32_t CountMenuItems() const { return std::int32_t(mItems.size()); }
    const std::vector<SMenuItem>& GetMenuItems() const { return mItems; }
    // Empty outside 1 ... CountMenuItems().
    std::string GetMenuItemText(std::int32_t item) const;
    void SetMenuItemText(std::int32_t item, const std::string& macRomanText);
    // Appends; answers the new item's number.
    std::int32_t AppendMenuItem(const std::string& macRomanText, bool enabled = true);
    // Inserts after the item (0: first).
    void InsertMenuItem(const std::string& macRomanText, std::int32_t afterItem, bool enabled = true);
    void DeleteMenuItem(std::int32_t item);
    void DeleteAllMenuItems();
    void EnableMenuItem(std::int32_t item, bool enabled);
    bool IsMenuItemEnabled(std::int32_t item) const;
    void SetMenuItems(const std::vector<std::string>& macRomanTexts);

    std::int32_t GetCurrentMenuItem() const { return GetValue(); }
    void SetCurrentMenuItem(std::int32_t item) { SetValue(item); }
    std::string GetCurrentMenuItemText() const { return GetMenuItemText(GetValue()); }

    std::int32_t GetTitleWidth() const { return mTitleWidth; }

private:
    void ItemsChanged();

    std::vector<SMenuItem> mItems;
    std::int32_t mTitleWidth;
};
