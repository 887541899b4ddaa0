#pragma once

#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/LPane.h"

#include <cstdint>
#include <filesystem>
#include <string>

class LListener;
class LView;

// How every dialog, palette and panel reads and writes its controls: by the view that holds
// them and their pane id, never through pointers kept to them. Each function finds the pane
// in the view (FindPaneByID), checks that it is there and of the needed class, and does one
// thing with it. A null view or text, or a pane that is missing or of the wrong class, is a
// programming error: reported through CErr::CheckNull, which ends the program; the few
// functions that say so report a minor error instead and return.
//
// Texts are Mac Roman. Results are values of their own (no buffer shared between calls).
// Formats are the caller's literals: a text from outside (a label, a file name) is passed as
// an argument of "%s", never as the format. A pane shows what it is given to the user, so its
// numbers are formatted in the program's language (UDisplayFormat).
class VKUPP
{
public:
    // Formats and sets the whole result as the pane's descriptor; only a one-line edit field
    // cuts it, to its own limit (its maxchars), so a field shows all of a value no longer than
    // it and gives it back unchanged. Fixed fields are cut where they are stored.
    static void SetPaneDesc(LView* view, PaneIDT paneID, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // The format is the string-list item; the formatted text is set as it is (never formatted
    // a second time, so a "%%" of the item shows as one "%").
    static void SetPaneDescFromStrList(LView* view, PaneIDT paneID, STextKey format, ...);
    // The decimal text of the value.
    static void SetPaneDescInt(LView* view, PaneIDT paneID, std::int32_t value);
    // Formats, takes the whole result as a text in the encoding (UTF-8 texts become Mac Roman; a
    // character Mac Roman lacks becomes '?'), sets it as the descriptor and refreshes the pane.
    static void SetPaneCFDesc(LView* view, PaneIDT paneID, tTextEncoding encoding, const char* format, ...)
        __attribute__((format(printf, 4, 5)));
    // The whole descriptor.
    static std::string GetPaneDesc(LView* view, PaneIDT paneID);

    // The whole text of an LStaticText or an LEditText.
    static void SetLStaticTextValue(LView* view, PaneIDT paneID, const std::string& text);
    static void SetLEditTextValue(LView* view, PaneIDT paneID, const std::string& text);
    static std::string GetLEditTextValue(LView* view, PaneIDT paneID);
    // The text of an LEditText into a buffer of size bytes: zero-filled, then at most
    // size - 1 characters, so it is always terminated.
    static void GetLEditTextValue(LView* view, PaneIDT paneID, char* buffer, std::size_t size);

    // Values. A quiet setter tells no listener; the control's broadcasting is left as it was.
    static std::int32_t GetCtrlValue(LView* view, PaneIDT paneID);
    static void SetCtrlValue(LView* view, PaneIDT paneID, std::int32_t value, bool quiet);
    static void SetCtrlMaxValue(LView* view, PaneIDT paneID, std::int32_t maxValue);
    // The number of a CDoubleEditText.
    static double GetCtrlDoubleValue(LView* view, PaneIDT paneID);
    static void SetCtrlDoubleValue(LView* view, PaneIDT paneID, double value, bool quiet);

    // Pop-up menus: items count from 1.
    static std::int32_t GetPopupItem(LView* view, PaneIDT paneID);
    static void SetPopupItem(LView* view, PaneIDT paneID, std::int32_t item, bool quiet);
    // The text of the current item of a pop-up button (or of a pop-up group box's pop-up).
    static std::string GetPopupItemText(LView* view, PaneIDT paneID);
    // values[i] belongs to item i + 1. Makes current the item of the last element equal to
    // the value and answers that element's index (from 0); -1, and the pop-up unchanged,
    // when no element is equal.
    static std::int32_t SelectPopupItemByIdxInArray(LView* view, PaneIDT paneID, std::int32_t value,
                                                    const std::int32_t* values, std::int32_t count, bool quiet);
    // The same for the pop-up of an LPopupGroupBox.
    static std::int32_t SelectPopupGroupBoxItemByIdxInArray(LView* view, PaneIDT paneID, std::int32_t value,
                                                            const std::int32_t* values, std::int32_t count, bool quiet);
    // Makes current the first item whose text equals the text (both taken to 255 characters)
    // and answers its number (from 1); -1, and the pop-up unchanged, when none does.
    static std::int32_t SelectPopupItemByText(LView* view, PaneIDT paneID, const char* text, bool quiet);

    // States.
    static void EnablePane(LView* view, PaneIDT paneID);
    static void DisablePane(LView* view, PaneIDT paneID);
    static void EnablePaneIf(LView* view, PaneIDT paneID, bool enable);
    static void ShowPane(LView* view, PaneIDT paneID);
    // Hides the pane and refreshes where it was.
    static void HidePane(LView* view, PaneIDT paneID);

    // Settings of a control's implementation. A pane that is missing or not of the class is
    // a minor error (a caution alert), and nothing changes.
    // Truncation of a static text (0x4000: in the middle, for file names); also one line.
    static void SetStaticTextTruncTag(LView* view, PaneIDT paneID, std::int16_t truncation);
    static void SetControlSize(LView* view, PaneIDT paneID, std::int16_t controlSize);
    // Shows the icon of the file (a PNG, or any image Qt reads; a name ending in ".icns" finds
    // the ".png" beside it) as the content of a control pane. A file that cannot be read
    // changes nothing and says nothing.
    static void SetIconRef(LView* view, PaneIDT paneID, const std::filesystem::path& iconFile);

    // Adds the listener when the pane exists and broadcasts; otherwise nothing happens.
    static void AddListenerToPane(LView* view, PaneIDT paneID, LListener* listener);
    // Gives a control's widget the text as its help tag (shown while the mouse rests on it);
    // a control without a widget of the window system ignores it.
    static void AddHMHelpTagToControl(LView* view, PaneIDT paneID, const char* text);
};
