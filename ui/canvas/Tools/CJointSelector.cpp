/*
 * Collects joints for an operation and tells listeners of each one clicked. Every ending goes
 * through Clear, which also unlocks the application; Cancel then restores the earlier tool.
 */
#include "ui/canvas/Tools/CJointSelector.h"

#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/TNeverDestroyed.h"
#include "ui/canvas/CanvasIds.h"
#include "ui/canvas/Tools/CQVAppLocker.h"
#include "ui/canvas/Tools/CToolMode.h"
#include "ui/canvas/Tools/UToolSupport.h"
#include "ui/toolkit/toolbar/CStatusBar.h"

CJointSelector& CJointSelector::Instance()
{
    static TNeverDestroyed<CJointSelector> instance;
    return *instance;
}

void CJointSelector::StartSelection(std::int32_t mode, CJoint* firstJoint)
{
    // Clear resets the mode and unlocks, so the mode is set after it, and a lock for this
    // selection must follow this call. The first joint is not broadcast.
    Clear();
    if (firstJoint != nullptr) {
        mJoints.push_back(firstJoint);
    }
    mMode = mode;
}

void CJointSelector::SelectJoint(CJoint* joint)
{
    if (joint != nullptr) {
        // Stored before the broadcast, so listeners already find it counted.
        mJoints.push_back(joint);
        BroadcastMessage(msg_JointSelected, joint);
        return;
    }
    Cancel();
    CStatusBar::Instance().PrintStr(txt_JointSelectionCancelled);
    UToolSupport::Beep();
}

void CJointSelector::Cancel()
{
    // Unlocks the application too.
    Clear();
    CToolMode::Instance().RestoreMode();
}

void CJointSelector::Clear()
{
    mMode = kNoSelection;
    mJoints.clear();
    CQVAppLocker::Instance().Unlock();
    CStatusBar::Instance().ForgetRememberedText();
}

CJoint* CJointSelector::GetJoint(std::size_t index) const
{
    return index < mJoints.size() ? mJoints[index] : nullptr;
}
