/*
 * Draws a picture by id through one drawer function shared by all pictures, and redraws when the
 * id is set.
 */
#include "platform/framework/LPicture.h"

namespace
{
LPicture::TPictureDrawer& PictureDrawer()
{
    static LPicture::TPictureDrawer drawer;
    return drawer;
}
} // namespace

LPicture::LPicture(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const SPictureInfo& info)
    : LView(paneInfo, viewInfo), mPictureID(info.pictureID)
{
}

void LPicture::SetPictureID(std::int32_t pictureID)
{
    mPictureID = pictureID;
    Refresh();
}

void LPicture::SetPictureDrawer(TPictureDrawer drawer)
{
    PictureDrawer() = std::move(drawer);
}

void LPicture::DrawSelf()
{
    SRect32 frame;
    // The frame is filled in by the condition itself, which also fails when no part of the picture
    // is revealed.
    if (const TPictureDrawer& drawer = PictureDrawer(); drawer && CalcLocalFrameRect(frame)) {
        drawer(mPictureID, frame);
    }
}
