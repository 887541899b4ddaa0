#pragma once

#include "platform/framework/CRasterDrawPort.h"
#include "platform/system/MacTypes.h"

class CCompositeItemGeometry;

// Decides whether a point of the canvas lies on an element by drawing the element into a
// picture of one pixel and looking at that pixel. Each detector has its own pixel, so
// detectors never share state (a worker thread may test elements too).
class CCIGHitDetection
{
public:
    // The element (borrowed) and the track style to draw it with.
    CCIGHitDetection(CCompositeItemGeometry* element, SInt32 trackStyle);
    virtual ~CCIGHitDetection() = default;
    CCIGHitDetection(const CCIGHitDetection&) = delete;
    CCIGHitDetection& operator=(const CCIGHitDetection&) = delete;

    // (x, y): the point in the element pane's drawing coordinates (pixels, the pane's margin
    // taken off) at the zoom. The pen is 5 pixels per whole zoom step, so below zoom 1 only
    // filled areas are hit.
    bool IsHit(double x, double y, double zoom);
    // The drawing step of IsHit, into the current port: erases the pixel and draws the
    // element filled black, the point brought next to pixel (0, 0).
    void DrawForHitTest(double x, double y, double zoom);

private:
    CCompositeItemGeometry* mElement;
    SInt32 mTrackStyle;
    CRasterDrawPort mPixel;
};
