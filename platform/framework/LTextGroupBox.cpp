#include "platform/framework/LTextGroupBox.h"

#include "platform/framework/LControlSubPane.h"

LTextGroupBox::LTextGroupBox(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const STextGroupBoxInfo& info)
    : LControlView(paneInfo, viewInfo,
                   std::make_unique<LControlSubPane>(paneInfo, info.impID, info.title, info.textTraitsID))
{
}
