#pragma once

#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/TSafePtrList.h"

class LListener;

// Sends messages to its listeners, in the order they were added. Listeners may be added,
// removed or destroyed while a message is going out, and a listener may even destroy the
// broadcaster: the broadcast then stops.
class LBroadcaster
{
public:
    LBroadcaster() = default;
    virtual ~LBroadcaster();
    LBroadcaster(const LBroadcaster&) = delete;
    LBroadcaster& operator=(const LBroadcaster&) = delete;

    // Adding a listener twice keeps one registration.
    void AddListener(LListener* listener);
    void RemoveListener(LListener* listener);
    bool HasListener(const LListener* listener) const { return mListeners.Contains(listener); }

    // While not broadcasting, messages are dropped.
    void StartBroadcasting() { mIsBroadcasting = true; }
    void StopBroadcasting() { mIsBroadcasting = false; }
    bool IsBroadcasting() const { return mIsBroadcasting; }

    void BroadcastMessage(MessageT message, void* ioParam = nullptr);

private:
    TSafePtrList<LListener> mListeners;
    bool mIsBroadcasting = true;
};

// Stops a broadcaster for a scope (a value set by the program, not the user, that no
// listener should hear about) and leaves it as it found it: a broadcaster that was already
// quiet stays quiet.
class StQuietBroadcaster
{
public:
    explicit StQuietBroadcaster(LBroadcaster& broadcaster)
        : mBroadcaster(broadcaster), mWasBroadcasting(broadcaster.IsBroadcasting())
    {
        broadcaster.StopBroadcasting();
    }
    ~StQuietBroadcaster()
    {
        if (mWasBroadcasting) {
            mBroadcaster.StartBroadcasting();
        }
    }
    StQuietBroadcaster(const StQuietBroadcaster&) = delete;
    StQuietBroadcaster& operator=(const StQuietBroadcaster&) = delete;

private:
    LBroadcaster& mBroadcaster;
    bool mWasBroadcasting;
};
