#include "platform/framework/LListener.h"

#include "platform/framework/LBroadcaster.h"

#include <algorithm>
#include <utility>

LListener::~LListener()
{
    // Emptied first: RemoveListener then has nothing to erase here, so a listener of many
    // broadcasters (a radio group of a thousand buttons) leaves them in linear time.
    const std::vector<LBroadcaster*> broadcasters = std::exchange(mBroadcasters, {});
    for (LBroadcaster* broadcaster : broadcasters) {
        broadcaster->RemoveListener(this);
    }
}

bool LListener::HasBroadcaster(const LBroadcaster* broadcaster) const
{
    return std::find(mBroadcasters.begin(), mBroadcasters.end(), broadcaster) != mBroadcasters.end();
}
