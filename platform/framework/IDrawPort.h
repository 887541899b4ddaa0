#pragma once

#include "platform/framework/FrameworkTypes.h"

// The drawing port every pane and model element draws into: the QuickDraw-like state
// (origin, clip) that panes set when they focus, and the drawing operations.
// Implementations: a QPainter one (platform/qt) and a recording one for tests.
class IDrawPort
{
public:
    virtual ~IDrawPort() = default;

    // Local coordinates: the local point (h, v) is drawn at the port's top-left corner.
    virtual void SetOrigin(std::int32_t h, std::int32_t v) = 0;
    virtual SPoint32 GetOrigin() const = 0;

    // The clip rectangle in local coordinates; nothing outside it is drawn.
    virtual void SetClipRect(const SRect32& clip) = 0;
    virtual SRect32 GetClipRect() const = 0;

    // The port's whole drawing area, in port coordinates (origin 0, 0).
    virtual SRect32 GetPortBounds() const = 0;
};

// The current port, as QuickDraw had one: panes focus on it, drawing code draws into it.
namespace UDrawPort
{
IDrawPort* Current();
void SetCurrent(IDrawPort* port);
} // namespace UDrawPort

// Makes a port current for a scope and restores the previous one.
class StDrawPortSetter
{
public:
    explicit StDrawPortSetter(IDrawPort* port)
        : mSaved(UDrawPort::Current())
    {
        UDrawPort::SetCurrent(port);
    }
    ~StDrawPortSetter() { UDrawPort::SetCurrent(mSaved); }
    StDrawPortSetter(const StDrawPortSetter&) = delete;
    StDrawPortSetter& operator=(const StDrawPortSetter&) = delete;

private:
    IDrawPort* mSaved;
};
