#pragma once

#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LAttachment.h"
#include "platform/framework/StLifeWatch.h"
#include "platform/framework/TOwnedPtrSet.h"
#include "platform/framework/TSafePtrList.h"

#include <memory>
#include <vector>

// An object whose messages attachments see first: panes and commanders (a class that is
// both shares one attachable part). Its handlers may watch it across a nested event loop.
class LAttachable : public LLifeWatched
{
public:
    LAttachable() = default;
    virtual ~LAttachable();
    LAttachable(const LAttachable&) = delete;
    LAttachable& operator=(const LAttachable&) = delete;

    // Attaches without owning: the caller keeps the attachment alive (or deletes it, which
    // detaches it). An attachment attached elsewhere is moved here, with its ownership.
    void AddAttachment(LAttachment* attachment);
    // Attaches and owns: the attachment is deleted with this host.
    void AdoptAttachment(std::unique_ptr<LAttachment> attachment);
    // Detaches; hands back ownership when this host owned the attachment, else null.
    std::unique_ptr<LAttachment> RemoveAttachment(LAttachment* attachment);

    // Lets every attachment see the message, in the order they were attached; true when
    // all of them let the host go on.
    bool ExecuteAttachments(MessageT message, void* ioParam);

    const std::vector<LAttachment*>& GetAttachments() const { return mAttachments.Items(); }

private:
    friend class LAttachment;
    // An attachment being destroyed leaves without deleting anything.
    void ForgetAttachment(LAttachment* attachment);

    TSafePtrList<LAttachment> mAttachments;
    TOwnedPtrSet<LAttachment> mOwnedAttachments;
};
