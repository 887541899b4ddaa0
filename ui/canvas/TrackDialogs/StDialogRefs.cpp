/*
 * Sets marks on two joints for the lifetime of an object and has their owners and the canvas
 * redrawn when the marks come and go.
 */
#include "ui/canvas/TrackDialogs/StDialogRefs.h"

#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "platform/framework/LView.h"

namespace
{
constexpr tJointOpFlag kMarkA = 3;
constexpr tJointOpFlag kMarkB = 4;
} // namespace

StJointMarks::StJointMarks(CJoint* a, CJoint* b) : mA(a), mB(b)
{
    if (mA) {
        mA->SetFlag(kMarkA);
    }
    if (mB) {
        mB->SetFlag(kMarkB);
    }
    Refresh();
}

StJointMarks::~StJointMarks()
{
    for (CJoint* joint : {mA, mB}) {
        if (joint) {
            joint->ClearFlag();
        }
    }
    // Comes after the flags are cleared, so that the redraw no longer finds the marks.
    Refresh();
}

void StJointMarks::Refresh() const
{
    for (CJoint* joint : {mA, mB}) {
        // A joint without an owner has nothing to redraw.
        if (joint && joint->GetOwner()) {
            joint->GetOwner()->Refresh();
        }
    }
    if (EData.edCanvas) {
        EData.edCanvas->Refresh();
    }
}
