#pragma once

#include "program_driver/MenuResources.h"
#include "program_driver/ProgramDriver.h"
#include "program_driver/SelectionOwner.h"

#include <QRect>

#include <optional>
#include <set>
#include <string>
#include <vector>

// Pasting into a text field of the running program by every way a person pastes (Ctrl+V,
// Shift+Insert, the middle button with the X selection, the field's context menu), each with
// the clipboard and the selection empty, holding text, text with line breaks of every system
// and a NUL, a picture only, or a type no program of ours reads: the rows of the programs'
// paste tests. Text that fits goes in without a beep; the NUL is left out with one (the X
// server's bell).
namespace FieldPasting
{
struct SField
{
    // For messages.
    std::string name;
    // On the screen.
    QRect frame;
    bool multiLine = false;
    // Begins the text each row pastes; unique among the fields of a test.
    std::string marker;
    // Whether the right button opens the field's own menu (over the text typed in place on the
    // canvas it opens the canvas's).
    bool contextMenu = true;
};

// Runs every row on the field, which has the keyboard focus in the window. The texts pasted;
// nothing when the program stopped answering (the test has failed with the driver's report).
std::optional<std::vector<std::string>> PasteEveryWay(CProgramDriver& driver, CSelectionOwner& selections,
                                                      const SXWindow& window, const SField& field);

// A text field of a dialog's layout, and what begins the texts pasted into it.
struct SDialogField
{
    int id = 0;
    std::string name;
    std::string marker;
};

// Runs every row on each of the shown dialog's fields in turn, each first clicked into and its
// caret put at the end with the End key, then clicks the dialog's OK. The texts pasted into
// each field, in the fields' order; nothing when the test failed on the way (a field not in
// the layout, the program not answering, the dialog staying).
std::optional<std::vector<std::vector<std::string>>>
PasteIntoDialog(CProgramDriver& driver, CSelectionOwner& selections, const SXWindow& dialog,
                const MenuResources::SDialogLayout& layout, const std::vector<SDialogField>& fields);

// The ids of the dialogs whose layouts hold a multi-line field.
std::set<int> DialogsWithMultiLineFields(const MenuResources::SResources& resources);

// An empty text when the field's text is what was there before with the pasted texts put into
// it, each once, in the order pasted (anywhere, the later ones possibly into the earlier ones),
// else what is wrong.
std::string CheckPasted(const std::string& before, const std::string& after, const std::vector<std::string>& pasted);
} // namespace FieldPasting
