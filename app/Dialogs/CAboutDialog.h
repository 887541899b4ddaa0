#pragma once

#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/LPane.h"

#include <cstdint>
#include <string>

class LCommander;
class LControl;
class LWindow;

// The about box: the logo with the credit lines (CAboutPane), the version and an OK button.
// A modal dialog, made anew each time it opens.
class CAboutDialog
{
public:
    static constexpr std::int32_t kDialogLayout = 700;
    static constexpr PaneIDT kAboutPane = 701;
    static constexpr PaneIDT kVersionLabel = 704;
    static constexpr PaneIDT kOKButton = 708;
    // Besides OK, the message that closes the box.
    static constexpr MessageT kCloseMessage = 702;

    static CAboutDialog& Instance();

    // Shows the box and returns when it is closed.
    void Execute(LCommander* application);
    // Fills the open box.
    void PrepareDialog();

    // The box while Execute runs, else null.
    LWindow* GetDialog() const { return mDialogWindow; }

    // The processor architecture the machine reports ("x86_64", "aarch64"); "unknown" when
    // it reports none.
    static std::string MachineArchitecture();

private:
    CAboutDialog() = default;
    template <class T> friend class TNeverDestroyed;

    LWindow* mDialogWindow = nullptr;
    LControl* mOKControl = nullptr;
};
