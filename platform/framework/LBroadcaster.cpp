#include "platform/framework/LBroadcaster.h"

#include "platform/framework/LListener.h"

#include <algorithm>

LBroadcaster::~LBroadcaster()
{
    for (LListener* listener : mListeners.Items()) {
        std::erase(listener->mBroadcasters, this);
    }
}

void LBroadcaster::AddListener(LListener* listener)
{
    if (listener != nullptr && mListeners.Add(listener)) {
        listener->mBroadcasters.push_back(this);
    }
}

void LBroadcaster::RemoveListener(LListener* listener)
{
    if (mListeners.Remove(listener)) {
        std::erase(listener->mBroadcasters, this);
    }
}

void LBroadcaster::BroadcastMessage(MessageT message, void* ioParam)
{
    if (!mIsBroadcasting) {
        return;
    }
    mListeners.ForEach([&](LListener* listener) {
        if (listener->IsListening()) {
            listener->ListenToMessage(message, ioParam);
        }
    });
}
