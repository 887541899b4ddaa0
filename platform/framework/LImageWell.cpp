/*
 * Holds which image a well shows and reports clicks on it as the value message.
 */
#include "platform/framework/LImageWell.h"

LImageWell::LImageWell(const SPaneInfo& paneInfo, const SImageWellInfo& info)
    : LControlPane(paneInfo, SControlInfo{info.valueMessage, 0, 0, 0}, info.impID), mContent(info.content),
      mContentID(info.content == EImageWellContent::None ? 0 : info.contentID)
{
}

void LImageWell::SetContentInfo(EImageWellContent content, std::int32_t contentID)
{
    mContent = content;
    // None always pairs with id 0, as in the constructor, so GetContentID never answers a leftover
    // id.
    mContentID = content == EImageWellContent::None ? 0 : contentID;
    GetControlImp().DescriptorChanged();
    Refresh();
}

void LImageWell::HotSpotResult(std::int16_t hotSpot)
{
    BroadcastValueMessage();
}
