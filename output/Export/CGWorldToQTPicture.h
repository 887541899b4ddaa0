#pragma once

#include "platform/system/MacTypes.h"

#include <QImage>

#include <cstdio>

// Writes a rendered image in one of the export formats (by its file type: 'PNGf', 'JPEG',
// 'TIFF', '8BPS' or 'PICT') to an open stream: PNG, JPEG and TIFF through Qt's image
// writers, Photoshop and PICT through the program's own encoders.
class CGWorldToQTPicture
{
public:
    static constexpr FourCharCode kPNG = MakeFourCharCode("PNGf");
    static constexpr FourCharCode kJPEG = MakeFourCharCode("JPEG");
    static constexpr FourCharCode kTIFF = MakeFourCharCode("TIFF");
    static constexpr FourCharCode kPSD = MakeFourCharCode("8BPS");
    static constexpr FourCharCode kPICT = MakeFourCharCode("PICT");

    // The image is borrowed: it must outlive the writer.
    CGWorldToQTPicture(FourCharCode fileType, const QImage& image);

    // noErr; memFullErr when memory ran out; paramErr for a type it does not write or an
    // image the format cannot hold; ioErr when the encoder or a write failed.
    OSErr Export(std::FILE* stream);

private:
    OSErr ExportThroughQt(std::FILE* stream, const char* format);

    FourCharCode mFileType;
    const QImage& mImage;
};
