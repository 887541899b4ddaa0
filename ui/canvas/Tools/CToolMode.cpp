/*
 * Holds one object for each tool and decides which is current. SwitchToMode makes a lasting
 * change, updating the toolbar and ending a shape being drawn. SetTemporaryMode and RestoreMode
 * instead work on three values: mMode is in force, mSavedMode is the tool to return to, and
 * mPendingMode is one that waits for the next restore. kToolNone in the last two means that there
 * is none.
 */
#include "ui/canvas/Tools/CToolMode.h"

#include "Source/Layouts/CEditData.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/LView.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/TNeverDestroyed.h"
#include "ui/canvas/CanvasIds.h"
#include "ui/canvas/Tools/CArrowTool.h"
#include "ui/canvas/Tools/CCircleTool.h"
#include "ui/canvas/Tools/CEyedropperTool.h"
#include "ui/canvas/Tools/CHandTool.h"
#include "ui/canvas/Tools/CInformationTool.h"
#include "ui/canvas/Tools/CJointSelectionTool.h"
#include "ui/canvas/Tools/CPaintBucketTool.h"
#include "ui/canvas/Tools/CPlaceHeldElementTool.h"
#include "ui/canvas/Tools/CPolygonTool.h"
#include "ui/canvas/Tools/CQVAppLocker.h"
#include "ui/canvas/Tools/CRectangleTool.h"
#include "ui/canvas/Tools/CSelectTool.h"
#include "ui/canvas/Tools/CTapeMeasureTool.h"
#include "ui/canvas/Tools/CTextTool.h"
#include "ui/toolkit/fields/VKUPP.h"
#include "ui/toolkit/resources/CQVWindows.h"
#include "ui/toolkit/toolbar/CStatusBar.h"

#include <string>
#include <utility>

namespace
{

CToolMode::THelpTagsQuery& HelpTagsQuery()
{
    static TNeverDestroyed<CToolMode::THelpTagsQuery> query;
    return *query;
}

bool HelpTagsShown()
{
    // With no query set, help tags count as shown.
    const auto& query = HelpTagsQuery();
    return !query || query();
}
} // namespace

CToolMode::CToolMode()
{
    mTools[kToolArrow] = std::make_unique<CArrowTool>();
    mTools[kToolSelect] = std::make_unique<CSelectTool>();
    mTools[kToolTapeMeasure] = std::make_unique<CTapeMeasureTool>();
    mTools[kToolHand] = std::make_unique<CHandTool>();
    mTools[kToolInformation] = std::make_unique<CInformationTool>();
    mTools[kToolEyedropper] = std::make_unique<CEyedropperTool>();
    mTools[kToolPaintBucket] = std::make_unique<CPaintBucketTool>();
    mTools[kToolText] = std::make_unique<CTextTool>();
    mTools[kToolRectangle] = std::make_unique<CRectangleTool>();
    // One class serves two tools: false makes the polygon, true the line.
    mTools[kToolPolygon] = std::make_unique<CPolygonTool>(false);
    mTools[kToolCircle] = std::make_unique<CCircleTool>();
    mTools[kToolLine] = std::make_unique<CPolygonTool>(true);
    mTools[kToolPlaceHeldElement] = std::make_unique<CPlaceHeldElementTool>();
    mTools[kToolJointSelection] = std::make_unique<CJointSelectionTool>();
}

CToolMode::~CToolMode() = default;

CCanvasTool* CToolMode::GetTool(tToolMode mode) const
{
    // The bounds test also covers kToolNone, whose 0xFFFF lies far past the 15 entries.
    return mode < mTools.size() ? mTools[mode].get() : nullptr;
}

CToolMode& CToolMode::Instance()
{
    static TNeverDestroyed<CToolMode> instance;
    return *instance;
}

void CToolMode::SetHelpTagsQuery(THelpTagsQuery query)
{
    HelpTagsQuery() = std::move(query);
}

void CToolMode::Reset()
{
    mMode = kToolArrow;
    mPendingMode = kToolNone;
    mSavedMode = kToolNone;
}

void CToolMode::SwitchToMode(tToolMode mode, bool pressButton)
{
    // Fetched and checked before anything else, so the toolbar window must exist even when no
    // button is to be pressed.
    LWindow* toolbar = CQVWindows::Instance().GetWindow(CQVWindows::kToolbar);
    CErr::CheckNull(toolbar, __PRETTY_FUNCTION__, "Failed to fetch toolbar window");
    if (mode > kLastUserTool) {
        VKUAlerts::ShowInternalError("Unknown ToolMode -- Can't change to the requested ToolMode.");
        return;
    }
    if (pressButton) {
        // Not quietly: the buttons' radio group hears this one come on and releases the one
        // that was on (a toolbar button sends no value message when only its value is set).
        VKUPP::SetCtrlValue(toolbar, kFirstToolButtonID + mode, 1, false);
    }
    mMode = mode;
    if (mode == kToolTapeMeasure && !HelpTagsShown()) {
        VKUAlerts::ShowAlertStr(txt_TapeTipsTitle, txt_TapeTipsText);
    }
    // By now mMode is already the new tool.
    FinishPendingPolygon();
}

void CToolMode::SwitchToNextMode(bool backward)
{
    int next = 0;
    if (backward) {
        // Tool 13 (an element being placed) lies beyond the cycle: backward goes to the last tool.
        next = mMode == kToolArrow || mMode > kLastUserTool ? kLastUserTool : mMode - 1;
    } else {
        // Tool 3 goes on to 4; tool 11 and those beyond it go to 0.
        next = mMode >= kLastUserTool ? kToolArrow : mMode + 1;
    }
    SwitchToMode(static_cast<tToolMode>(next), true);
}

void CToolMode::FinishPendingPolygon()
{
    CPolygonTool::FinishShape();
}

// With nothing pending, the tool takes effect at once and the current one is saved. Otherwise
// mMode stays and only the pending tool is replaced. Example: from 8, setting 3 saves 8;
// ResetPendingMode makes 8 pending; setting 14 now makes 14 pending while 3 stays in force.
void CToolMode::SetTemporaryMode(tToolMode mode)
{
    if (mPendingMode == kToolNone) {
        mSavedMode = mMode;
        mMode = mode;
    } else {
        mPendingMode = mode;
    }
}

void CToolMode::RestoreMode()
{
    if (mSavedMode == kToolNone) {
        return;
    }
    // Must come before the switch below, as it tests the mode being left.
    if (mMode == kToolJointSelection && EData.edCanvas != nullptr) {
        // The joint highlights go.
        EData.edCanvas->Refresh();
    }
    // Only tells the alert below which branch set the mode.
    int reason = 0;
    if (mPendingMode == kToolNone) {
        mMode = mSavedMode;
        mSavedMode = kToolNone;
        mPendingMode = kToolNone;
        reason = 3;
    } else if (mPendingMode == mSavedMode) {
        mMode = mPendingMode;
        mSavedMode = kToolNone;
        mPendingMode = kToolNone;
        reason = 1;
    } else {
        // The saved tool stays, so a further restore can return to it: with 14 pending and 8
        // saved, the first call gives 14 and the second 8.
        mMode = mPendingMode;
        mPendingMode = kToolNone;
        reason = 2;
    }
    if (mMode == kToolNone) {
        VKUAlerts::ShowInternalError("Unspecified ToolMode was set!\r(Reason: " + std::to_string(reason) + ")");
    }
}

void CToolMode::EnterJointSelectionMode(std::int32_t statusIndex)
{
    if (statusIndex >= 0) {
        CStatusBar& statusBar = CStatusBar::Instance();
        statusBar.PrintStr(statusIndex);
        statusBar.RememberCurrentText();
    }
    SetTemporaryMode(kToolJointSelection);
    // RestoreMode does not lift this lock itself; it needs its own Unlock.
    CQVAppLocker::Instance().Lock();
}
