/*
 * Checks the passage between QImage and CDrawImage, and the port's drawing of images, with Qt
 * itself as the reference. A small generated picture goes through UQtImage::ToDrawImage; its
 * pixels must equal Qt's own premultiplied conversion, and the view made back from it must share
 * its memory. The second test paints the picture with QPainter and with CQtDrawPort onto equal
 * white images, which must then match exactly.
 */
#include "platform/framework/CDrawImage.h"
#include "platform/qt/CQtDrawPort.h"
#include "platform/qt/UQtImage.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace
{
// A picture with every kind of coverage: opaque, partly covering and clear pixels.
QImage Picture(QImage::Format format)
{
    QImage image(7, 5, format);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The alpha runs from 0 at (0, 0) to 240 at (4, 0) and wraps to 44 at (5, 0), so
            // neighbouring pixels differ in coverage.
            const int alpha = image.hasAlphaChannel() ? (x * 60 + y * 17) % 256 : 255;
            image.setPixelColor(x, y, QColor(x * 36, 255 - y * 50, (x * y * 23) % 256, alpha));
        }
    }
    return image;
}

QImage White(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}
} // namespace

TEST(QtImage, ImagesOfAnyFormatBecomeTheirPremultipliedPixelsAndAreViewedWithoutACopy)
{
    for (QImage::Format format : {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32,
                                  QImage::Format_RGB888, QImage::Format_RGBA8888}) {
        SCOPED_TRACE(int(format));
        const QImage picture = Picture(format);
        const CDrawImage image = UQtImage::ToDrawImage(picture);
        ASSERT_FALSE(image.IsNull());
        EXPECT_EQ(image.Width(), 7);
        EXPECT_EQ(image.Height(), 5);
        EXPECT_EQ(image.IsOpaque(), !picture.hasAlphaChannel());
        // For this format QImage::pixel returns the stored premultiplied value, so it compares
        // directly with Pixel.
        const QImage premultiplied = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 7; ++x) {
                ASSERT_EQ(image.Pixel(x, y), premultiplied.pixel(x, y)) << x << "," << y;
            }
        }
        const QImage view = UQtImage::View(image);
        EXPECT_EQ(view.format(), image.IsOpaque() ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(view.constBits(), reinterpret_cast<const uchar*>(image.Bits()));
        // QImage's comparison also looks at the format, so an opaque view, which is RGB32, is
        // converted first.
        EXPECT_EQ(view.convertToFormat(QImage::Format_ARGB32_Premultiplied), premultiplied);
    }
    EXPECT_TRUE(UQtImage::ToDrawImage(QImage()).IsNull());
    EXPECT_TRUE(UQtImage::View(CDrawImage()).isNull());
}

TEST(QtImage, ThePortDrawsAnImageAsThePainterDrawsItsQImage)
{
    // What the icons and the about box did through the painter, pixel for pixel.
    struct SCase
    {
        QImage::Format format;
        QRect box;
        double opacity;
        bool smooth;
    };
    const SCase cases[] = {
        {QImage::Format_ARGB32_Premultiplied, QRect(3, 4, 7, 5), 1.0, false},
        {QImage::Format_ARGB32_Premultiplied, QRect(3, 4, 32, 20), 1.0, true},
        {QImage::Format_ARGB32_Premultiplied, QRect(-2, 6, 16, 16), 0.4, true},
        {QImage::Format_ARGB32_Premultiplied, QRect(5, 1, 4, 3), 0.25, true},
        {QImage::Format_RGB32, QRect(0, 0, 30, 30), 1.0, false},
        {QImage::Format_RGB32, QRect(1, 2, 30, 25), 0x9F00 / 65535.0, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.format) << " " << c.box.width() << "x" << c.box.height() << " "
                                        << c.opacity << " " << c.smooth);
        const QImage picture = Picture(c.format);
        QImage expected = White(40, 40);
        {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, c.smooth);
            painter.setOpacity(c.opacity);
            painter.drawImage(c.box, picture);
        }
        QImage drawn = White(40, 40);
        {
            CQtDrawPort port(&drawn);
            // The rectangle is given as top, left, bottom, right: the box at (-2, 6) of 16 by 16
            // becomes {6, -2, 22, 14}. The far edges are added up because QRect::bottom() and
            // right() lie one less than top plus height and left plus width.
            port.DrawImage(
                UQtImage::ToDrawImage(picture),
                SRect32{c.box.top(), c.box.left(), c.box.top() + c.box.height(), c.box.left() + c.box.width()},
                c.opacity, c.smooth ? EImageScaling::Smooth : EImageScaling::Nearest);
        }
        EXPECT_EQ(drawn, expected);
    }
}
