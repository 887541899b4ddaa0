#pragma once

#include "platform/framework/FrameworkTypes.h"
#include "platform/framework/LDragTask.h"
#include "platform/framework/TService.h"

// What the window system shows of a drag of our own while the user carries it: the drag's
// image, translucent, at LDragTask::GetImageTopLeft, following each step; and it watches for
// the key that breaks a drag off (Escape), which calls LDragTask::CancelDrag.
class IDragFeedback
{
public:
    virtual ~IDragFeedback() = default;

    virtual void DragStarted(LDragTask& drag) = 0;
    virtual void DragMoved(LDragTask& drag) = 0;
    virtual void DragEnded(LDragTask& drag) = 0;
};

// Headless: shows nothing; remembers where the image would be, for tests.
class CHeadlessDragFeedback : public IDragFeedback
{
public:
    void DragStarted(LDragTask& drag) override
    {
        mShowing = true;
        mImageTopLeft = drag.GetImageTopLeft();
    }
    void DragMoved(LDragTask& drag) override { mImageTopLeft = drag.GetImageTopLeft(); }
    void DragEnded(LDragTask& drag) override { mShowing = false; }

    bool IsShowing() const { return mShowing; }
    SPoint32 GetImageTopLeft() const { return mImageTopLeft; }
    void Reset() { *this = CHeadlessDragFeedback(); }

private:
    bool mShowing = false;
    SPoint32 mImageTopLeft{};
};

using DragFeedback = TService<IDragFeedback, CHeadlessDragFeedback>;
