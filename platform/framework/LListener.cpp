#include "platform/framework/LListener.h"

#include "platform/framework/LBroadcaster.h"

#include <algorithm>

LListener::~LListener()
{
    // RemoveListener edits mBroadcasters, so walk a copy.
    std::vector<LBroadcaster*> broadcasters = mBroadcasters;
    for (LBroadcaster* broadcaster : broadcasters) {
        broadcaster->RemoveListener(this);
    }
}

bool LListener::HasBroadcaster(const LBroadcaster* broadcaster) const
{
    return std::find(mBroadcasters.begin(), mBroadcasters.end(), broadcaster) != mBroadcasters.end();
}
