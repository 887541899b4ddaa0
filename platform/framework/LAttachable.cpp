#include "platform/framework/LAttachable.h"

#include "platform/framework/LAttachment.h"

LAttachable::~LAttachable()
{
    for (LAttachment* attachment : mAttachments.Items()) {
        attachment->mOwnerHost = nullptr;
    }
    mOwnedAttachments.Clear();
}

void LAttachable::AddAttachment(LAttachment* attachment)
{
    if (attachment == nullptr || attachment->mOwnerHost == this) {
        return;
    }
    std::unique_ptr<LAttachment> owned;
    if (attachment->mOwnerHost != nullptr) {
        owned = attachment->mOwnerHost->RemoveAttachment(attachment);
    }
    mAttachments.Add(attachment);
    attachment->mOwnerHost = this;
    if (owned) {
        mOwnedAttachments.Hold(std::move(owned));
    }
}

void LAttachable::AdoptAttachment(std::unique_ptr<LAttachment> attachment)
{
    if (!attachment) {
        return;
    }
    LAttachment* raw = attachment.get();
    if (raw->mOwnerHost != nullptr) {
        raw->mOwnerHost->ForgetAttachment(raw);
    }
    mOwnedAttachments.Hold(std::move(attachment));
    AddAttachment(raw);
}

std::unique_ptr<LAttachment> LAttachable::RemoveAttachment(LAttachment* attachment)
{
    if (attachment == nullptr || attachment->mOwnerHost != this) {
        return nullptr;
    }
    mAttachments.Remove(attachment);
    attachment->mOwnerHost = nullptr;
    return mOwnedAttachments.Take(attachment);
}

void LAttachable::ForgetAttachment(LAttachment* attachment)
{
    mAttachments.Remove(attachment);
    attachment->mOwnerHost = nullptr;
    mOwnedAttachments.LetGo(attachment);
}

bool LAttachable::ExecuteAttachments(MessageT message, void* ioParam)
{
    bool executeHost = true;
    StLifeWatch lives(*this);
    mAttachments.ForEach([&](LAttachment* attachment) {
        // Every attachment sees the message, also after one has stopped the host.
        executeHost = attachment->Execute(message, ioParam) && executeHost;
    });
    // An attachment's nested loop may have let the host go: gone, it acts on nothing.
    return executeHost && lives.Lives();
}
