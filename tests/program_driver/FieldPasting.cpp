/*
 * Drives a running program through pastes into its text fields, crossing ways of pasting with
 * clipboard contents, and works out what each field should hold afterwards. The returned texts are
 * predictions made from what was offered, not read back from the program. PasteIntoDialog finds
 * each field on the screen, runs PasteEveryWay on it and closes the dialog with OK. CheckPasted
 * then compares a field's text from before and after with those predictions, so a paste that
 * should have done nothing shows up there as extra text.
 */
#include "program_driver/FieldPasting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace std::chrono_literals;

namespace
{
enum class EGesture
{
    CtrlV,
    ShiftInsert,
    MiddleButton,
    ContextMenu,
};

// The name goes into messages only. The tag goes into the pasted text, so two gestures on one
// field never paste the same text and CheckPasted can tell them apart.
struct SGesture
{
    EGesture gesture;
    const char* name;
    // Part of the text pasted by it.
    const char* tag;
};

constexpr SGesture kGestures[] = {
    {EGesture::CtrlV, "Ctrl+V", "ctrl-v"},
    {EGesture::ShiftInsert, "Shift+Insert", "shift-insert"},
    {EGesture::MiddleButton, "the middle button", "middle"},
    {EGesture::ContextMenu, "the context menu's Paste", "menu"},
};

// Only Text and LinesAndNul add to the texts PasteEveryWay returns; after the others the field
// must be unchanged.
enum class EHolds
{
    Nothing,
    Text,
    // Text with a line break of each system and a NUL, which no key types into a field.
    LinesAndNul,
    Picture,
    UnknownType,
};

struct SHolds
{
    EHolds holds;
    const char* name;
};

constexpr SHolds kClipboards[] = {
    {EHolds::Nothing, "nothing"},
    {EHolds::Text, "text"},
    {EHolds::LinesAndNul, "text with CR, LF, CR LF and a NUL"},
    {EHolds::Picture, "a picture only"},
    {EHolds::UnknownType, "a type no program of ours reads"},
};

// The program's menus and other pop-ups (not its help tags), topmost last.
std::vector<SXWindow> Popups(CProgramDriver& driver)
{
    std::vector<SXWindow> popups;
    for (const SXWindow& window : driver.Windows()) {
        if (window.overrideRedirect && !window.helpTag && window.frame.width() > 8 && window.frame.height() > 8) {
            popups.push_back(window);
        }
    }
    return popups;
}

// The field's context menu: opened with the right button, Paste chosen by its mnemonic, closed
// with Escape when Paste was not offered. Whether it was.
std::optional<bool> PasteFromContextMenu(CProgramDriver& driver, const SXWindow& window, const QRect& field)
{
    // Any pop-up of the program counts as the menu, so none may be open before this click.
    driver.RightClick(field.center());
    if (!driver.WaitUntil([&] { return !Popups(driver).empty(); }, kTestPatience, 20ms)) {
        ADD_FAILURE() << driver.Report("no context menu over the field");
        // Differs from false, which means a menu came up without an enabled Paste. The caller then
        // skips its check of the offer but goes on with the row.
        return std::nullopt;
    }
    // "&Paste": the key chooses the item only while it is enabled.
    driver.Key("p");
    // The key must have been handled before the pop-ups are looked at, or a menu about to close
    // would pass for one that refused it.
    driver.WaitUntilHandled();
    // Choosing an item closes the menu, so a menu still open means the key did nothing.
    const bool offered = Popups(driver).empty();
    if (!offered) {
        driver.Key("Escape");
        driver.WaitUntil([&] { return Popups(driver).empty(); }, kTestPatience, 20ms);
    }
    // The next row's keys need the window focused again, whichever way the menu closed.
    driver.Focus(window);
    return offered;
}
} // namespace

// A field with a context menu gets 4 gestures times 5 clipboards, 20 rows, and yields 8 texts;
// without one it is 15 rows and 6 texts. The result is also empty when the selections could not be
// taken over.
std::optional<std::vector<std::string>> FieldPasting::PasteEveryWay(CProgramDriver& driver, CSelectionOwner& selections,
                                                                    const SXWindow& window, const SField& field)
{
    std::vector<std::string> pasted;
    for (const SGesture& gesture : kGestures) {
        if (gesture.gesture == EGesture::ContextMenu && !field.contextMenu) {
            continue;
        }
        for (const SHolds& clipboard : kClipboards) {
            const std::string row = field.name + ", " + gesture.name + ", the clipboard holding " + clipboard.name;
            SCOPED_TRACE(row);
            driver.Step("paste: " + row);
            const std::string text = field.marker + "-" + gesture.tag + (field.multiLine ? "\r\n" : ";");
            // Short: a one-line field of 127 characters takes every row's text.
            const std::string lines = field.marker + "\r" + gesture.tag + "\n1\r\n" + std::string(1, '\0') + "2";
            // Stays empty in the Nothing row, which is how Hold is told to offer nothing.
            std::optional<CSelectionOwner::Offer> offer;
            switch (clipboard.holds) {
            case EHolds::Nothing:
                break;
            case EHolds::Text:
                offer = CSelectionOwner::Text(text);
                break;
            case EHolds::LinesAndNul:
                offer = CSelectionOwner::Text(lines);
                break;
            case EHolds::Picture:
                offer = CSelectionOwner::Picture();
                break;
            case EHolds::UnknownType:
                offer = CSelectionOwner::UnknownType();
                break;
            }
            // Read before the gesture, so that the checks below count this row's beeps alone.
            const int rings = driver.BellRings();
            if (!selections.Hold(offer)) {
                ADD_FAILURE() << "the selections did not change hands";
                return std::nullopt;
            }
            switch (gesture.gesture) {
            case EGesture::CtrlV:
                driver.KeyOn(window, "ctrl+v");
                break;
            case EGesture::ShiftInsert:
                driver.KeyOn(window, "shift+Insert");
                break;
            case EGesture::MiddleButton:
                // Inside the field's bottom left, clear of a scroll bar: what it pastes goes
                // where the button is.
                driver.Click(QPoint(field.frame.left() + 6, field.frame.bottom() - 6), 2);
                break;
            case EGesture::ContextMenu:
                if (const std::optional<bool> offered = PasteFromContextMenu(driver, window, field.frame)) {
                    EXPECT_EQ(*offered, clipboard.holds == EHolds::Text || clipboard.holds == EHolds::LinesAndNul)
                        << "whether the menu offered Paste";
                }
                break;
            }
            // The beeps are compared, and the next row changes the selections, only once this
            // gesture has been dealt with.
            if (!driver.WaitUntilHandled()) {
                ADD_FAILURE() << driver.Report("the program stopped answering: " + row);
                return std::nullopt;
            }
            if (clipboard.holds == EHolds::Text) {
                // The field keeps a line break as one carriage return.
                pasted.push_back(field.multiLine ? text.substr(0, text.size() - 2) + "\r" : text);
                EXPECT_EQ(driver.BellRings(), rings) << "a beep for text that fits";
            } else if (clipboard.holds == EHolds::LinesAndNul) {
                // As typed: a one-line field takes each line break as a blank; the NUL is left
                // out, with a beep.
                const char* breaks = field.multiLine ? "\r" : " ";
                // With marker "A" and the menu's tag, a multi-line field gets "A", "menu", "1" and
                // "2" parted by single carriage returns, and a one-line field gets "A menu 1 2".
                // CR LF counts as one break.
                pasted.push_back(field.marker + breaks + gesture.tag + breaks + "1" + breaks + "2");
                EXPECT_EQ(driver.BellRings(), rings + 1) << "the beep for the NUL left out";
            }
        }
    }
    return pasted;
}

std::optional<std::vector<std::vector<std::string>>>
FieldPasting::PasteIntoDialog(CProgramDriver& driver, CSelectionOwner& selections, const SXWindow& dialog,
                              const MenuResources::SDialogLayout& layout, const std::vector<SDialogField>& fields)
{
    std::vector<std::vector<std::string>> pasted;
    for (const SDialogField& field : fields) {
        const auto pane = std::find_if(layout.textFields.begin(), layout.textFields.end(),
                                       [&](const MenuResources::STextFieldPane& text) { return text.id == field.id; });
        if (pane == layout.textFields.end()) {
            ADD_FAILURE() << "no field " << field.id << " in the layout " << layout.id;
            return std::nullopt;
        }
        // The layout's frames count from the dialog's corner: a pane at (10, 40) in a dialog at
        // (200, 100) is at (210, 140) on the screen.
        const QRect frame = pane->frame.translated(dialog.frame.topLeft());
        driver.Click(frame.center());
        driver.KeyOn(dialog, "End");
        if (!driver.WaitUntilHandled()) {
            ADD_FAILURE() << driver.Report("the program stopped answering");
            return std::nullopt;
        }
        // SField's contextMenu keeps its default of true, so dialog fields get the menu rows too.
        std::optional<std::vector<std::string>> texts =
            PasteEveryWay(driver, selections, dialog, {field.name, frame, pane->multiLine, field.marker});
        // The failure has already been reported by PasteEveryWay; the dialog is left open.
        if (!texts) {
            return std::nullopt;
        }
        pasted.push_back(std::move(*texts));
    }
    if (!layout.ok) {
        ADD_FAILURE() << "no OK in the layout " << layout.id;
        return std::nullopt;
    }
    driver.Click(MenuResources::ButtonPoint(dialog, layout, *layout.ok));
    if (!driver.WaitForNoWindow(dialog.title)) {
        ADD_FAILURE() << driver.Report("the dialog stayed after its OK");
        return std::nullopt;
    }
    return pasted;
}

std::set<int> FieldPasting::DialogsWithMultiLineFields(const MenuResources::SResources& resources)
{
    std::set<int> dialogs;
    for (const MenuResources::SDialogLayout& layout : resources.dialogs) {
        for (const MenuResources::STextFieldPane& field : layout.textFields) {
            if (field.multiLine) {
                // A dialog with several such fields still appears once, as this is a set.
                dialogs.insert(layout.id);
            }
        }
    }
    return dialogs;
}

std::string FieldPasting::CheckPasted(const std::string& before, const std::string& after,
                                      const std::vector<std::string>& pasted)
{
    // The size the field must have: the old text plus each pasted one.
    std::size_t length = before.size();
    std::string rest = after;
    // The last text pasted lies whole in the field, an earlier one may have taken a later one
    // into it: each goes out of the text in turn from the last.
    for (auto it = pasted.rbegin(); it != pasted.rend(); ++it) {
        const std::string& text = *it;
        length += text.size();
        // With "x" before and "ab", then "cd" pasted, "xacdb" passes: taking out "cd" leaves
        // "xab", taking out "ab" leaves "x". Starting from the first, "ab" would not be found.
        const std::size_t at = rest.find(text);
        if (at == std::string::npos) {
            return "\"" + text + "\" was not pasted into \"" + after + "\"";
        }
        rest.erase(at, text.size());
        // An empty text would match here and be reported as a repeat, so the pasted texts must not
        // be empty. Text already in the field before must not contain one either.
        if (rest.find(text) != std::string::npos) {
            return "\"" + text + "\" was pasted more than once into \"" + after + "\"";
        }
    }
    if (after.size() != length || rest != before) {
        return "\"" + after + "\" holds more than \"" + before + "\" and what was pasted";
    }
    return {};
}
