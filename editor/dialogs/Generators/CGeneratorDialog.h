#pragma once

#include "platform/framework/LPane.h"
#include "platform/system/MacTypes.h"

#include <initializer_list>
#include <optional>

class LWindow;

// The fields of the piece generators', find and replace's and the element tools' dialogs,
// read and set by pane (they run through UModalDialog::Run).
class CGeneratorDialog
{
public:
    // A number field (CDoubleEditText); 0 for a text that holds no number.
    static double Number(LWindow& dialog, PaneIDT field);
    static void SetNumber(LWindow& dialog, PaneIDT field, double value);
    // An integer field or any control's value.
    static SInt32 Integer(LWindow& dialog, PaneIDT pane);
    static void SetInteger(LWindow& dialog, PaneIDT pane, SInt32 value);
    // Pop-up items count from 1.
    static SInt32 Item(LWindow& dialog, PaneIDT popup);
    static void SetItem(LWindow& dialog, PaneIDT popup, SInt32 item);
    // The number the chosen item's text starts with; nothing when it starts with none.
    static std::optional<double> ItemNumber(LWindow& dialog, PaneIDT popup);
    static bool IsOn(LWindow& dialog, PaneIDT control);
    static void SetOn(LWindow& dialog, PaneIDT control, bool on);
    // The first of the radio buttons that is on; the last one when none is.
    static PaneIDT RadioOn(LWindow& dialog, std::initializer_list<PaneIDT> radios);
    // Turns the chosen radio button on and the others of its group off, telling no one.
    static void SetRadio(LWindow& dialog, std::initializer_list<PaneIDT> radios, PaneIDT chosen);
};
