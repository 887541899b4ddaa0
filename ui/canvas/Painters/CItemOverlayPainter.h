#pragma once

#include "platform/framework/FrameworkTypes.h"

class CCompositeItemGeometry;
class CDDItem;

// One element pane's overlay graphics: the point handles of a selected polygon, line or
// flex track, and the operation flags of its joints. Made on the stack for one drawing.
class CItemOverlayPainter
{
public:
    explicit CItemOverlayPainter(CDDItem* pane);

    void Draw();
    // The handles of the element's first component, which must be a polygon.
    void DrawPolyHandles(CCompositeItemGeometry* element, double zoom);

private:
    CDDItem* mPane;
};
