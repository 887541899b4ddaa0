#pragma once

#include "platform/framework/FrameworkTypes.h"

#include <string>

class CDDItem;

// The debug decorations of one element pane (switched on by the editing state's debug
// bits): its frame, the centre of its element, its component counts and its layer's name.
class CItemDebugDecorationsPainter
{
public:
    static constexpr RGBColor kFrameColor{0xFFFF, 0x0000, 0xFFFF};
    static constexpr RGBColor kCountsColor{0xFF00, 0xFF00, 0x4000};
    static constexpr RGBColor kLayerColor{0x4000, 0x4000, 0x4000};

    explicit CItemDebugDecorationsPainter(CDDItem* pane);

    void DrawFrame();
    void DrawCenterCross();
    void DrawComponentCounts();
    void DrawLayerName();

private:
    // The frame inset by 10 and moved down by half its height.
    void DrawDebugText(const std::string& text, const RGBColor& colour);

    CDDItem* mPane;
    SRect32 mFrame;
    bool mHasFrame = false;
};
