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
    ExecuteSelf(message, ioParam);
    return mExecuteHost;
}
