#pragma once

#include "platform/framework/IDrawPort.h"

// Saves a port's pen and colours and restores them when the scope ends.
class StColorPenState
{
public:
    explicit StColorPenState(IDrawPort& port) : mPort(port), mSaved(port.GetColorPenState()) {}
    ~StColorPenState() { mPort.SetColorPenState(mSaved); }
    StColorPenState(const StColorPenState&) = delete;
    StColorPenState& operator=(const StColorPenState&) = delete;

    // The normal pen, black on white.
    static void Normalize(IDrawPort& port)
    {
        port.PenNormal();
        port.RGBForeColor({0, 0, 0});
        port.RGBBackColor({0xFFFF, 0xFFFF, 0xFFFF});
    }

private:
    IDrawPort& mPort;
    SColorPenState mSaved;
};
