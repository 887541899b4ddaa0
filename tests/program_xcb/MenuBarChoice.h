#pragma once

#include "program_driver/MenuResources.h"
#include "program_driver/ProgramDriver.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

// Chooses the command from the worksheet window's menu bar as a person does: a click on its
// menu's title, then on its row. False (with the reason in the driver's report) when the
// menu did not open as the resources lay it out.
inline bool ChooseFromMenuBar(CProgramDriver& driver, const MenuResources::SResources& resources, CommandT command,
                              std::string& why)
{
    using namespace MenuResources;
    const std::optional<SItemPlace> place = PlaceOf(resources, command);
    const std::optional<SXWindow> worksheet = driver.Worksheet();
    if (!place || place->submenu != 0 || !worksheet) {
        why = "no menu item or no worksheet window";
        return false;
    }
    const QRect title =
        TitleRects(resources.titles, worksheet->frame.width())[place->barIndex].translated(worksheet->frame.topLeft());
    driver.Click(title.center());
    const std::vector<SMenuEntry>& entries = resources.menus.at(resources.bar[place->barIndex]);
    const SMenuGeometry geometry = GeometryOf(entries);
    std::optional<SXWindow> menu;
    driver.WaitUntil(
        [&] {
            for (const SXWindow& popup : driver.Windows()) {
                if (popup.overrideRedirect && std::abs(popup.frame.left() - title.left()) <= 2 &&
                    popup.frame.top() >= title.bottom() - 2 && popup.frame.height() == geometry.height) {
                    menu = popup;
                    return true;
                }
            }
            return false;
        },
        kTestPatience, std::chrono::milliseconds(20));
    if (!menu) {
        why = "the menu did not open below its title as its copy is laid out";
        return false;
    }
    const QRect row = geometry.rows[place->row];
    driver.Click(menu->frame.topLeft() + QPoint(std::min(row.left() + 30, menu->frame.width() / 2), row.center().y()));
    return true;
}
