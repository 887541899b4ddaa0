#include "ui/canvas/Tools/CToolMode.h"

#include "Source/Elements/Utilities/UPolyItem.h"
#include "Source/Layouts/Actions/CItemAction.h"
#include "Source/Layouts/Actions/CQVUndoAttachment.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LView.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/TNeverDestroyed.h"
#include "platform/system/MacRoman.h"
#include "platform/system/services/IStatusText.h"
#include "ui/canvas/Tools/CQVAppLocker.h"
#include "ui/toolkit/CQVWindows.h"
#include "ui/toolkit/CStatusBar.h"
#include "ui/toolkit/VKUPP.h"

#include <string>
#include <utility>

namespace
{
constexpr int kTapeTipsTitle = 7;
constexpr int kTapeTipsText = 8;
constexpr int kStatusPolygonTooFewPoints = 71;

CToolMode::THelpTagsQuery& HelpTagsQuery()
{
    static TNeverDestroyed<CToolMode::THelpTagsQuery> query;
    return *query;
}

bool HelpTagsShown()
{
    const auto& query = HelpTagsQuery();
    return !query || query();
}

int CurrentModeForHitTests()
{
    return CToolMode::Instance().GetMode();
}
} // namespace

CToolMode::CToolMode()
{
    // Element panes hit-test by the current tool.
    CDDItem::SetToolModeQuery(&CurrentModeForHitTests);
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
    CDDItem::SetToolModeQuery(&CurrentModeForHitTests);
}

void CToolMode::SwitchToMode(tToolMode mode, bool pressButton)
{
    LWindow* toolbar = CQVWindows::Instance().GetWindow(CQVWindows::kToolbar);
    CErr::CheckNull(toolbar, __PRETTY_FUNCTION__, "Failed to fetch toolbar window");
    if (mode > kLastUserTool) {
        VKUAlerts::ShowInternalError("Unknown ToolMode -- Can't change to the requested ToolMode.");
        return;
    }
    if (pressButton) {
        VKUPP::SetCtrlValue(toolbar, kFirstToolButtonID + mode, 1, true);
    }
    mMode = mode;
    if (mode == kToolTapeMeasure && !HelpTagsShown()) {
        VKUAlerts::ShowAlertStr(kProgramTexts, kTapeTipsTitle, kTapeTipsText);
    }
    FinishPendingPolygon();
}

void CToolMode::SwitchToNextMode(bool backward)
{
    int next = 0;
    if (backward) {
        // Tool 13 (an element being placed) lies beyond the cycle: backward goes to the last tool.
        next = mMode == kToolArrow || mMode > kLastUserTool ? kLastUserTool : mMode - 1;
    } else {
        next = mMode >= kLastUserTool ? kToolArrow : mMode + 1;
    }
    SwitchToMode(static_cast<tToolMode>(next), true);
}

void CToolMode::FinishPendingPolygon()
{
    CDDItem* shape = std::exchange(CDDItem::sActiveItem, nullptr);
    if (shape == nullptr) {
        return;
    }
    CStatusBar& statusBar = CStatusBar::Instance();
    statusBar.ForgetRememberedText();
    statusBar.ShowText("");
    if (UPolyItem::NewPolySanityCheck(shape->GetElement())) {
        return;
    }
    // The shape's insertion is the action held for undo: undoing it takes the shape out and
    // leaves no action pointing at a deleted pane.
    CQVUndoAttachment* undoer = CQVUndoAttachment::Instance();
    auto* held = undoer ? dynamic_cast<CItemAction*>(undoer->GetAction()) : nullptr;
    LCommander* target = LCommander::GetTarget() ? LCommander::GetTarget() : LCommander::GetDefaultCommander();
    if (held && held->GetItem() == shape && held->IsDone() && target) {
        target->ProcessCommand(cmd_Undo);
    } else if (held && held->GetItem() == shape) {
        // Nothing that could undo it: leave it, never delete what an action still holds.
        return;
    } else {
        // The pane is deleted as it leaves the worksheet.
        shape->RemoveFromWorksheet(2);
    }
    StatusText::Get().Print(MacRoman::ToUtf8(VKUStr::GetCStrFromIndString(kProgramTexts, kStatusPolygonTooFewPoints)));
}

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
    if (mMode == kToolJointSelection && EData.edCanvas != nullptr) {
        // The joint highlights go.
        EData.edCanvas->Refresh();
    }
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
    CQVAppLocker::Instance().Lock();
}
