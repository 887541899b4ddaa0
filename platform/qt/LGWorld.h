#pragma once

#include "platform/framework/FrameworkTypes.h"

#include <QImage>

#include <memory>

class CQtDrawPort;
class IDrawPort;

// An offscreen drawing port: an image of a local rectangle's size that panes draw into as
// into their window (same local coordinates) and that is then copied to a port at once,
// so what is built up in steps shows without flicker.
class LGWorld
{
public:
    // The image starts filled with the background colour.
    explicit LGWorld(const SRect32& localFrame, const RGBColor& background = RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
    ~LGWorld();
    LGWorld(const LGWorld&) = delete;
    LGWorld& operator=(const LGWorld&) = delete;

    // Makes the world the current port (local coordinates of the frame) until EndDrawing;
    // the port current before comes back then.
    void BeginDrawing();
    void EndDrawing();
    IDrawPort& GetPort();

    // Copies the image into destRect of a port (scaled to fit) through its image call.
    void CopyImage(IDrawPort& destination, const SRect32& destRect);
    // The pixels drawn so far.
    const QImage& GetImage();
    const SRect32& GetFrame() const { return mFrame; }

private:
    SRect32 mFrame;
    QImage mImage;
    std::unique_ptr<CQtDrawPort> mPort;
    IDrawPort* mSavedPort = nullptr;
    bool mDrawing = false;
};
