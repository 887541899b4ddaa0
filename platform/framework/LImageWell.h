#pragma once

#include "platform/framework/LControlPane.h"

// What an image well shows: an icon or a picture of the program's bundle, by its id.
enum class EImageWellContent
{
    None,
    Icon,
    Picture
};

struct SImageWellInfo
{
    MessageT valueMessage = msg_Nothing;
    EImageWellContent content = EImageWellContent::None;
    std::int32_t contentID = 0;
    FourCharCode impID = imp_ImageWell;
};

// An image well ('iwel'): a sunken frame showing an icon or a picture, which the program
// may change. A click broadcasts the value message.
class LImageWell : public LControlPane
{
public:
    LImageWell(const SPaneInfo& paneInfo, const SImageWellInfo& info);

    EImageWellContent GetContent() const { return mContent; }
    std::int32_t GetContentID() const { return mContentID; }
    // Shows another icon or picture (an id with EImageWellContent::None shows nothing).
    void SetContentInfo(EImageWellContent content, std::int32_t contentID);

    std::int16_t FindHotSpot(const SPoint32& localPoint) const override { return 1; }

protected:
    void HotSpotResult(std::int16_t hotSpot) override;

private:
    EImageWellContent mContent;
    std::int32_t mContentID;
};
