#pragma once

#include "platform/framework/LDialogBox.h"

#include <cstdint>
#include <memory>

// The window of the about box ('ABdg'): a dialog that is shown and hidden again without being
// destroyed, keeping its content. It fades in when it opens and out when it closes, over a
// quarter of a second of the tick clock (the wall clock, so as fast on any machine).
class CAboutDialogWindow : public LDialogBox
{
public:
    static constexpr FourCharCode class_ID = MakeFourCharCode("ABdg");
    // The length of a fade, in ticks (sixtieths of a second).
    static constexpr std::uint32_t kFadeTicks = 15;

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

    // Starts the fade from transparent to opaque (the window shows at once, transparent).
    void FadeIn();
    // Starts the fade to transparent; at its end the window is hidden (and opaque again for
    // its next showing). The event loop must run meanwhile: see IsFading.
    void FadeOut();
    bool IsFading() const;
    // 0 (transparent) to 1 (opaque), as last set by a fade step.
    double GetOpacity() const { return mOpacity; }

private:
    class CFade;

    void SetOpacity(double opacity);

    // Invalidates the whole window and draws it now.
    void DrawContent();

    bool mDrawContentHandler = false;
    double mOpacity = 1.0;
    std::unique_ptr<CFade> mFade;
};
