#pragma once

#include "platform/framework/StDialogHandler.h"

#include <memory>

class COpenGLPane;
class CQtMenuBar;
class LMenuBar;
class LWindow;

// The menu bar the 3D window carries while it is up: the File, Edit and Help menus, whose
// commands stay disabled, and the 3D menu. It becomes the current bar (its key equivalents
// count) and gives the previous one back when it goes; the worksheet window's bar is left as
// it is. Made before the window shows: putting a bar on a window makes Qt frame it anew.
class St3DViewMenuBar
{
public:
    explicit St3DViewMenuBar(LWindow& viewWindow);
    ~St3DViewMenuBar();
    St3DViewMenuBar(const St3DViewMenuBar&) = delete;
    St3DViewMenuBar& operator=(const St3DViewMenuBar&) = delete;

    LMenuBar* GetMenuBar() const { return mMenuBar.get(); }

private:
    LMenuBar* mSavedMenuBar;
    std::unique_ptr<LMenuBar> mMenuBar;
    std::unique_ptr<CQtMenuBar> mQtMenuBar;
};

// Runs the 3D view's control window (19000) while the 3D window is up: the control window's
// messages and the 3D window's (its close box sends 99999) come to DoDialog; the 3D menu's
// commands and the camera keys are handled here.
class StDialogHandler3DView : public StDialogHandler
{
public:
    StDialogHandler3DView(std::int32_t layoutID, COpenGLPane* pane, LWindow* viewWindow, LCommander* superCommander);
    ~StDialogHandler3DView() override;

    bool ObeyCommand(CommandT command, void* ioParam) override;
    void FindCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, std::uint16_t& outMark,
                           std::string& outName) override;
    // The camera keys: arrows pan, + and - move closer and farther ("=" and "_", the other
    // characters of those keys on a US keyboard, as well), 2 and 8 tilt, 4 and 6 turn (main
    // row and keypad alike); Shift makes pans and both distance steps ten times as far.
    bool HandleKeyPress(const EventRecord& keyEvent) override;

private:
    COpenGLPane* mPane;
    LWindow* mViewWindow;
    LCommander* mSavedDefaultCommander;
};
