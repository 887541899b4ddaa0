#pragma once

#include "platform/framework/LPane.h"
#include "ui/toolkit/CQVWindows.h"

// The canvas's panes and messages. The window ids belong to the window registry
// (CQVWindows); the model's broadcasts to Source/Layouts/LayoutIds.h.

// The rulers of the worksheet window.
inline constexpr PaneIDT kHorizontalRulerPane = 1008;
inline constexpr PaneIDT kVerticalRulerPane = 1009;
// The height profile below the canvas.
inline constexpr PaneIDT kHeightProfilePane = 1010;
