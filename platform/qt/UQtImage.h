#pragma once

#include "platform/framework/CDrawImage.h"

#include <QImage>

// Qt's images as the drawing ports' and back.
class UQtImage
{
public:
    // The image's pixels, premultiplied; null for a null image.
    static CDrawImage ToDrawImage(const QImage& image);
    // The pixels without a copy, for the painter to read while image lives: an opaque image
    // as Format_RGB32 (the painter copies it rather than blending), the others as
    // Format_ARGB32_Premultiplied.
    static QImage View(const CDrawImage& image);
};
