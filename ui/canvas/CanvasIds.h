#pragma once

#include "platform/framework/LPane.h"
#include "ui/toolkit/CColorSwatch.h"
#include "ui/toolkit/CQVWindows.h"

// The canvas's panes and messages. The window ids belong to the window registry
// (CQVWindows); the model's broadcasts to Source/Layouts/LayoutIds.h.

// The rulers of the worksheet window.
inline constexpr PaneIDT kHorizontalRulerPane = 1008;
inline constexpr PaneIDT kVerticalRulerPane = 1009;
// The height profile below the canvas.
inline constexpr PaneIDT kHeightProfilePane = 1010;

// What the canvas's tools ask of the program. About an element pane, through the panes'
// broadcaster (CDDItem::sBroadcaster) with the pane:
inline constexpr MessageT msg_ToolShowsElementInfo = 100006;
inline constexpr MessageT msg_ToolPaintsElement = 100008;
// The colour picked up from a filled element (null for an unfilled one), as a colour well
// tells its choice.
inline constexpr MessageT msg_ToolPicksColour = msg_ColorChosen;
inline constexpr MessageT msg_ToolEditsText = 100012;
// A new text element at the mouse: through the panes' broadcaster, or the canvas's own on
// the empty canvas.
inline constexpr MessageT msg_ToolNewTextElement = 100011;
