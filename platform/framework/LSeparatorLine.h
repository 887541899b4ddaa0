#pragma once

#include "platform/framework/LControlPane.h"

struct SSeparatorLineInfo
{
    FourCharCode impID = imp_SeparatorLine;
};

// A separator line ('sepl'), horizontal or vertical by its frame's shape; takes no clicks.
class LSeparatorLine : public LControlPane
{
public:
    LSeparatorLine(const SPaneInfo& paneInfo, const SSeparatorLineInfo& info = {});
    std::int16_t FindHotSpot(const SPoint32& localPoint) const override { return 0; }
};
