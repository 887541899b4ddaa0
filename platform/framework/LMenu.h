#pragma once

#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/ResourceFile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class LCommander;
class LMenuBar;

// Ids of menus (and of the other resources of the layout file).
using ResIDT = std::int16_t;

// An item with this command sends its synthetic command (see LMenu::SyntheticCommand).
inline constexpr CommandT cmd_UseMenuItem = -1;

// One item of a menu. The key equivalent is a character (keyChar, Mac Roman, letters in
// upper case) or a named key (keyCode: vkey_F1, vkey_LeftArrow, ...), pressed with exactly
// keyModifiers (cmdKey, shiftKey, optionKey, controlKey); no key: both 0.
struct SMenuCommandItem
{
    std::string text; // Mac Roman
    CommandT command = cmd_Nothing;
    std::uint8_t keyChar = 0;
    std::uint8_t keyCode = 0;
    std::uint16_t keyModifiers = cmdKey;
    std::uint16_t mark = kMenuNoMark; // kMenuCheckMark, ...
    std::uint8_t style = 0;           // kStyleBold, kStyleItalic, kStyleUnderline
    bool enabled = true;
    bool separator = false;
    ResIDT submenuID = 0; // a menu installed in the same menu bar as a submenu; 0: none
    std::string iconName; // an icon of the bundle's Icons folder, without extension; empty: none

    bool HasKey() const { return keyChar != 0 || keyCode != 0; }
};

// A menu: its id, its title and its items, numbered from 1 as on the old platform. Items
// carry command numbers; what they show (enabled, mark, text) follows the commander chain's
// answers each time the menu bar updates them (UpdateItemStatus), just before the menu opens
// or its key equivalent runs. A menu is plain data: the window system shows it through the
// menu bar (the Qt menu bar or a contextual menu).
class LMenu
{
public:
    LMenu(ResIDT menuID, std::string macRomanTitle);
    ~LMenu();
    LMenu(const LMenu&) = delete;
    LMenu& operator=(const LMenu&) = delete;

    // The menu as the layout file describes it, with the texts of its language.
    static std::unique_ptr<LMenu> FromResource(const SMenuResource& resource);
    // The menu with the id from the program's layout file (UReanimator::GetResources); null
    // when there is no file or no such menu in it.
    static std::unique_ptr<LMenu> MakeMenu(ResIDT menuID);

    ResIDT GetMenuID() const { return mMenuID; }
    const std::string& GetTitle() const { return mTitle; }
    void SetTitle(const std::string& macRomanTitle);
    // The menu bar the menu is installed in, or null.
    LMenuBar* GetMenuBar() const { return mMenuBar; }

    std::int16_t CountItems() const { return std::int16_t(mItems.size()); }
    // Null outside 1 ... CountItems().
    const SMenuCommandItem* GetItem(std::int16_t index) const;
    const std::vector<SMenuCommandItem>& GetItems() const { return mItems; }

    // Appends the item; answers its index. An item "-" without a command is a separator.
    std::int16_t AppendItem(SMenuCommandItem item);
    // Puts the item after the one at afterIndex (0: first; beyond the end: last); answers
    // its index.
    std::int16_t InsertItem(SMenuCommandItem item, std::int16_t afterIndex);
    void RemoveItem(std::int16_t index);
    // Appends an item with the command and text.
    std::int16_t AppendCommand(const std::string& macRomanText, CommandT command);
    std::int16_t InsertCommand(const std::string& macRomanText, CommandT command, std::int16_t afterIndex);
    // Removes every item of the command; answers how many there were.
    std::int16_t RemoveCommand(CommandT command);
    void RemoveAllItems();

    // Changes of one item; nothing outside 1 ... CountItems().
    void SetItemText(std::int16_t index, const std::string& macRomanText);
    void SetItemEnabled(std::int16_t index, bool enabled);
    void SetItemMark(std::int16_t index, std::uint16_t mark);
    void SetItemCommand(std::int16_t index, CommandT command);
    void SetItemIcon(std::int16_t index, const std::string& iconName);

    // The first item of the command (0: none), and the command an item sends (its
    // synthetic command for cmd_UseMenuItem; cmd_Nothing outside the items).
    std::int16_t IndexFromCommand(CommandT command) const;
    CommandT CommandFromIndex(std::int16_t index) const;

    // The command of a choice of an item that has none of its own: negative, holding
    // the menu id and the item.
    static CommandT SyntheticCommand(ResIDT menuID, std::int16_t index);
    static bool IsSyntheticCommand(CommandT command, ResIDT& outMenuID, std::int16_t& outIndex);

    // Asks the commander (and its chain) for the item's command status and shows the
    // answer: enabled or not, the mark when the command uses one, the text when the
    // commander names one. Separators, items that open a submenu and items without a
    // command keep what they have. Answers whether the item is enabled.
    bool UpdateItemStatus(std::int16_t index, LCommander& commander);
    void UpdateCommandStatus(LCommander& commander);

    // The first item whose key equivalent the key event is, 0 when none. Shift counts for
    // letters and named keys; other characters already show it (Shift-= types "+").
    std::int16_t FindKeyItem(const EventRecord& keyEvent) const;
    static bool IsKeyEquivalent(const SMenuCommandItem& item, const EventRecord& keyEvent);

private:
    friend class LMenuBar;
    SMenuCommandItem* ItemAt(std::int16_t index);

    ResIDT mMenuID;
    std::string mTitle;
    std::vector<SMenuCommandItem> mItems;
    LMenuBar* mMenuBar = nullptr;
};
