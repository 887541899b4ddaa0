#pragma once

#include "program_driver/ProgramDriver.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>

// The main window's menus used by hand: a click on the bar's first title, the keys after it.
namespace MenuKeys
{
// Opens the menu of the bar at the index: a click on the first title, Right along the bar.
inline void OpenMenu(CProgramDriver& driver, std::size_t index)
{
    const std::optional<SXWindow> main = driver.Worksheet();
    ASSERT_TRUE(main.has_value()) << driver.Report("the main window is gone");
    driver.Click(main->frame.topLeft() + QPoint(16, 10));
    driver.WaitForWindowsToSettle();
    for (std::size_t right = 0; right < index; ++right) {
        driver.Key("Right");
    }
}

// Opens the menu and chooses its item (counted from 1, separators not counted) with the keys.
inline void ChooseFromMenu(CProgramDriver& driver, std::size_t menu, int item)
{
    OpenMenu(driver, menu);
    // A menu reached with Right opens with its first item chosen already.
    for (int down = menu > 0 ? 1 : 0; down < item; ++down) {
        driver.Key("Down");
    }
    driver.Key("Return");
}
} // namespace MenuKeys
