#pragma once

#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/LPane.h"
#include "ui/toolkit/controls/CColorSwatch.h"
#include "ui/toolkit/resources/CQVWindows.h"

// The canvas's panes and messages. The window ids belong to the window registry
// (CQVWindows); the model's broadcasts to Source/Layouts/LayoutIds.h.

// The rulers of the worksheet window.
inline constexpr PaneIDT kHorizontalRulerPane = 1008;
inline constexpr PaneIDT kVerticalRulerPane = 1009;
// The height profile below the canvas.
inline constexpr PaneIDT kHeightProfilePane = 1010;

// What the canvas asks of the program shell: a layout file dropped on it to be opened, and a
// library file dropped on it to be sampled in a worksheet.
inline constexpr MessageT msg_OpenDroppedLayout = 100002;
inline constexpr MessageT msg_SampleFromDroppedLibrary = 100003;

// The canvas's dialogs (each its layout id): editors of elements and the track dialogs.
inline constexpr std::int32_t kRotateElementsDialog = 11000;    // the rotation of the selection
inline constexpr std::int32_t kMoveElementsDialog = 12000;      // the move of the selection by a distance
inline constexpr std::int32_t kCircleEditorDialog = 16000;      // a circle's editor
inline constexpr std::int32_t kRectangleEditorDialog = 17000;   // a rectangle's editor
inline constexpr std::int32_t kGradeHeightDialog = 18000;       // the grade or level of a track
inline constexpr std::int32_t kGradeSectionDialog = 18500;      // the grade of a section
inline constexpr std::int32_t kPolygonEditDialog = 22000;       // a polygon's or line's editor
inline constexpr std::int32_t kFlexTrackEditorDialog = 23000;   // a flex track's editor
inline constexpr std::int32_t kFlexTrackChooserDialog = 25000;  // the choice of a flex track piece
inline constexpr std::int32_t kConnectWithTracksDialog = 27000; // the joining of two joints with tracks
inline constexpr std::int32_t kTrackStyleDialog = 29000;        // the track style
inline constexpr std::int32_t kScaleFactorDialog = 32000;       // the scale factor
inline constexpr std::int32_t kCreateHelixDialog = 32500;       // the building of a helix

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

// The menu item that shows one element's information, with the element's name (the
// contextual menus and the program's Selection Info).
inline constexpr STextKey txt_ElementInfo = ProgramText(42);
