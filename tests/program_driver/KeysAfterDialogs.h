#pragma once

// A person's keys just after a dialog closes, in the running program: each dialog of a round is
// opened and closed as a person does, and once the main window has the keyboard back, after a
// pause, the keys of the next one are typed. They must open it every time: a key of that
// moment was dropped now and then while the dialog's loop wound down.
#include "program_driver/ProgramDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

// One dialog of the round.
struct SDialogTurn
{
    // How it closes, for messages ("the Part List closed with a click on OK").
    std::string what;
    // The keys that open it; when empty, open does.
    std::string keys;
    std::function<void()> open;
    // A part of its window's title.
    std::string title;
    std::function<void(const SXWindow& dialog)> close;
};

// Closes a dialog with keys as a person does who waits for it to be in front.
inline std::function<void(const SXWindow& dialog)> KeyWhenInFront(CProgramDriver& driver, const char* keys)
{
    return [&driver, keys](const SXWindow& dialog) {
        driver.WaitForFocus(dialog);
        driver.Key(keys);
    };
}

// The dialogs in turn, rounds times for each pause. False after the first failure (a failure
// says which keys, how long after which dialog, did nothing).
inline bool KeysAfterEachDialog(CProgramDriver& driver, const SXWindow& main, const std::vector<SDialogTurn>& turns,
                                int rounds, const std::vector<std::chrono::milliseconds>& pauses)
{
    const auto shown = [&] {
        std::set<unsigned long> ids;
        for (const SXWindow& window : driver.Windows()) {
            ids.insert(window.id);
        }
        return ids;
    };
    const SDialogTurn* closed = nullptr;
    for (const std::chrono::milliseconds pause : pauses) {
        for (int round = 0; round < rounds; ++round) {
            for (const SDialogTurn& turn : turns) {
                const std::string after = closed == nullptr
                                              ? std::string("at the start")
                                              : std::to_string(pause.count()) + " ms after " + closed->what;
                driver.Step("round " + std::to_string(round + 1) + " of " + std::to_string(pause.count()) +
                            " ms: " + turn.title);
                const std::set<unsigned long> before = shown();
                if (turn.keys.empty()) {
                    turn.open();
                } else {
                    driver.KeysAtOnce({turn.keys});
                }
                std::optional<SXWindow> dialog;
                driver.WaitUntil(
                    [&] {
                        for (const SXWindow& window : driver.Windows()) {
                            if (!window.overrideRedirect && before.count(window.id) == 0 &&
                                window.title.find(turn.title) != std::string::npos) {
                                dialog = window;
                                return true;
                            }
                        }
                        return false;
                    },
                    kTestPatience, std::chrono::milliseconds(20));
                if (!dialog) {
                    ADD_FAILURE() << driver.Report((turn.keys.empty() ? std::string("opening") : turn.keys) + ", " +
                                                   after + ", showed no \"" + turn.title + "\"");
                    return false;
                }
                // Where a click closes it, its buttons are in place.
                driver.WaitForWindowsToSettle(std::chrono::milliseconds(100));
                turn.close(*dialog);
                if (!driver.WaitUntil([&] { return shown().count(dialog->id) == 0; }, kTestPatience,
                                      std::chrono::milliseconds(20))) {
                    ADD_FAILURE() << driver.Report(turn.what + ": still open");
                    return false;
                }
                // As soon as the keyboard is back, which can be before the dialog's loop has
                // ended.
                const bool back = driver.WaitUntil(
                    [&] {
                        const std::optional<SXWindow> focused = driver.FocusedWindow();
                        return focused && focused->id == main.id;
                    },
                    kTestPatience, std::chrono::milliseconds(1));
                if (!back) {
                    ADD_FAILURE() << driver.Report("the main window did not take the keyboard back after " + turn.what);
                    return false;
                }
                driver.Pause(pause);
                closed = &turn;
            }
        }
    }
    return true;
}
