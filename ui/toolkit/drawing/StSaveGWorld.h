#pragma once

#include "platform/framework/IDrawPort.h"

// Keeps the current drawing port, its origin and its clip for a scope (a pop-up that draws
// elsewhere meanwhile) and puts them back at its end.
class StSaveGWorld
{
public:
    StSaveGWorld() : mPort(UDrawPort::Current())
    {
        if (mPort != nullptr) {
            mOrigin = mPort->GetOrigin();
            mClip = mPort->GetClipRect();
        }
    }

    ~StSaveGWorld()
    {
        UDrawPort::SetCurrent(mPort);
        if (mPort != nullptr) {
            mPort->SetOrigin(mOrigin.h, mOrigin.v);
            mPort->SetClipRect(mClip);
        }
    }

    StSaveGWorld(const StSaveGWorld&) = delete;
    StSaveGWorld& operator=(const StSaveGWorld&) = delete;

private:
    IDrawPort* mPort;
    SPoint32 mOrigin{};
    SRect32 mClip{};
};
