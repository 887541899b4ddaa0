#pragma once

#include "platform/framework/FrameworkEvents.h"

#include <QPoint>
#include <Qt>

#include <cstdint>
#include <optional>

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
class QWidget;

// Qt's input as the class library's event records: Command = Ctrl, Option = Alt,
// Control = Meta, Shift = Shift; the old platform's key codes and character codes, Mac
// Roman for printing characters; the test clock's ticks.
class UQtEvents
{
public:
    static std::uint16_t ModifiersFrom(Qt::KeyboardModifiers modifiers);
    // Null when the key makes no event the class library knows (a lone modifier key); a
    // printing character Mac Roman cannot hold gives outUnrepresentable = true.
    static std::optional<EventRecord> KeyEventFrom(const QKeyEvent& event, bool* outUnrepresentable = nullptr);
    static EventRecord MouseEventFrom(const QMouseEvent& event, std::uint16_t what);
    // The pixels a wheel event scrolls (positive: shows what lies right and below).
    static void WheelPixelsFrom(const QWheelEvent& event, std::int32_t& outDH, std::int32_t& outDV);
    static SPoint32 PointFrom(const QPoint& point) { return SPoint32{point.x(), point.y()}; }
};
