#pragma once

#include "platform/framework/StDialogHandler.h"

#include <memory>

class COpenGLPane;
class CQtMenuBar;
class LMenuBar;
class LWindow;

// Runs the 3D view's control window (19000) while the 3D window is up: the control window's
// messages and the 3D window's (its close box sends 99999) come to DoDialog; the 3D menu's
// commands and the camera keys are handled here. The 3D window carries a menu bar of its
// own while the handler lives: the File, Edit and Help menus, whose commands stay disabled,
// and the 3D menu. The worksheet window's menu bar is left as it is.
class StDialogHandler3DView : public StDialogHandler
{
public:
    StDialogHandler3DView(std::int32_t layoutID, COpenGLPane* pane, LWindow* viewWindow, LCommander* superCommander);
    ~StDialogHandler3DView() override;

    bool ObeyCommand(CommandT command, void* ioParam) override;
    void FindCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, std::uint16_t& outMark,
                           std::string& outName) override;
    // The camera keys: arrows pan, + and - move closer and farther, 2 and 8 tilt, 4 and 6
    // turn (main row and keypad alike); shift makes pans and distance steps ten times as far.
    bool HandleKeyPress(const EventRecord& keyEvent) override;

    LMenuBar* GetMenuBar() const { return mMenuBar.get(); }

private:
    void Init3DViewMenubar();

    COpenGLPane* mPane;
    LWindow* mViewWindow;
    LMenuBar* mSavedMenuBar;
    LCommander* mSavedDefaultCommander;
    std::unique_ptr<LMenuBar> mMenuBar;
    std::unique_ptr<CQtMenuBar> mQtMenuBar;
};
