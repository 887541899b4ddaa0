#pragma once

#include "platform/framework/IDrawPort.h"
#include "platform/qt/CQtDrawPort.h"

#include <QImage>

#include <cstdlib>

// A white image with a QPainter port on it, current while it lives, whose pixels the
// screenshot tests of the toolkit sample.
class CToolkitPixels
{
public:
    CToolkitPixels(std::int32_t width, std::int32_t height) : mImage(MakeImage(width, height)), mPort(&mImage)
    {
        mSaved = UDrawPort::Current();
        UDrawPort::SetCurrent(&mPort);
    }
    ~CToolkitPixels() { UDrawPort::SetCurrent(mSaved); }
    CToolkitPixels(const CToolkitPixels&) = delete;
    CToolkitPixels& operator=(const CToolkitPixels&) = delete;

    IDrawPort& Port() { return mPort; }

    // The pixel at port coordinates, in 8 bits a component.
    QRgb Pixel(std::int32_t x, std::int32_t y)
    {
        mPort.Flush();
        return static_cast<const QImage&>(mImage).pixel(x, y);
    }

    // Whether the pixel is the colour within tolerance (8-bit components).
    bool Is(std::int32_t x, std::int32_t y, const RGBColor& color, int tolerance = 2)
    {
        QRgb p = Pixel(x, y);
        return std::abs(qRed(p) - color.red / 257) <= tolerance &&
               std::abs(qGreen(p) - color.green / 257) <= tolerance &&
               std::abs(qBlue(p) - color.blue / 257) <= tolerance;
    }

private:
    static QImage MakeImage(std::int32_t width, std::int32_t height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }

    QImage mImage;
    CQtDrawPort mPort;
    IDrawPort* mSaved = nullptr;
};
