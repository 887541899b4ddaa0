#pragma once

// Helpers of the test binaries that run on a real X server (Xvfb): a window's widget, and
// waiting for the server.
#include "platform/framework/LWindow.h"
#include "support/TestDeadlines.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QWidget>

#include <functional>

inline QWidget* HostOf(const LWindow& window)
{
    return static_cast<QWidget*>(window.GetHost().GetNativeHandle());
}

// Lets the X server and Qt exchange events until the condition holds (or the tests' patience
// runs out, when the server never answers).
inline bool HandleEventsUntil(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(Scaled(kTestPatience));
    while (!condition() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return condition();
}
