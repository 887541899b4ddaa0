#pragma once

#include "platform/framework/LControlView.h"

struct STextGroupBoxInfo
{
    std::string title{}; // Mac Roman
    std::int16_t textTraitsID = 0;
    bool primary = true;
    FourCharCode impID = imp_TextGroupBox;
};

// A titled frame round a group of panes ('tgbx'); the panes are its subpanes.
class LTextGroupBox : public LControlView
{
public:
    LTextGroupBox(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const STextGroupBoxInfo& info);
};
