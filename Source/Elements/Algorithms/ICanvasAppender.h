#pragma once

#include "platform/framework/TService.h"

class CDDItem;
class CGradeVector;
class CJoint;

// What joining track ends asks of the canvas: appending a copy of an element at an open
// joint, as an undoable insertion. The canvas installs itself; the default works on the
// open worksheet directly.
class ICanvasAppender
{
public:
    virtual ~ICanvasAppender() = default;
    // A copy of the source's element, its free joint number index (number 0 when it has only
    // one) on the target and opposing it, coloured as the target's element when the
    // preference QVAutoColorize is on (else as new shapes are); with a grade it keeps its
    // height and takes the grade, without one it lies level at the target's height. Its
    // free joints are connected with those lying on them. False when nothing was inserted.
    virtual bool AppendItem(CJoint* target, int index, CDDItem* source, const CGradeVector* grade) = 0;
};

// Without a canvas: the copy is added to the open worksheet (without undo).
class CWorksheetCanvasAppender : public ICanvasAppender
{
public:
    bool AppendItem(CJoint* target, int index, CDDItem* source, const CGradeVector* grade) override;
};

using CanvasAppender = TService<ICanvasAppender, CWorksheetCanvasAppender>;
