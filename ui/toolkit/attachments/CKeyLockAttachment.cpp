/*
 * Decides afresh at each key press whether the host may handle it; a null commander blocks every
 * key.
 */
#include "ui/toolkit/attachments/CKeyLockAttachment.h"

#include "platform/framework/LCommander.h"

CKeyLockAttachment::CKeyLockAttachment(LCommander* commander) : LAttachment(msg_KeyPress, true), mCommander(commander)
{
}

void CKeyLockAttachment::ExecuteSelf(MessageT message, void* ioParam)
{
    SetExecuteHost(mCommander != nullptr && mCommander->IsOnDuty());
}
