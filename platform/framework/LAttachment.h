#pragma once

#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/StLifeWatch.h"

class LAttachable;

// Sees the messages of its host before the host acts on them, and decides whether the
// host acts at all (the execute-host flag). An attachment has at most one host; destroying
// either side first is safe. What it runs may be watched across a nested event loop.
class LAttachment : public LLifeWatched
{
public:
    explicit LAttachment(MessageT message = msg_AnyMessage, bool executeHost = true);
    virtual ~LAttachment();
    LAttachment(const LAttachment&) = delete;
    LAttachment& operator=(const LAttachment&) = delete;

    // Runs ExecuteSelf when the message is this attachment's one (or it takes all) and
    // answers whether the host should go on with the message.
    virtual bool Execute(MessageT message, void* ioParam);

    MessageT GetMessage() const { return mMessage; }
    void SetMessage(MessageT message) { mMessage = message; }
    bool GetExecuteHost() const { return mExecuteHost; }
    void SetExecuteHost(bool executeHost) { mExecuteHost = executeHost; }

    // The host this attachment is attached to, or null.
    LAttachable* GetOwnerHost() const { return mOwnerHost; }

protected:
    virtual void ExecuteSelf(MessageT message, void* ioParam) {}

private:
    friend class LAttachable;

    MessageT mMessage;
    bool mExecuteHost;
    LAttachable* mOwnerHost = nullptr;
};
