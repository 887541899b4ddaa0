/*
 * Converts between Qt's images and the drawing ports' 32-bit pixels: one way copies the pixels,
 * the other wraps the same memory.
 */
#include "platform/qt/UQtImage.h"

#include <cstring>
#include <vector>

CDrawImage UQtImage::ToDrawImage(const QImage& image)
{
    if (image.isNull()) {
        return {};
    }
    // After this each pixel takes four bytes, whatever depth the image came in, so a row can be
    // copied whole.
    const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const std::size_t width = std::size_t(premultiplied.width());
    std::vector<std::uint32_t> pixels(width * std::size_t(premultiplied.height()));
    // Rows may be padded in the image, never in the port's pixels.
    for (int y = 0; y < premultiplied.height(); ++y) {
        std::memcpy(&pixels[std::size_t(y) * width], premultiplied.constScanLine(y), width * sizeof(std::uint32_t));
    }
    return CDrawImage(premultiplied.width(), premultiplied.height(), std::move(pixels));
}

QImage UQtImage::View(const CDrawImage& image)
{
    if (image.IsNull()) {
        return {};
    }
    // This constructor neither copies nor frees the pixels. The row length is given because rows
    // are packed: a width of 10 makes 40 bytes.
    return QImage(reinterpret_cast<const uchar*>(image.Bits()), image.Width(), image.Height(),
                  qsizetype(image.Width()) * qsizetype(sizeof(std::uint32_t)),
                  image.IsOpaque() ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
}
