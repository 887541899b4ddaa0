#pragma once

#include "Source/Elements/Algorithms/ICanvasAppender.h"

class CBackgroundView;

// The canvas's side of appending at a joint: the copy goes in as one undoable insertion.
// Installed by the worksheet window's set-up for as long as its canvas lives.
class CCanvasAppender : public ICanvasAppender
{
public:
    explicit CCanvasAppender(CBackgroundView& canvas) : mCanvas(canvas) {}
    bool AppendItem(CJoint* target, int index, CDDItem* source, const CGradeVector* grade) override;

private:
    CBackgroundView& mCanvas;
};
