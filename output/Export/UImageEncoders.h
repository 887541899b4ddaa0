#pragma once

#include <QImage>

#include <cstdio>

// The two image formats Qt does not write, encoded by the program itself from a 32-bit image
// (its alpha is ignored) into an open stream that can seek. Both stream row by row and hold
// only a row or two beside the image.
class UImageEncoders
{
public:
    // Photoshop's format keeps at most this many pixels a side.
    static constexpr int kMaxPSDSide = 30000;
    // A PICT's frame is a 16-bit rectangle.
    static constexpr int kMaxPICTSide = 32767;
    // A PICT pixel map's rowBytes stops at 0x3FFF, so wider images go in strips of this many.
    static constexpr int kMaxPICTStrip = 4095;

    // Photoshop version 1, RGB, 8 bits a channel, no colour table, resources or layers, each
    // channel's rows PackBits-packed. False for an empty or too large image, or a failed write.
    static bool WritePSD(const QImage& image, std::FILE* stream);
    // A version-2 PICT at 72 dpi: the 512-byte zero header, the extended header, and the pixels
    // in DirectBitsRect opcodes of 32-bit pixels, rows packed by component. False for an empty
    // or too large image, or a failed write.
    static bool WritePICT(const QImage& image, std::FILE* stream);
};
