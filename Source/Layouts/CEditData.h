#pragma once

#include "platform/framework/FrameworkTypes.h"
#include "platform/system/MacTypes.h"

#include <cstdint>
#include <memory>

class CDDItem;
class CQVPrefs;
class CWorksheet;
class LDragTask;
class LView;

// The shared editing state: how every part of the program reaches the open worksheet, the
// canvas, the preferences and the running drag, and the attributes new shapes are made with.
// There is one, EData, set up at start-up by the program's objects (StProgramObjects), which
// delete its worksheet again before main returns; the record itself is never destroyed, so
// the exit handlers never delete a worksheet.
class CEditData
{
public:
    CEditData();
    // Deletes the open worksheet.
    ~CEditData();
    CEditData(const CEditData&) = delete;
    CEditData& operator=(const CEditData&) = delete;

    // Start-up and the program's end: the initial state (nothing open, the first colour of
    // the colour palette).
    void Initialize();
    // Tests: deletes the open worksheet and starts over as Initialize leaves it.
    void ResetForTesting() { Initialize(); }

    // The open worksheet, owned; null while none is open.
    std::unique_ptr<CWorksheet> edWorksheet;
    // The canvas of the worksheet window (the element panes' superview); null without one.
    LView* edCanvas = nullptr;
    CQVPrefs* edPrefs = nullptr;
    // The pane a drag from the railset palette carries, while such a drag runs.
    CDDItem* edPaletteItem = nullptr;
    // The element drag that is running; null when none.
    LDragTask* edDragTask = nullptr;
    // Set by performed actions and setting changes, cleared by a successful save.
    bool edModified = false;
    // The first colour of the colour palette's table, a light yellow on which black rails and
    // outlines show: the program takes it from the table at start-up, code without the
    // table starts with this one.
    static constexpr RGBColor kFirstPaletteColor{0xFFFF, 0xDDDD, 0x6666};

    // New shapes: filled with the current colour, their line thickness.
    bool edFillFlag = true;
    RGBColor edColor = kFirstPaletteColor;
    std::int16_t edLineThickness = 1;
    // The railset palette's preview zoom (percent) and span (millimetres).
    std::int16_t edPaletteZoom = 10;
    std::int16_t edPaletteSpan = 750;
    // Points of the element names on the canvas (see CWorksheet::SetZoomFactor).
    std::int16_t edNameTextSize = 9;
    // The available bounds of the main screen.
    Rect edScreenBounds{};
    // Bits that switch on the painters' debug decorations.
    std::uint32_t edDebugFlags = 0;
};

extern CEditData& EData;
