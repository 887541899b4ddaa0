#pragma once

#include "platform/framework/LMenu.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class LCommander;

// Where InstallMenu puts a menu: at the end of the bar, or among the submenus (menus that
// open from an item of another menu and have no title in the bar).
inline constexpr ResIDT InstallMenu_AtEnd = 0;
inline constexpr ResIDT hierMenu = -1;

// The program's menu bar: the menus in the bar from left to right, and the submenus their
// items open. It owns its menus. One is current (the last one made): the window system
// shows it (the Qt menu bar on the window that carries it), and the application hands it
// the key events that could be menu keys.
//
// Commands go to the commander target (the application when there is none). Before a menu
// opens, its items ask the target's chain for their status (UpdateMenuStatus); a choice
// and a key equivalent ask once more right before they run, so a command that became
// disabled meanwhile never runs.
class LMenuBar
{
public:
    LMenuBar();
    ~LMenuBar();
    LMenuBar(const LMenuBar&) = delete;
    LMenuBar& operator=(const LMenuBar&) = delete;

    static LMenuBar* GetCurrentMenuBar();
    // Makes this bar the current one again (after another bar made meanwhile goes).
    void MakeCurrent();

    // A menu bar of the program's layout file (UReanimator::GetResources), its menus
    // installed; null when the file has no menu bar with the id.
    static std::unique_ptr<LMenuBar> MakeMenuBar(ResIDT menuBarID);
    // Installs the menus of a menu bar of the file at the end of this bar, then, among the
    // submenus, every menu of the file their items open (and theirs).
    void InstallMenus(const SResourceFile& file, const SMenuBarResource& menuBar);

    // Puts the menu in the bar before the menu with the id beforeID (InstallMenu_AtEnd, or
    // an id not in the bar: last), or among the submenus (hierMenu). Answers the menu; null
    // (and the menu is dropped) when a menu with its id is installed already.
    LMenu* InstallMenu(std::unique_ptr<LMenu> menu, ResIDT beforeID = InstallMenu_AtEnd);
    // Takes the menu out and hands it back; null when it is not installed.
    std::unique_ptr<LMenu> RemoveMenu(ResIDT menuID);
    // The installed menu with the id (in the bar or a submenu), or null.
    LMenu* FetchMenu(ResIDT menuID) const;
    bool IsInBar(ResIDT menuID) const;
    // The menus of the bar, left to right, and the submenus.
    std::vector<LMenu*> GetBarMenus() const;
    std::vector<LMenu*> GetSubMenus() const;

    // Which modifier keys make a key event a possible key equivalent (cmdKey by default;
    // the programs add the Option and Control keys).
    void SetModifierKeys(std::uint16_t modifierKeys) { mModifierKeys = modifierKeys; }
    std::uint16_t GetModifierKeys() const { return mModifierKeys; }
    bool CouldBeKeyCommand(const EventRecord& keyEvent) const;

    // The command a choice of the item sends (cmd_Nothing when there is no such item).
    CommandT FindCommand(ResIDT menuID, std::int16_t index) const;
    // The command whose key equivalent the key event is: the first enabled item with that
    // key, in the menus of the bar from left to right, then the submenus. The items' status
    // is asked anew. cmd_Nothing when no enabled item has the key.
    CommandT FindCommand(const EventRecord& keyEvent, LMenu** outMenu = nullptr, std::int16_t* outIndex = nullptr);

    // Asks the target's chain for the status of every item of the menu (of every menu).
    void UpdateMenuStatus(LMenu& menu);
    void UpdateAllMenus();

    // A choice of an item (the window system's menu): the item's status is asked again,
    // and its command goes to the target when it is enabled. Answers whether it ran.
    bool ChooseItem(ResIDT menuID, std::int16_t index);
    // A key event: runs the enabled item whose key equivalent it is. False when the key
    // is none (the key then goes on to the target as a key press).
    bool HandleMenuKey(const EventRecord& keyEvent);

    // The commander that commands and status queries go to: the target, else the
    // application; null when neither exists.
    static LCommander* GetCommandTarget();

    // Told when menus are installed, removed or renamed (the window system then rebuilds
    // the bar it shows). Empty: nobody.
    void SetChangeHandler(std::function<void()> handler) { mChangeHandler = std::move(handler); }

private:
    friend class LMenu;
    void MenusChanged();
    std::vector<std::unique_ptr<LMenu>>* ListOf(ResIDT menuID);

    std::vector<std::unique_ptr<LMenu>> mBarMenus;
    std::vector<std::unique_ptr<LMenu>> mSubMenus;
    std::uint16_t mModifierKeys = cmdKey;
    std::function<void()> mChangeHandler;
};
