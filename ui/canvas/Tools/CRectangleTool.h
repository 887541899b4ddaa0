#pragma once

#include "ui/canvas/Tools/CCanvasTool.h"

// Tool 8: a rectangle from the click to the mouse-up (shift: a square; option: centred on the
// click), its size in a tag while it is drawn.
class CRectangleTool : public CCanvasTool
{
public:
    enum class EState
    {
        kIdle,
        // A rectangle was begun at the click and follows the mouse until the button comes up.
        kSizing
    };

    bool ClickCanvas(CBackgroundView& canvas, const SMouseDownEvent& mouseDown) override;
    void DragOnCanvas(CBackgroundView& canvas, const SPoint32& portPoint, const EventRecord& event) override;
    void MouseUp(CBackgroundView& canvas) override;
    void AdjustCanvasCursor(const CBackgroundView& canvas) const override;

    EState GetState() const { return mState; }

private:
    EState mState = EState::kIdle;
    // Image pixels of the click.
    SPoint32 mStart{};
};
