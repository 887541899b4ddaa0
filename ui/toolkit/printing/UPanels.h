#pragma once

#include "platform/framework/PanelPosition.h"

#include <cstdint>

class LPane;
class LView;

// Panes that print differently from page to page take part in printing through this mixin.
class LPanelPrinting
{
public:
    virtual ~LPanelPrinting() = default;

    // The panel about to print, told before the views scroll to it.
    virtual void PanelBegins(const PanelPosition&) {}
    // A view whose contents print at the same place on every page does not scroll.
    virtual bool ScrollsToPanels() const { return true; }
};

// The class library's panels: a view's image cut into tiles of its frame's size, edge to edge.
// A frame of W x H and an image of IW x IH give ((IW - 1) div W) + 1 panels across and
// ((IH - 1) div H) + 1 down (1 when a size is not positive); panel (h, v) shows the image
// rectangle from ((h - 1) W, (v - 1) H) of size W x H.
namespace UPanels
{
void CountPanels(const LView& view, std::uint32_t& outHoriz, std::uint32_t& outVert);
// Scrolls so that the panel's tile lies in the frame; a panel outside the counts does nothing
// (false).
bool ScrollToPanel(LView& view, const PanelPosition& panel);
// Prints the pane's tree for the panel into the current port: tells the panes that take part,
// scrolls every view that scrolls to it, then draws, each pane cut to what its views reveal.
void PrintPanel(LPane& root, const PanelPosition& panel);
} // namespace UPanels
