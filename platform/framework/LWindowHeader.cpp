#include "platform/framework/LWindowHeader.h"

#include "platform/framework/LControlSubPane.h"

LWindowHeader::LWindowHeader(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const SWindowHeaderInfo& info)
    : LControlView(paneInfo, viewInfo, std::make_unique<LControlSubPane>(paneInfo, info.impID))
{
}
