/*
 * Forwards each append unchanged to the canvas and returns the canvas's own result.
 */
#include "ui/canvas/Canvas/CCanvasAppender.h"

#include "ui/canvas/Canvas/CBackgroundView.h"

bool CCanvasAppender::AppendItem(CJoint* target, int index, CDDItem* source, const CGradeVector* grade)
{
    return mCanvas.AppendItem(target, index, source, grade);
}
