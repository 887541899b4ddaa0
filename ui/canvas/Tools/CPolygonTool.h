#pragma once

#include "ui/canvas/Tools/CCanvasTool.h"

// Tools 9 (polygon) and 11 (line): the first click begins the shape, each further click adds
// a point and a double click finishes it. The shape is drawn across many clicks: a tool change
// finishes it too, and a polygon of too few points is taken back by the tool itself.
class CPolygonTool : public CCanvasTool
{
public:
    enum class EState
    {
        kIdle,
        // A shape was begun and takes the next clicks as its points.
        kDrawing
    };

    explicit CPolygonTool(bool line) : mLine(line) {}

    bool ClickCanvas(CBackgroundView& canvas, const SMouseDownEvent& mouseDown) override;
    // The shape goes on after the mouse-up.
    void MouseUp(CBackgroundView&) override {}
    void EndGesture(CBackgroundView&) override { FinishShape(); }
    void AdjustCanvasCursor(const CBackgroundView& canvas) const override;

    // Drawing while a shape being drawn is left (an undo that took it out ends the drawing).
    static EState GetState();
    // Ends the shape being drawn, if any (of either tool): a polygon too small to keep is taken
    // out again, its insertion undone when that is the action held for undo, so no undo step
    // is left holding a deleted pane.
    static void FinishShape();

private:
    void BeginShape(CBackgroundView& canvas, const SMouseDownEvent& mouseDown);
    void AddPoint(CBackgroundView& canvas, const SMouseDownEvent& mouseDown);

    bool mLine;
};
