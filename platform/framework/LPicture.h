#pragma once

#include "platform/framework/LView.h"

#include <cstdint>
#include <functional>

struct SPictureInfo
{
    std::int32_t pictureID = 0;
};

// A view that shows a picture of the program's bundle ('pict') behind its subpanes. The
// picture is drawn by the picture drawer the window system installs (none headless: a
// picture then draws nothing).
class LPicture : public LView
{
public:
    LPicture(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const SPictureInfo& info);

    std::int32_t GetPictureID() const { return mPictureID; }
    void SetPictureID(std::int32_t pictureID);

    // Draws the picture into the local rectangle of the current drawing port.
    using TPictureDrawer = std::function<void(std::int32_t pictureID, const SRect32& localFrame)>;
    static void SetPictureDrawer(TPictureDrawer drawer);

protected:
    void DrawSelf() override;

private:
    std::int32_t mPictureID;
};
