#pragma once

#include "foundation/CRect/DRect.h"
#include "platform/framework/CRecordingDrawPort.h"
#include "platform/framework/FrameworkTypes.h"

#include <memory>

class CDDItem;

// A picture of an element pane's element centred in a frame, as the railset palette's piece
// buttons show it: grey on a dark outline, outlines drawn as centre lines, a label instead
// of the element when it does not fit. The picture is a recording that can be replayed into
// any port (a pixel port for an image).
class CPictFromCDDItem
{
public:
    // The pane is borrowed.
    explicit CPictFromCDDItem(CDDItem* pane) : mPane(pane) {}
    virtual ~CPictFromCDDItem() = default;

    // A recording port over the frame holding the element at the zoom, its box centred.
    std::unique_ptr<CRecordingDrawPort> CreatePict(double zoom, const SRect32& frame, bool selected) const;
    // The drawing step into the current port: the element at (box left + 10, box top + 10).
    void DrawItem(const DRect& box, double zoom, const SRect32& frame, bool selected) const;

private:
    CDDItem* mPane;
};
