#pragma once

#include "platform/framework/FrameworkEvents.h"

#include <cstdint>

class CBackgroundView;
class CDDItem;

// What one tool of the worksheet does with the mouse: on the empty canvas (a click, the drag
// that follows it, the mouse-up, the cursor) and on an element pane (whether its clicks go to
// the pane at all, the click, the cursor, the hover). CToolMode keeps one object per tool
// mode and hands the current one to the canvas, which forwards to it, and through the
// canvas's IElementPaneCanvas to the element panes. All points are port points.
class CCanvasTool
{
public:
    virtual ~CCanvasTool() = default;
    CCanvasTool(const CCanvasTool&) = delete;
    CCanvasTool& operator=(const CCanvasTool&) = delete;

    // --- On the empty canvas

    // A click that no element pane took (the canvas has done its own part of it). True when
    // the canvas is to follow the mouse until the button comes up: its moves then go to
    // DragOnCanvas, its release to MouseUp.
    virtual bool ClickCanvas(CBackgroundView& canvas, const SMouseDownEvent& mouseDown) = 0;
    virtual void DragOnCanvas(CBackgroundView&, const SPoint32&, const EventRecord&) {}
    // Whether a drag step to the point the mouse already was at counts (a changed modifier).
    virtual bool DragsInPlace() const { return false; }
    // The button came up over the canvas or one of its panes: a rectangle or circle being
    // drawn ends (CBackgroundView::FinishDrawnShape).
    virtual void MouseUp(CBackgroundView& canvas);
    // The layout the tool works on goes (closed, replaced): a gesture of the tool that lives
    // from one event to the next ends here, so that nothing of it reaches the next layout. By
    // default as its mouse-up ends it.
    virtual void EndGesture(CBackgroundView& canvas) { MouseUp(canvas); }
    virtual void AdjustCanvasCursor(const CBackgroundView& canvas) const;

    // --- On an element pane

    // Whether the tool's clicks go to the element pane under the mouse rather than to the
    // canvas behind it.
    virtual bool ClicksElements() const { return false; }
    // Whether the tool looks through the elements at the canvas (no pane contains the mouse).
    virtual bool SeesThroughElements() const { return false; }
    virtual void ClickElement(CBackgroundView&, CDDItem&, const SMouseDownEvent&) {}
    // By default the canvas's cursor for the tool.
    virtual void AdjustElementCursor(CBackgroundView& canvas, CDDItem& pane, const SPoint32& portPoint,
                                     const EventRecord& event) const;
    // The mouse moved over the pane (the canvas's own hover handling follows).
    virtual void ElementMouseWithin(CDDItem&) {}

protected:
    CCanvasTool() = default;

    // Theme cursors of the old platform and colour cursor ids, as CQVMouseCursor knows them.
    static constexpr std::int32_t kThemeArrow = 0;
    static constexpr std::int32_t kThemeIBeam = 4;
    static constexpr std::int32_t kThemeCross = 5;
    static constexpr std::int32_t kThemeClosedHand = 8;
    static constexpr std::int32_t kThemeOpenHand = 9;
    static constexpr std::int16_t kInfoCursor = 203;
    static constexpr std::int16_t kFirstDirectionCursor = 205;
    static constexpr std::int16_t kJointSelectionCursor = 213;
    static constexpr std::int16_t kEyedropperCursor = 224;

    static void SetThemeCursor(std::int32_t id);
    static void SetColorCursor(std::int16_t id);
};
