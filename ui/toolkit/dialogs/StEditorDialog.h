#pragma once

#include "platform/framework/StDialogHandler.h"

#include <cstdint>

class LCommander;
class LWindow;

// A modal dialog while it runs: the dialog handler with the window made from the layout (a
// layout that makes no window ends the program), and the dialog's own pointer to the window,
// which is null again when the dialog ends, however it ends. While it lives its window is
// UModalDialog::Current(); a dialog opened from a dialog gives the outer one back afterwards.
class StEditorDialog
{
public:
    StEditorDialog(std::int32_t layoutID, LCommander* application, LWindow*& editorDialog);
    ~StEditorDialog();
    StEditorDialog(const StEditorDialog&) = delete;
    StEditorDialog& operator=(const StEditorDialog&) = delete;

    StDialogHandler& Handler() { return mHandler; }
    LWindow& Dialog() { return *mHandler.GetDialog(); }

    // The window of the innermost dialog that runs, else null.
    static LWindow* Current();

private:
    StDialogHandler mHandler;
    LWindow*& mEditorDialog;
    LWindow* mOuter;
};
