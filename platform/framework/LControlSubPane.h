#pragma once

#include "platform/framework/LControlPane.h"

// The control inside an LControlView that shows the view itself (a group box's frame, a
// placard, a header): covers the view, takes no clicks, no id of its own.
class LControlSubPane : public LControlPane
{
public:
    LControlSubPane(const SPaneInfo& viewPaneInfo, FourCharCode impID, const std::string& macRomanTitle = {},
                    std::int16_t textTraitsID = 0);

    std::int16_t FindHotSpot(const SPoint32& localPoint) const override { return 0; }

    // The pane settings of a control filling a view of the given settings.
    static SPaneInfo PaneInfoFor(const SPaneInfo& viewPaneInfo);
    // The height of a group box's title strip where its title is a control (check box,
    // pop-up): only that strip takes clicks. Hot spot 1 in the strip of the pane, else 0.
    static constexpr std::int32_t kTitleHeight = 22;
    static std::int16_t TitleStripHotSpot(const LPane& pane, const SPoint32& localPoint);
};
