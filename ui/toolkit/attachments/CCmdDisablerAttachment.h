#pragma once

#include "platform/framework/LAttachment.h"

class LCommander;

// Keeps its host from answering command-status queries, so that every command it would
// enable stays disabled: no menu item can be chosen and no key equivalent runs. The
// application locker puts one on the application while the user picks a joint.
class CCmdDisablerAttachment : public LAttachment
{
public:
    explicit CCmdDisablerAttachment(LCommander* commander);

    LCommander* GetCommander() const { return mCommander; }

protected:
    void ExecuteSelf(MessageT message, void* ioParam) override;

private:
    LCommander* mCommander;
};
