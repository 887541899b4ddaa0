#pragma once

#include "platform/framework/LControlPane.h"

struct SStaticTextInfo
{
    std::string text{}; // Mac Roman
    std::int16_t textTraitsID = 0;
    bool multiLine = true;
    FourCharCode impID = imp_StaticText;
};

// A text the user does not edit ('stxt'): a label, a value shown.
class LStaticText : public LControlPane
{
public:
    LStaticText(const SPaneInfo& paneInfo, const SStaticTextInfo& info);

    void SetText(const std::string& macRomanText) { SetDescriptor(macRomanText); }
    std::string GetText() const { return GetDescriptor(); }
};
