#pragma once

#include "platform/framework/LControlView.h"

struct SWindowHeaderInfo
{
    bool listViewHeader = false;
    FourCharCode impID = imp_WindowHeader;
};

// A window header ('winh'): the band at the top of a window's content, holding panes.
class LWindowHeader : public LControlView
{
public:
    LWindowHeader(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const SWindowHeaderInfo& info = {});
};
