/*
 * Shapes a control after the view that holds it: the view's width and height are copied, other
 * pane settings stay at their defaults.
 */
#include "platform/framework/LControlSubPane.h"

LControlSubPane::LControlSubPane(const SPaneInfo& viewPaneInfo, FourCharCode impID, const std::string& macRomanTitle,
                                 std::int16_t textTraitsID)
    : LControlPane(PaneInfoFor(viewPaneInfo), SControlInfo{}, impID, macRomanTitle, textTraitsID)
{
}

std::int16_t LControlSubPane::TitleStripHotSpot(const LPane& pane, const SPoint32& localPoint)
{
    SRect32 frame;
    pane.CalcLocalFrameRect(frame);
    // With kTitleHeight 22 and a frame top of 0, v = 21 gives 1 and v = 22 gives 0.
    return localPoint.v < frame.top + kTitleHeight ? 1 : 0;
}

SPaneInfo LControlSubPane::PaneInfoFor(const SPaneInfo& viewPaneInfo)
{
    SPaneInfo info;
    info.width = viewPaneInfo.width;
    info.height = viewPaneInfo.height;
    info.bindings = SBooleanRect{true, true, true, true};
    return info;
}
