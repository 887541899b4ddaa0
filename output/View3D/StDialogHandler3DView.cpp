/*
 * Puts up the 3D window's menu bar and turns menu commands and keys into calls on the pane. Both
 * classes save a piece of global state when made, the current menu bar or the default commander,
 * and put it back when destroyed, so their lifetimes should nest. The handler keeps no view state
 * of its own: it reads the present value from the pane, changes it and hands it back. The pane is
 * used without a null check and must outlive the handler, whereas the view window may be null.
 */
#include "output/View3D/StDialogHandler3DView.h"

#include "foundation/CErr/CErr.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"
#include "output/View3D/COpenGLPane.h"
#include "output/View3D/View3DIds.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/LMenuBar.h"
#include "platform/framework/LWindow.h"
#include "platform/qt/CQtMenuBar.h"

#include <QMenuBar>

#include <cmath>

namespace
{
// The class library's command of menu items that have none of their own.
constexpr CommandT kSyntheticCommand = -8388608;

constexpr float kPanStep = 2.5f;
constexpr float kTiltStep = 9.0f;
constexpr float kRotationStep = 7.2f;
constexpr float kDistanceStep = 10.0f;
} // namespace

// The previous bar is read in the initialiser, before the body makes the new one and that becomes
// current.
St3DViewMenuBar::St3DViewMenuBar(LWindow& viewWindow) : mSavedMenuBar(LMenuBar::GetCurrentMenuBar())
{
    const char* function = "void StDialogHandler3DView::Init3DViewMenubar()";
    mMenuBar = LMenuBar::MakeMenuBar(View3DIds::kMenuBar3D);
    CErr::CheckNull(mMenuBar.get(), function, "Failed to create menu 'kRes_3DMenu'");
    CErr::CheckNull(mMenuBar->FetchMenu(View3DIds::kMenu3D), function, "Failed to create menu 'kRes_3DMenu'");
    // Without a native window only the framework's bar exists, and mQtMenuBar stays null.
    if (viewWindow.GetHost().GetNativeHandle() != nullptr) {
        mQtMenuBar = std::make_unique<CQtMenuBar>(*mMenuBar, viewWindow);
    }
}

St3DViewMenuBar::~St3DViewMenuBar()
{
    // The Qt bar was built on *mMenuBar, so it goes first. The explicit resets make sure both are
    // gone before the previous bar becomes current; left to the members' own destruction, they
    // would go after it.
    mQtMenuBar.reset();
    mMenuBar.reset();
    if (mSavedMenuBar != nullptr) {
        mSavedMenuBar->MakeCurrent();
    }
}

StDialogHandler3DView::StDialogHandler3DView(std::int32_t layoutID, COpenGLPane* pane, LWindow* viewWindow,
                                             LCommander* superCommander)
    : StDialogHandler(layoutID, superCommander), mPane(pane), mViewWindow(viewWindow),
      mSavedDefaultCommander(LCommander::GetDefaultCommander())
{
}

StDialogHandler3DView::~StDialogHandler3DView()
{
    // This runs before the base destructor and restores the commander that was the default once
    // the base constructor had finished.
    LCommander::SetDefaultCommander(mSavedDefaultCommander);
}

bool StDialogHandler3DView::ObeyCommand(CommandT command, void* ioParam)
{
    switch (command) {
    case View3DIds::cmd_Close3DView:
    case cmd_Close:
        if (mViewWindow != nullptr) {
            mViewWindow->ProcessCommand(cmd_Close, nullptr);
        }
        // The command counts as handled even without a window, so it never reaches the base class.
        return true;
    case View3DIds::cmd_ResetCamera:
        mPane->AdjustGLCamera(false);
        return true;
    case View3DIds::cmd_ToggleGrid:
        mPane->SetGridOption(!mPane->GetGridOption());
        return true;
    case View3DIds::cmd_ToggleControls:
        if (LWindow* controls = GetDialog()) {
            controls->IsShown() ? controls->Hide() : controls->Show();
            // The menu item's name depends on whether the controls are shown, so FindCommandStatus
            // has to be asked again after the switch.
            LCommander::SetUpdateCommandStatus(true);
        }
        return true;
    default:
        return StDialogHandler::ObeyCommand(command, ioParam);
    }
}

void StDialogHandler3DView::FindCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark,
                                              std::uint16_t& outMark, std::string& outName)
{
    switch (command) {
    case View3DIds::cmd_Close3DView:
    case cmd_Close:
    case View3DIds::cmd_ResetCamera:
    case kSyntheticCommand:
        outEnabled = true;
        return;
    case View3DIds::cmd_ToggleGrid:
        outEnabled = true;
        outUsesMark = true;
        outMark = mPane->GetGridOption() ? kMenuCheckMark : kMenuNoMark;
        return;
    case View3DIds::cmd_ToggleControls: {
        outEnabled = true;
        const bool shown = GetDialog() != nullptr && GetDialog()->IsShown();
        outName = VKUStr::GetCStrFromIndString(shown ? View3DIds::kHideControls : View3DIds::kShowControls);
        return;
    }
    default:
        // The base class is not asked, so a command missing from the cases above stays disabled
        // even if ObeyCommand handles it. A new menu command needs a case in both methods.
        outEnabled = false;
        return;
    }
}

bool StDialogHandler3DView::HandleKeyPress(const EventRecord& keyEvent)
{
    const bool shift = (keyEvent.modifiers & shiftKey) != 0;
    // With Shift a pan step grows from 2.5 to 25 and a distance step from 10 to 100; tilt and
    // rotation ignore it. No limits are checked here: the setters receive the plain sum.
    const float pan = shift ? kPanStep * 10.0f : kPanStep;
    const float factor = shift ? 10.0f : 1.0f;
    switch (CharCodeOf(keyEvent)) {
    case char_LeftArrow:
        mPane->SetCameraPanX(mPane->GetCameraPanX() - pan);
        break;
    case char_RightArrow:
        mPane->SetCameraPanX(mPane->GetCameraPanX() + pan);
        break;
    case char_UpArrow:
        mPane->SetCameraPanY(mPane->GetCameraPanY() + pan);
        break;
    case char_DownArrow:
        mPane->SetCameraPanY(mPane->GetCameraPanY() - pan);
        break;
    // Shift is read from the modifiers, not from the character: a US keyboard types "+" as
    // Shift-"=" and Shift-"-" as "_". Both characters of each key count, so that closer and
    // farther take the same steps with the same keys.
    case '+':
    case '=':
        mPane->SetCameraDistance(mPane->GetCameraDistance() - kDistanceStep * factor);
        break;
    case '-':
    case '_':
        mPane->SetCameraDistance(mPane->GetCameraDistance() + kDistanceStep * factor);
        break;
    case '2':
        mPane->SetCameraTilt(mPane->GetCameraTilt() + kTiltStep);
        break;
    case '8':
        mPane->SetCameraTilt(mPane->GetCameraTilt() - kTiltStep);
        break;
    case '4':
        // Fifty steps of 7.2 degrees make one full turn.
        mPane->SetCameraRotation(mPane->GetCameraRotation() - kRotationStep);
        break;
    case '6':
        mPane->SetCameraRotation(mPane->GetCameraRotation() + kRotationStep);
        break;
    default:
        // An unknown key leaves before UpdateCamera, and false tells the caller that it was not
        // used.
        return false;
    }
    // The camera keys all share this call, so a new case must end in break, not return.
    mPane->UpdateCamera();
    return true;
}
