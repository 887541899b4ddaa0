#pragma once

#include "platform/framework/FrameworkMessages.h"

#include <cstdint>
#include <functional>

class LCommander;
class LWindow;

// The one way to run a modal dialog: the window from its layout, filled, shown, then run
// until Cancel, or until OK is accepted. An OK that is refused (the dialog said why in an
// alert) keeps the dialog open with what was typed, so nothing has to be typed again. What
// OK applies is done in accept, while the dialog's fields can still be read; what Cancel
// undoes is done by the caller when Run answers false, or in close when it needs the window.
class UModalDialog
{
public:
    using TFill = std::function<void(LWindow& dialog)>;
    // OK: true ends the dialog. Without one, OK always ends it.
    using TAccept = std::function<bool(LWindow& dialog)>;
    // Any other message of a control.
    using TMessage = std::function<void(LWindow& dialog, MessageT message)>;
    // However the dialog ends (accepted: OK), while its window is still there: what it lists
    // is let go, where it stood is kept.
    using TClose = std::function<void(LWindow& dialog, bool accepted)>;

    // True when OK was accepted, false on Cancel. A layout that makes no window ends the
    // program.
    static bool Run(std::int32_t layoutID, LCommander* application, const TFill& fill, const TAccept& accept,
                    const TMessage& other = {});
    // The same for a dialog that keeps a pointer to its window while it runs (null again
    // when Run returns).
    static bool Run(std::int32_t layoutID, LCommander* application, LWindow*& running, const TFill& fill,
                    const TAccept& accept, const TMessage& other = {}, const TClose& close = {});

    // The innermost dialog while one runs, else null.
    static LWindow* Current();
};
