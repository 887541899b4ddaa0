#pragma once

#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LPane.h"
#include "platform/system/MacTypes.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>

class LCommander;
class LWindow;

// How the piece generators, find and replace and the element tools run their modal
// dialogs: the window from its layout, filled from the object's values, then run until
// Cancel, or until OK is accepted. An OK that is refused (the object said why in an alert)
// keeps the dialog open with what was typed, so nothing has to be typed again.
class CGeneratorDialog
{
public:
    using TFill = std::function<void(LWindow& dialog)>;
    // OK: true ends the dialog.
    using TAccept = std::function<bool(LWindow& dialog)>;
    // Any other message of a control.
    using TMessage = std::function<void(LWindow& dialog, MessageT message)>;

    // True when OK was accepted, false on Cancel. A layout that makes no window ends the
    // program ("Can't get window").
    static bool Run(std::int32_t layoutID, LCommander* application, const TFill& fill, const TAccept& accept,
                    const TMessage& other = {});

    // The dialog while one runs, else null.
    static LWindow* Current();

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
