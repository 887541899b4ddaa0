#include "platform/framework/LAttachment.h"

#include "platform/framework/LAttachable.h"

LAttachment::LAttachment(MessageT message, bool executeHost) : mMessage(message), mExecuteHost(executeHost)
{
}

LAttachment::~LAttachment()
{
    if (mOwnerHost != nullptr) {
        mOwnerHost->ForgetAttachment(this);
    }
}

bool LAttachment::Execute(MessageT message, void* ioParam)
{
    if (message != mMessage && mMessage != msg_AnyMessage) {
        return true;
    }
    StLifeWatch lives(*this);
    ExecuteSelf(message, ioParam);
    // What it ran (a contextual menu's nested loop and its command) may have taken it away,
    // its host with it: the host then does nothing more with the message.
    return lives.Lives() && mExecuteHost;
}
