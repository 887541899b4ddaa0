#pragma once

#include "platform/framework/DrawTypes.h"
#include "platform/system/MacTypes.h"

class CRenderStrategyOptions;
class IDrawPort;

// The options of one drawing or rendering pass, which every drawing operation of the model
// receives. The patterns, the text port and the render options are borrowed.
class CDrawingOptions
{
public:
    // Bits of the track style: what the fill pass (Paint) and the outline pass (Frame) show.
    enum : SInt32
    {
        kTrackbedArea = 0x1,   // Paint: fill the trackbed band
        kTrackArea = 0x2,      // Paint: fill the band of the gauge (wins over kTrackbedArea)
        kOutlineOnly = 0x4,    // Paint: the centre line in the fill colour; Frame: no centre line
        kTrackMarks = 0x8,     // Frame: marks across both ends
        kJointCircles = 0x10,  // Frame
        kTrackbedEdges = 0x20, // Frame
        kRails = 0x40,         // Frame
        kCentreLine = 0x80,    // Frame (unless kOutlineOnly)
        kOpenJoints = 0x100,   // Frame: grey markers on open joints
        // Rails, trackbed edges, track marks and a trackbed fill.
        kDefaultTrackStyle = 0x69
    };

    CDrawingOptions() = default;
    CDrawingOptions(SInt32 style, bool fillFlag) : trackStyle(style), fill(fillFlag) {}
    CDrawingOptions(const CDrawingOptions&) = default;
    CDrawingOptions& operator=(const CDrawingOptions&) = default;
    virtual ~CDrawingOptions() = default;

    SInt32 trackStyle = kDefaultTrackStyle;
    // The pen pattern while the element is selected; null draws solid.
    const SPattern* selectionPattern = nullptr;
    // The pattern of the frame around a selected text.
    const SPattern* secondPattern = nullptr;
    // Fills use the selection pattern, outlines the selection colour.
    bool selected = false;
    bool fill = true;
    // When set, texts are drawn into this port instead of the current one.
    IDrawPort* textContext = nullptr;
    RGBColor fillColor{0xDDDD, 0xDDDD, 0xDDDD};
    RGBColor lineColor{0, 0, 0};
    RGBColor selectionColor{0xFFFF, 0, 0};
    // The options of the render strategy in use, for its renderers.
    CRenderStrategyOptions* renderOptions = nullptr;
};
