#pragma once

#include "platform/framework/FrameworkMessages.h"

#include <vector>

class LBroadcaster;

// Receives the messages of the broadcasters it was added to. Destroying a listener
// removes it from its broadcasters, and a broadcaster's destruction removes it from its
// listeners, so either may go first.
class LListener
{
public:
    LListener() = default;
    virtual ~LListener();
    LListener(const LListener&) = delete;
    LListener& operator=(const LListener&) = delete;

    virtual void ListenToMessage(MessageT message, void* ioParam) = 0;

    // A listener that is not listening stays registered but receives nothing.
    void StartListening() { mIsListening = true; }
    void StopListening() { mIsListening = false; }
    bool IsListening() const { return mIsListening; }

    bool HasBroadcaster(const LBroadcaster* broadcaster) const;

private:
    friend class LBroadcaster;

    std::vector<LBroadcaster*> mBroadcasters;
    bool mIsListening = true;
};
