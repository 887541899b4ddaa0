#include "platform/qt/LGWorld.h"

#include "platform/qt/CQtDrawPort.h"
#include "platform/qt/UQtImage.h"

#include <QColor>

#include <algorithm>

LGWorld::LGWorld(const SRect32& localFrame, const RGBColor& background)
    : mFrame(localFrame),
      mImage(std::max(localFrame.Width(), 1), std::max(localFrame.Height(), 1), QImage::Format_ARGB32_Premultiplied)
{
    mImage.fill(QColor::fromRgba64(background.red, background.green, background.blue));
    mPort = std::make_unique<CQtDrawPort>(&mImage);
    mPort->SetOrigin(localFrame.left, localFrame.top);
    mPort->SetClipRect(localFrame);
}

LGWorld::~LGWorld()
{
    EndDrawing();
}

void LGWorld::BeginDrawing()
{
    if (mDrawing) {
        return;
    }
    mSavedPort = UDrawPort::Current();
    UDrawPort::SetCurrent(mPort.get());
    mDrawing = true;
}

void LGWorld::EndDrawing()
{
    if (!mDrawing) {
        return;
    }
    mPort->Flush();
    UDrawPort::SetCurrent(mSavedPort);
    mDrawing = false;
}

IDrawPort& LGWorld::GetPort()
{
    return *mPort;
}

const QImage& LGWorld::GetImage()
{
    mPort->Flush();
    return mImage;
}

void LGWorld::CopyImage(IDrawPort& destination, const SRect32& destRect)
{
    // Through the port's own image call, so any port that holds pixels takes the copy.
    destination.DrawImage(UQtImage::ToDrawImage(GetImage()), destRect);
}
