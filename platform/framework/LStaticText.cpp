#include "platform/framework/LStaticText.h"

LStaticText::LStaticText(const SPaneInfo& paneInfo, const SStaticTextInfo& info)
    : LControlPane(paneInfo, SControlInfo{}, info.impID, info.text, info.textTraitsID)
{
    SetDataTag(kControlEntireControl, tag_MultiLine, {std::uint8_t(info.multiLine ? 1 : 0)});
}
