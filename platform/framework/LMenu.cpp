/*
 * Keeps a list of items under one-based indexes and translates between an index, the command the
 * item sends and the key that triggers it. Items that hold cmd_UseMenuItem get a command computed
 * from menu id and index, so lookups go through CommandFromIndex and not the stored number. Status
 * updates send that command up the commander chain and write the answers back into the item. The
 * chain may edit the menu while it answers, so an item pointer must be fetched again after such a
 * call.
 */
#include "platform/framework/LMenu.h"

#include "platform/framework/LCommander.h"
#include "platform/framework/LMenuBar.h"
#include "platform/framework/UReanimator.h"

#include <algorithm>

namespace
{
// The modifiers that count in a key comparison; other bits of an event's modifiers, such as Caps
// Lock, are masked out.
constexpr std::uint16_t kKeyModifiers = cmdKey | shiftKey | optionKey | controlKey;

// Changes ASCII letters only; accented Mac Roman characters lie above that range and come back as
// they are.
std::uint8_t UpperCase(std::uint8_t character)
{
    return character >= 'a' && character <= 'z' ? std::uint8_t(character - 'a' + 'A') : character;
}

// Knows upper case only, so the character must have gone through UpperCase first.
bool IsLetter(std::uint8_t character)
{
    return character >= 'A' && character <= 'Z';
}
} // namespace

LMenu::LMenu(ResIDT menuID, std::string macRomanTitle) : mMenuID(menuID), mTitle(std::move(macRomanTitle))
{
}

LMenu::~LMenu() = default;

// Items go in through AppendItem, so the separator rules of InsertItem hold for menus from a file
// as well.
std::unique_ptr<LMenu> LMenu::FromResource(const SMenuResource& resource)
{
    auto menu = std::make_unique<LMenu>(resource.menuID, resource.title.text);
    for (const SMenuItemResource& source : resource.items) {
        SMenuCommandItem item;
        item.separator = source.separator;
        item.text = source.text.text;
        item.command = source.command;
        item.keyChar = source.keyChar;
        item.keyCode = source.keyCode;
        item.keyModifiers = source.modifiers;
        item.mark = source.mark;
        item.style = source.style;
        item.enabled = source.enabled;
        item.submenuID = source.submenuID;
        menu->AppendItem(std::move(item));
    }
    return menu;
}

std::unique_ptr<LMenu> LMenu::MakeMenu(ResIDT menuID)
{
    // Holding the shared pointer keeps the file, and with it the resource found inside, alive
    // until FromResource has copied the texts.
    std::shared_ptr<const SResourceFile> file = UReanimator::GetResources();
    const SMenuResource* resource = file ? file->FindMenu(menuID) : nullptr;
    return resource != nullptr ? FromResource(*resource) : nullptr;
}

void LMenu::SetTitle(const std::string& macRomanTitle)
{
    mTitle = macRomanTitle;
    if (mMenuBar != nullptr) {
        mMenuBar->MenusChanged();
    }
}

const SMenuCommandItem* LMenu::GetItem(std::int16_t index) const
{
    return index >= 1 && index <= CountItems() ? &mItems[std::size_t(index - 1)] : nullptr;
}

SMenuCommandItem* LMenu::ItemAt(std::int16_t index)
{
    return index >= 1 && index <= CountItems() ? &mItems[std::size_t(index - 1)] : nullptr;
}

std::int16_t LMenu::AppendItem(SMenuCommandItem item)
{
    return InsertItem(std::move(item), CountItems());
}

std::int16_t LMenu::InsertItem(SMenuCommandItem item, std::int16_t afterIndex)
{
    // The old platform's way of writing a separator.
    if (item.text == "-" && item.command == cmd_Nothing) {
        item.separator = true;
    }
    if (item.separator) {
        item.enabled = false;
    }
    // Clamping makes any afterIndex usable. With three items, 1 inserts at offset 1 and answers 2,
    // while 9 becomes 3 and answers 4. Items behind the new one move up by one index.
    std::int16_t at = std::clamp<std::int16_t>(afterIndex, 0, CountItems());
    mItems.insert(mItems.begin() + at, std::move(item));
    return std::int16_t(at + 1);
}

void LMenu::RemoveItem(std::int16_t index)
{
    if (GetItem(index) != nullptr) {
        mItems.erase(mItems.begin() + (index - 1));
    }
}

namespace
{
SMenuCommandItem CommandItem(const std::string& macRomanText, CommandT command)
{
    SMenuCommandItem item;
    item.text = macRomanText;
    item.command = command;
    // Replaces the structure's default of cmdKey, as these items have no key equivalent.
    item.keyModifiers = 0;
    return item;
}
} // namespace

std::int16_t LMenu::AppendCommand(const std::string& macRomanText, CommandT command)
{
    return AppendItem(CommandItem(macRomanText, command));
}

std::int16_t LMenu::InsertCommand(const std::string& macRomanText, CommandT command, std::int16_t afterIndex)
{
    return InsertItem(CommandItem(macRomanText, command), afterIndex);
}

std::int16_t LMenu::RemoveCommand(CommandT command)
{
    // Compares the stored number, not the one CommandFromIndex works out: cmd_UseMenuItem removes
    // every item that holds it, and cmd_Nothing also removes separators that have no command.
    auto removed = std::erase_if(mItems, [&](const SMenuCommandItem& item) { return item.command == command; });
    return std::int16_t(removed);
}

void LMenu::RemoveAllItems()
{
    mItems.clear();
}

void LMenu::SetItemText(std::int16_t index, const std::string& macRomanText)
{
    if (SMenuCommandItem* item = ItemAt(index)) {
        item->text = macRomanText;
    }
}

void LMenu::SetItemEnabled(std::int16_t index, bool enabled)
{
    if (SMenuCommandItem* item = ItemAt(index)) {
        item->enabled = enabled;
    }
}

void LMenu::SetItemMark(std::int16_t index, std::uint16_t mark)
{
    if (SMenuCommandItem* item = ItemAt(index)) {
        item->mark = mark;
    }
}

void LMenu::SetItemCommand(std::int16_t index, CommandT command)
{
    if (SMenuCommandItem* item = ItemAt(index)) {
        item->command = command;
    }
}

void LMenu::SetItemIcon(std::int16_t index, const std::string& iconName)
{
    if (SMenuCommandItem* item = ItemAt(index)) {
        item->iconName = iconName;
    }
}

std::int16_t LMenu::IndexFromCommand(CommandT command) const
{
    for (std::int16_t index = 1; index <= CountItems(); ++index) {
        const SMenuCommandItem& item = mItems[std::size_t(index - 1)];
        // Compares the command the item would send, so a synthetic command finds its item again as
        // long as the item's index has not changed.
        if (!item.separator && CommandFromIndex(index) == command) {
            return index;
        }
    }
    return 0;
}

CommandT LMenu::CommandFromIndex(std::int16_t index) const
{
    const SMenuCommandItem* item = GetItem(index);
    if (item == nullptr || item->separator) {
        return cmd_Nothing;
    }
    return item->command == cmd_UseMenuItem ? SyntheticCommand(mMenuID, index) : item->command;
}

// Menu id in the upper 16 bits, index in the lower, then negated: menu 128, item 3 gives 128 *
// 65536 + 3 = 8388611, so -8388611. The index is part of the number, so inserting or removing
// items above changes the command.
CommandT LMenu::SyntheticCommand(ResIDT menuID, std::int16_t index)
{
    return -((CommandT(menuID) << 16) | CommandT(std::uint16_t(index)));
}

// Reverses SyntheticCommand: -8388611 becomes 8388611, whose upper half is 128 and lower half 3.
// The smallest menu id accepted is 1, since its choices start at -65536. On false the two outputs
// are left untouched.
bool LMenu::IsSyntheticCommand(CommandT command, ResIDT& outMenuID, std::int16_t& outIndex)
{
    // cmd_UseMenuItem itself (and menu id 0) is no choice of an item.
    if (command >= -0xFFFF) {
        return false;
    }
    CommandT choice = -command;
    outMenuID = ResIDT(choice >> 16);
    outIndex = std::int16_t(choice & 0xFFFF);
    return true;
}

bool LMenu::UpdateItemStatus(std::int16_t index, LCommander& commander)
{
    SMenuCommandItem* item = ItemAt(index);
    if (item == nullptr) {
        return false;
    }
    CommandT command = CommandFromIndex(index);
    if (item->separator || item->submenuID != 0 || command == cmd_Nothing) {
        return item->enabled;
    }
    // The item is what the chain says; a commander that says nothing leaves it disabled.
    bool enabled = false;
    bool usesMark = false;
    // The answers are collected in locals, because the item pointer may no longer be valid once
    // the chain has run. The mark starts with the present one, so the chain sees what the item
    // shows now.
    std::uint16_t mark = item->mark;
    std::string name;
    commander.ProcessCommandStatus(command, enabled, usesMark, mark, name);
    // The commander may have removed the item or the whole menu's items meanwhile.
    item = ItemAt(index);
    // The index may now belong to another item. Comparing the command catches that, and false
    // keeps callers from running a command whose status was not the one asked for.
    if (item == nullptr || CommandFromIndex(index) != command) {
        return false;
    }
    item->enabled = enabled;
    if (usesMark) {
        item->mark = mark;
    }
    if (!name.empty()) {
        item->text = name;
    }
    return enabled;
}

void LMenu::UpdateCommandStatus(LCommander& commander)
{
    // CountItems is read anew on each pass, so the loop stays in range when a commander removes
    // items during the update.
    for (std::int16_t index = 1; index <= CountItems(); ++index) {
        UpdateItemStatus(index, commander);
    }
}

bool LMenu::IsKeyEquivalent(const SMenuCommandItem& item, const EventRecord& keyEvent)
{
    if (item.separator || !item.HasKey() || (keyEvent.what != keyDown && keyEvent.what != autoKey)) {
        return false;
    }
    std::uint16_t pressed = keyEvent.modifiers & kKeyModifiers;
    std::uint16_t wanted = item.keyModifiers & kKeyModifiers;
    // A named key takes precedence over keyChar and needs exactly the wanted modifiers, Shift
    // included.
    if (item.keyCode != 0) {
        return KeyCodeOf(keyEvent) == item.keyCode && pressed == wanted;
    }
    std::uint8_t character = UpperCase(CharCodeOf(keyEvent));
    if (character != UpperCase(item.keyChar)) {
        return false;
    }
    // For other characters Shift is dropped unless the item asks for it: an item "+" with cmdKey
    // matches Command-Shift-= typing "+". For letters Shift stays, so Command-Shift-S does not
    // trigger an item "S" that wants cmdKey alone.
    if (!IsLetter(character) && (wanted & shiftKey) == 0) {
        pressed &= std::uint16_t(~shiftKey);
    }
    return pressed == wanted;
}

// Looks at keys only, so a disabled item is found too; LMenuBar::FindCommand walks the items
// itself to pass over those.
std::int16_t LMenu::FindKeyItem(const EventRecord& keyEvent) const
{
    for (std::int16_t index = 1; index <= CountItems(); ++index) {
        if (IsKeyEquivalent(mItems[std::size_t(index - 1)], keyEvent)) {
            return index;
        }
    }
    return 0;
}
