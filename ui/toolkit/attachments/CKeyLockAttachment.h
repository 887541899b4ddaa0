#pragma once

#include "platform/framework/LAttachment.h"

class LCommander;

// Lets its host handle key presses only while the watched commander is on duty (the
// target or one of its super-commanders). The application carries one watching the
// worksheet window, so that keys reach the application's key handling only while the
// worksheet's chain has the keyboard.
class CKeyLockAttachment : public LAttachment
{
public:
    // The commander is borrowed and must outlive the attachment (or take it with it).
    explicit CKeyLockAttachment(LCommander* commander);

protected:
    void ExecuteSelf(MessageT message, void* ioParam) override;

private:
    LCommander* mCommander;
};
