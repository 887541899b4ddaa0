#include "ui/toolkit/attachments/CCmdDisablerAttachment.h"

CCmdDisablerAttachment::CCmdDisablerAttachment(LCommander* commander)
    : LAttachment(msg_CommandStatus, true), mCommander(commander)
{
}

void CCmdDisablerAttachment::ExecuteSelf(MessageT message, void* ioParam)
{
    SetExecuteHost(false);
    // An attachment ahead of this one (the undoer) may have enabled its command already.
    if (auto* status = static_cast<SCommandStatus*>(ioParam); status != nullptr && status->enabled != nullptr) {
        *status->enabled = false;
    }
}
