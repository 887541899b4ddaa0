/*
 * Owns the menus in two lists, those in the bar and the submenus, and turns item choices and key
 * events into commands for the commander target. A menu id is unique across both lists, which
 * InstallMenu enforces and the lookups by id rely on. Both ways to a command ask the chain for the
 * item's status first and dispatch only when it answers enabled. Status queries and commands may
 * change the menus, so the key search holds menu ids and fetches the menu again after each query.
 * Installing, removing or renaming a menu ends in MenusChanged.
 */
#include "platform/framework/LMenuBar.h"

#include "platform/framework/LApplication.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/UReanimator.h"

#include <algorithm>

namespace
{
// Main thread only, as all of the chain of command.
LMenuBar* gCurrentMenuBar = nullptr;

LMenu* Find(const std::vector<std::unique_ptr<LMenu>>& menus, ResIDT menuID)
{
    for (const std::unique_ptr<LMenu>& menu : menus) {
        if (menu->GetMenuID() == menuID) {
            return menu.get();
        }
    }
    return nullptr;
}

// The pointers are a snapshot and do not own the menus; later installs or removals do not show in
// it.
std::vector<LMenu*> Pointers(const std::vector<std::unique_ptr<LMenu>>& menus)
{
    std::vector<LMenu*> result;
    result.reserve(menus.size());
    for (const std::unique_ptr<LMenu>& menu : menus) {
        result.push_back(menu.get());
    }
    return result;
}

// Runs the command at the target, which may change the menus: nothing of them is touched
// afterwards.
void Dispatch(LCommander& target, CommandT command)
{
    target.ProcessCommand(command, nullptr);
    // Set after the command has run, since the command may have changed what the chain answers for
    // other items.
    LCommander::SetUpdateCommandStatus(true);
}
} // namespace

LMenuBar::LMenuBar()
{
    gCurrentMenuBar = this;
    // The handler captures nothing and looks up the current bar at each key event. It therefore
    // outlives this bar and answers false while no bar is current.
    LApplication::SetMenuKeyHandler([](const EventRecord& keyEvent) {
        LMenuBar* menuBar = GetCurrentMenuBar();
        return menuBar != nullptr && menuBar->HandleMenuKey(keyEvent);
    });
}

LMenuBar::~LMenuBar()
{
    // Only the current bar clears the pointer, so destroying an older one leaves the newer in
    // place. No earlier bar takes over by itself; that needs MakeCurrent.
    if (gCurrentMenuBar == this) {
        gCurrentMenuBar = nullptr;
    }
    for (LMenu* menu : GetBarMenus()) {
        menu->mMenuBar = nullptr;
    }
    for (LMenu* menu : GetSubMenus()) {
        menu->mMenuBar = nullptr;
    }
}

LMenuBar* LMenuBar::GetCurrentMenuBar()
{
    return gCurrentMenuBar;
}

void LMenuBar::MakeCurrent()
{
    gCurrentMenuBar = this;
}

std::unique_ptr<LMenuBar> LMenuBar::MakeMenuBar(ResIDT menuBarID)
{
    std::shared_ptr<const SResourceFile> file = UReanimator::GetResources();
    const SMenuBarResource* resource = file ? file->FindMenuBar(menuBarID) : nullptr;
    // Checked before a bar is made, because the constructor makes the new bar current; with an
    // unknown id the present bar stays current.
    if (resource == nullptr) {
        return nullptr;
    }
    auto menuBar = std::make_unique<LMenuBar>();
    menuBar->InstallMenus(*file, *resource);
    return menuBar;
}

void LMenuBar::InstallMenus(const SResourceFile& file, const SMenuBarResource& menuBar)
{
    for (ResIDT menuID : menuBar.menuIDs) {
        if (const SMenuResource* menu = file.FindMenu(menuID)) {
            InstallMenu(LMenu::FromResource(*menu), InstallMenu_AtEnd);
        }
    }
    // Submenus may open submenus; each is installed once, whatever refers to it.
    std::vector<ResIDT> wanted;
    for (const std::vector<LMenu*>& menus : {GetBarMenus(), GetSubMenus()}) {
        for (const LMenu* menu : menus) {
            for (const SMenuCommandItem& item : menu->GetItems()) {
                wanted.push_back(item.submenuID);
            }
        }
    }
    // Works through the submenu ids until none is left. If menu 200 opens 201 and 201 opens 200,
    // both are installed once, and the second 200 is skipped because FetchMenu finds it, so
    // circular references end.
    while (!wanted.empty()) {
        ResIDT submenuID = wanted.back();
        wanted.pop_back();
        // Items without a submenu put 0 in the list; those ids are dropped here.
        const SMenuResource* resource = submenuID != 0 ? file.FindMenu(submenuID) : nullptr;
        if (resource == nullptr || FetchMenu(submenuID) != nullptr) {
            continue;
        }
        LMenu* submenu = InstallMenu(LMenu::FromResource(*resource), hierMenu);
        for (const SMenuCommandItem& item : submenu->GetItems()) {
            wanted.push_back(item.submenuID);
        }
    }
}

LMenu* LMenuBar::InstallMenu(std::unique_ptr<LMenu> menu, ResIDT beforeID)
{
    if (!menu || FetchMenu(menu->GetMenuID()) != nullptr) {
        return nullptr;
    }
    // Taken before the move below empties the unique pointer.
    LMenu* raw = menu.get();
    raw->mMenuBar = this;
    if (beforeID == hierMenu) {
        mSubMenus.push_back(std::move(menu));
    } else {
        // When nothing matches, find_if answers the end of the list and the insertion appends.
        // InstallMenu_AtEnd gets there by never matching, and so does the id of a submenu, as only
        // the bar is searched.
        auto before = std::find_if(mBarMenus.begin(), mBarMenus.end(), [&](const std::unique_ptr<LMenu>& m) {
            return beforeID != InstallMenu_AtEnd && m->GetMenuID() == beforeID;
        });
        mBarMenus.insert(before, std::move(menu));
    }
    MenusChanged();
    return raw;
}

std::vector<std::unique_ptr<LMenu>>* LMenuBar::ListOf(ResIDT menuID)
{
    if (Find(mBarMenus, menuID) != nullptr) {
        return &mBarMenus;
    }
    if (Find(mSubMenus, menuID) != nullptr) {
        return &mSubMenus;
    }
    return nullptr;
}

std::unique_ptr<LMenu> LMenuBar::RemoveMenu(ResIDT menuID)
{
    std::vector<std::unique_ptr<LMenu>>* list = ListOf(menuID);
    if (list == nullptr) {
        return nullptr;
    }
    auto found = std::find_if(list->begin(), list->end(),
                              [&](const std::unique_ptr<LMenu>& m) { return m->GetMenuID() == menuID; });
    // Moved out before the erase, which would otherwise destroy the menu along with its slot.
    std::unique_ptr<LMenu> menu = std::move(*found);
    list->erase(found);
    // Without its bar, the menu can be renamed by its new owner without calling back into this
    // one.
    menu->mMenuBar = nullptr;
    MenusChanged();
    return menu;
}

LMenu* LMenuBar::FetchMenu(ResIDT menuID) const
{
    LMenu* menu = Find(mBarMenus, menuID);
    return menu != nullptr ? menu : Find(mSubMenus, menuID);
}

bool LMenuBar::IsInBar(ResIDT menuID) const
{
    return Find(mBarMenus, menuID) != nullptr;
}

std::vector<LMenu*> LMenuBar::GetBarMenus() const
{
    return Pointers(mBarMenus);
}

std::vector<LMenu*> LMenuBar::GetSubMenus() const
{
    return Pointers(mSubMenus);
}

bool LMenuBar::CouldBeKeyCommand(const EventRecord& keyEvent) const
{
    // One of the chosen modifiers is enough here; IsKeyEquivalent compares them exactly later.
    // With the default cmdKey, a function key pressed alone is turned away before any item is
    // looked at.
    return (keyEvent.what == keyDown || keyEvent.what == autoKey) && (keyEvent.modifiers & mModifierKeys) != 0;
}

CommandT LMenuBar::FindCommand(ResIDT menuID, std::int16_t index) const
{
    const LMenu* menu = FetchMenu(menuID);
    // Tells what the item would send, whether or not it is enabled.
    return menu != nullptr ? menu->CommandFromIndex(index) : cmd_Nothing;
}

CommandT LMenuBar::FindCommand(const EventRecord& keyEvent, LMenu** outMenu, std::int16_t* outIndex)
{
    LCommander* target = GetCommandTarget();
    if (target == nullptr || !CouldBeKeyCommand(keyEvent)) {
        return cmd_Nothing;
    }
    // By id: asking for an item's status may change the menus.
    std::vector<ResIDT> menuIDs;
    for (const std::vector<LMenu*>& menus : {GetBarMenus(), GetSubMenus()}) {
        for (const LMenu* menu : menus) {
            menuIDs.push_back(menu->GetMenuID());
        }
    }
    for (ResIDT menuID : menuIDs) {
        LMenu* menu = FetchMenu(menuID);
        for (std::int16_t index = 1; menu != nullptr && index <= menu->CountItems(); ++index) {
            // The key is compared first, so the chain is asked only about items that have this
            // key. A disabled item does not end the search: a later item with the same key can
            // still win.
            if (!LMenu::IsKeyEquivalent(*menu->GetItem(index), keyEvent) || !menu->UpdateItemStatus(index, *target)) {
                // The status query may have removed the menu. Fetching it again by id gives null
                // in that case, and the loop condition then moves on to the next id.
                menu = FetchMenu(menuID);
                continue;
            }
            if (outMenu != nullptr) {
                *outMenu = menu;
            }
            if (outIndex != nullptr) {
                *outIndex = index;
            }
            return menu->CommandFromIndex(index);
        }
    }
    return cmd_Nothing;
}

void LMenuBar::UpdateMenuStatus(LMenu& menu)
{
    // Without a target nobody can answer, and the items keep the state they have.
    if (LCommander* target = GetCommandTarget()) {
        menu.UpdateCommandStatus(*target);
    }
}

void LMenuBar::UpdateAllMenus()
{
    for (const std::vector<LMenu*>& menus : {GetBarMenus(), GetSubMenus()}) {
        for (LMenu* menu : menus) {
            if (FetchMenu(menu->GetMenuID()) == menu) {
                UpdateMenuStatus(*menu);
            }
        }
    }
}

bool LMenuBar::ChooseItem(ResIDT menuID, std::int16_t index)
{
    LMenu* menu = FetchMenu(menuID);
    LCommander* target = GetCommandTarget();
    if (menu == nullptr || target == nullptr) {
        return false;
    }
    const SMenuCommandItem* item = menu->GetItem(index);
    // Read before the status query, which answers true only if the index still sends this command
    // or the item was not put to the chain. The item pointer is not used after that query, as it
    // may have become invalid.
    CommandT command = menu->CommandFromIndex(index);
    if (item == nullptr || item->submenuID != 0 || command == cmd_Nothing || !menu->UpdateItemStatus(index, *target)) {
        return false;
    }
    Dispatch(*target, command);
    return true;
}

bool LMenuBar::HandleMenuKey(const EventRecord& keyEvent)
{
    CommandT command = FindCommand(keyEvent);
    // Fetched after the search, so the command goes to the target as it stands once the status
    // queries are done.
    LCommander* target = GetCommandTarget();
    if (command == cmd_Nothing || target == nullptr) {
        return false;
    }
    Dispatch(*target, command);
    return true;
}

LCommander* LMenuBar::GetCommandTarget()
{
    LCommander* target = LCommander::GetTarget();
    return target != nullptr ? target : LApplication::GetApplication();
}

// Runs after the lists or the title have changed, so the handler sees the new state. InstallMenus
// comes through here once for each menu it installs, and the handler then sees a bar that is still
// being filled.
void LMenuBar::MenusChanged()
{
    if (mChangeHandler) {
        // A copy: the handler may replace itself.
        std::function<void()> handler = mChangeHandler;
        handler();
    }
}
