#pragma once

#include "platform/framework/LAttachment.h"

class LCommander;

// Refuses every key press its host would handle, with a beep for each. The application
// locker puts one on the application while the user picks a joint and deletes it after.
class CKeyDisablerAttachment : public LAttachment
{
public:
    explicit CKeyDisablerAttachment(LCommander* commander);

    LCommander* GetCommander() const { return mCommander; }

protected:
    void ExecuteSelf(MessageT message, void* ioParam) override;

private:
    LCommander* mCommander;
};
