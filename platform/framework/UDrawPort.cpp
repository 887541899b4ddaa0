#include "platform/framework/IDrawPort.h"

namespace
{
// Drawing happens on the main thread only; the connect search never draws.
IDrawPort* gCurrentPort = nullptr;
} // namespace

IDrawPort* UDrawPort::Current()
{
    return gCurrentPort;
}

void UDrawPort::SetCurrent(IDrawPort* port)
{
    gCurrentPort = port;
}
