#pragma once

#include "program_driver/ProgramDriver.h"

#include <gtest/gtest.h>

#include <chrono>

// The railset palette of a fresh profile, which shows the bundled H0 library.
namespace RailsetPalette
{
// The palette's first piece, an S230 straight: the middle of its button, from the palette
// window's top-left (the pieces start right of the palette's pop-ups).
inline const QPoint kFirstPiece(244, 40);
inline constexpr double kFirstPieceLength = 230.0;

// The first piece dragged from the palette and dropped with the middle of its box at the
// screen point.
inline testing::AssertionResult DragTheFirstPieceTo(CProgramDriver& driver, QPoint drop)
{
    using namespace std::chrono_literals;
    const std::optional<SXWindow> palette = driver.WaitForWindow("Railsets");
    if (!palette) {
        return testing::AssertionFailure() << driver.Report("no railset palette");
    }
    const QPoint start = palette->frame.topLeft() + kFirstPiece;
    driver.GlideTo(start);
    driver.Drag(start, drop, 24);
    driver.WaitForWindowsToSettle(200ms);
    return testing::AssertionSuccess();
}
} // namespace RailsetPalette
