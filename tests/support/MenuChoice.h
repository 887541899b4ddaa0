#pragma once

#include "platform/framework/LMenuBar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <vector>

// A program's menus used as a click uses them: the Qt menu of a menu opened (its items asked
// for their status and filled in), and the Qt item that sends a command.
namespace MenuChoice
{
inline std::vector<LMenu*> AllMenus(const LMenuBar& menus)
{
    std::vector<LMenu*> all = menus.GetBarMenus();
    for (LMenu* submenu : menus.GetSubMenus()) {
        all.push_back(submenu);
    }
    return all;
}

// The Qt menu that shows the menu with the id, opened as a click on its title (or on the
// item of the menu that holds it) opens it; null when it is not shown.
inline QMenu* OpenedMenu(QMenuBar& bar, const LMenuBar& menus, ResIDT menuID)
{
    if (menus.IsInBar(menuID)) {
        for (QAction* title : bar.actions()) {
            QMenu* menu = title->menu();
            if (menu != nullptr && menu->property("qvMenuID").toInt() == menuID) {
                emit menu->aboutToShow();
                return menu;
            }
        }
        return nullptr;
    }
    for (const LMenu* parent : AllMenus(menus)) {
        for (std::int16_t index = 1; index <= parent->CountItems(); ++index) {
            if (parent->GetItem(index)->submenuID != menuID) {
                continue;
            }
            QMenu* shown = OpenedMenu(bar, menus, parent->GetMenuID());
            QAction* item = shown != nullptr ? shown->actions().value(index - 1) : nullptr;
            if (item != nullptr && item->menu() != nullptr) {
                emit item->menu()->aboutToShow();
                return item->menu();
            }
        }
    }
    return nullptr;
}

// The Qt item of the first menu item that sends the command (the menus of the bar from left
// to right, then the submenus), its menu opened; null when no item sends it.
inline QAction* ShownItem(QMenuBar& bar, CommandT command)
{
    const LMenuBar* menus = LMenuBar::GetCurrentMenuBar();
    if (menus == nullptr) {
        return nullptr;
    }
    for (const LMenu* menu : AllMenus(*menus)) {
        for (std::int16_t index = 1; index <= menu->CountItems(); ++index) {
            if (menu->CommandFromIndex(index) != command || menu->GetItem(index)->separator) {
                continue;
            }
            QMenu* shown = OpenedMenu(bar, *menus, menu->GetMenuID());
            return shown != nullptr ? shown->actions().value(index - 1) : nullptr;
        }
    }
    return nullptr;
}
} // namespace MenuChoice
