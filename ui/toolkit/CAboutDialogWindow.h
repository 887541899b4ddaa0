#pragma once

#include "platform/framework/LDialogBox.h"

// The window of the about box ('ABdg'): a dialog that is shown and hidden again without being
// destroyed, keeping its content.
class CAboutDialogWindow : public LDialogBox
{
public:
    static constexpr FourCharCode class_ID = MakeFourCharCode("ABdg");

    // Becomes the current about window.
    CAboutDialogWindow(const SWindowInfo& info, const SDialogBoxInfo& dialogInfo, LCommander* superCommander);
    ~CAboutDialogWindow() override;

    // Lets layouts name the class, with a dialog's settings (a floating window unless its
    // layout gives the kind).
    static void RegisterClass();

    // The about window made last (null once it is gone).
    static CAboutDialogWindow* GetCurrent();

    // True shows the window (selected, in front), false hides it; it stays alive either way.
    void ShowHide(bool show);

    // Makes the window draw its whole content each time it is shown, rather than only what
    // the window system reports as uncovered.
    void InstallDrawContentHandler();
    bool IsDrawContentHandlerInstalled() const { return mDrawContentHandler; }

private:
    // Invalidates the whole window and draws it now.
    void DrawContent();

    bool mDrawContentHandler = false;
};
