#pragma once

#include "app/QuorvelCommands.h"

#include <cstdint>

class CQVPrefs;
class CToolbarColorCtrl;
class CToolbarLineWidthCtrl;
class LAttachable;
class LListener;

// What the application's start-up does for the toolbar (window 3000) and the colour
// palette (window 4000) once both are registered: builds the toolbar, wires its colour,
// line-width, undo, redo and tool buttons, and links the colour controls to each other.
class UToolbarStartUp
{
public:
    // Colour messages: the colour controls' value message (colour the selection).
    static constexpr std::int32_t kMsgColorizeSelection = msg_ColorizeSelection;
    static constexpr std::int32_t kColorTableID = clut_Colors;
    static constexpr std::int32_t kColorButtonID = pane_ColorButton;
    static constexpr std::int32_t kLineWidthButtonID = pane_LineWidthButton;
    static constexpr std::int32_t kUndoButtonID = pane_UndoButton;
    static constexpr std::int32_t kRedoButtonID = pane_RedoButton;
    static constexpr std::int32_t kColorPaletteControlID = pane_ColorSwatches;
    static constexpr std::int32_t kColorChooserControlID = pane_ColorWell;

    struct SToolbarControls
    {
        CToolbarColorCtrl* color = nullptr;
        CToolbarLineWidthCtrl* lineWidth = nullptr;
    };

    // The toolbar built (CQVToolbarManager::CreateToolbar with the application as listener
    // and host); the colour button with message 100009, colour table 1000 and the editing
    // state's colour; the editing state's line width from the line-width button; the
    // enablers of colour, line width, undo and redo on the host; the tool buttons (from
    // CToolMode::kFirstToolButtonID on) in one radio group the toolbar window owns. A missing window or button ends the
    // program. prefs: for the report of a missing colour button.
    static SToolbarControls InitializeToolbar(LListener* application, LAttachable* host, const CQVPrefs& prefs);

    // The colour palette's swatches (4001, table 1000) and colour well (4002) with message
    // 100009, linked with the toolbar's colour button and the element panes so that each
    // shows the colour chosen in another; the well shows the editing state's colour.
    static void InitColorPalette(CToolbarColorCtrl* toolbarColor);
};
