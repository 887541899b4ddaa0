#pragma once

#include "platform/framework/LPane.h"

#include <cstdint>

// A pane that shows one of the system's icons by its type code ('caut', 'note', 'stop',
// 'fldr', ...), centred in its frame and dimmed while the pane is disabled. A type the
// system has no icon for shows nothing.
class CSysIconPane : public LPane
{
public:
    static constexpr FourCharCode kClassID = MakeFourCharCode("SyIc");

    CSysIconPane(const SPaneInfo& paneInfo, std::uint32_t iconType);

    std::uint32_t GetIconType() const { return mIconType; }
    // Whether the system has an icon for the type.
    static bool HasIcon(std::uint32_t iconType);

protected:
    void DrawSelf() override;

private:
    std::uint32_t mIconType;
};
