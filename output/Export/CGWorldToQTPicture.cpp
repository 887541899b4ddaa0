#include "output/Export/CGWorldToQTPicture.h"

#include "output/Export/UImageEncoders.h"

#include <QBuffer>
#include <QImageWriter>

#include <new>

namespace
{
// What Qt's writers are given: the rendered pixels are opaque, so they are read as RGB
// without the copy a conversion would make.
QImage OpaqueView(const QImage& image)
{
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_ARGB32_Premultiplied) {
        return image;
    }
    return QImage(image.constBits(), image.width(), image.height(), image.bytesPerLine(), QImage::Format_RGB32);
}

constexpr int kJPEGQuality = 90; // thin track lines stay clean
constexpr int kTIFFCompressionLZW = 1;
} // namespace

CGWorldToQTPicture::CGWorldToQTPicture(FourCharCode fileType, const QImage& image) : mFileType(fileType), mImage(image)
{
}

OSErr CGWorldToQTPicture::Export(std::FILE* stream)
{
    if (stream == nullptr || mImage.isNull()) {
        return paramErr;
    }
    try {
        switch (mFileType) {
        case kPNG:
            return ExportThroughQt(stream, "png");
        case kJPEG:
            return ExportThroughQt(stream, "jpeg");
        case kTIFF:
            return ExportThroughQt(stream, "tiff");
        case kPSD:
            if (mImage.width() > UImageEncoders::kMaxPSDSide || mImage.height() > UImageEncoders::kMaxPSDSide) {
                return paramErr;
            }
            return UImageEncoders::WritePSD(mImage, stream) ? noErr : ioErr;
        case kPICT:
            return UImageEncoders::WritePICT(mImage, stream) ? noErr : ioErr;
        default:
            return paramErr;
        }
    } catch (const std::bad_alloc&) {
        return memFullErr;
    }
}

OSErr CGWorldToQTPicture::ExportThroughQt(std::FILE* stream, const char* format)
{
    if (!QImageWriter::supportedImageFormats().contains(format)) {
        return paramErr; // the plug-in is missing
    }
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        if (mFileType == kJPEG) {
            writer.setQuality(kJPEGQuality);
        } else if (mFileType == kTIFF) {
            writer.setCompression(kTIFFCompressionLZW);
        }
        if (!writer.write(OpaqueView(mImage))) {
            return ioErr;
        }
    }
    return std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream) == std::size_t(bytes.size()) ? noErr
                                                                                                             : ioErr;
}
