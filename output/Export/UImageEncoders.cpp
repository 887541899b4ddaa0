#include "output/Export/UImageEncoders.h"

#include "output/Export/UPackBits.h"

#include <sys/types.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace
{
// Big-endian fields gathered in a buffer, written at once.
class CBigEndianBuffer
{
public:
    void U8(std::uint8_t value) { mBytes.push_back(value); }
    void U16(std::uint32_t value)
    {
        U8(std::uint8_t(value >> 8));
        U8(std::uint8_t(value));
    }
    void U32(std::uint32_t value)
    {
        U16(value >> 16);
        U16(value & 0xFFFF);
    }
    void Zeros(std::size_t count) { mBytes.insert(mBytes.end(), count, 0); }
    void Bytes(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        mBytes.insert(mBytes.end(), bytes, bytes + size);
    }
    // top, left, bottom, right
    void Rect(int top, int left, int bottom, int right)
    {
        U16(std::uint32_t(top));
        U16(std::uint32_t(left));
        U16(std::uint32_t(bottom));
        U16(std::uint32_t(right));
    }
    std::size_t Size() const { return mBytes.size(); }
    bool WriteTo(std::FILE* stream)
    {
        const bool written = mBytes.empty() || std::fwrite(mBytes.data(), 1, mBytes.size(), stream) == mBytes.size();
        mBytes.clear();
        return written;
    }

private:
    std::vector<std::uint8_t> mBytes;
};

// The image as 32-bit pixels (0xAARRGGBB), without a copy when it is one already.
QImage ThirtyTwoBit(const QImage& image)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return image;
    default:
        return image.convertToFormat(QImage::Format_RGB32);
    }
}

const QRgb* Row(const QImage& image, int y)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

constexpr std::uint32_t kFixed72 = 0x00480000; // 72.0 as a 16.16 fixed-point number
} // namespace

bool UImageEncoders::WritePSD(const QImage& source, std::FILE* stream)
{
    const QImage image = ThirtyTwoBit(source);
    const int width = image.width();
    const int height = image.height();
    if (image.isNull() || width <= 0 || height <= 0 || width > kMaxPSDSide || height > kMaxPSDSide) {
        return false;
    }
    constexpr int kChannels = 3;
    CBigEndianBuffer out;
    out.Bytes("8BPS", 4);
    out.U16(1); // version
    out.Zeros(6);
    out.U16(kChannels);
    out.U32(std::uint32_t(height));
    out.U32(std::uint32_t(width));
    out.U16(8); // bits a channel
    out.U16(3); // RGB
    out.U32(0); // colour mode data
    out.U32(0); // image resources
    out.U32(0); // layers and masks
    out.U16(1); // PackBits
    if (!out.WriteTo(stream)) {
        return false;
    }
    // The packed length of every row of every channel comes first: room now, filled after.
    const off_t counts = ftello(stream);
    std::vector<std::uint16_t> lengths(std::size_t(kChannels) * std::size_t(height));
    out.Zeros(lengths.size() * 2);
    if (counts < 0 || !out.WriteTo(stream)) {
        return false;
    }
    std::vector<std::uint8_t> plane(std::size_t(width), 0);
    std::vector<std::uint8_t> packed;
    packed.reserve(UPackBits::MaxPackedSize(plane.size()));
    for (int channel = 0; channel < kChannels; ++channel) {
        const int shift = 16 - 8 * channel; // red, green, blue
        for (int y = 0; y < height; ++y) {
            const QRgb* row = Row(image, y);
            for (int x = 0; x < width; ++x) {
                plane[std::size_t(x)] = std::uint8_t(row[x] >> shift);
            }
            packed.clear();
            UPackBits::Pack(plane.data(), plane.size(), packed);
            lengths[std::size_t(channel) * std::size_t(height) + std::size_t(y)] = std::uint16_t(packed.size());
            if (std::fwrite(packed.data(), 1, packed.size(), stream) != packed.size()) {
                return false;
            }
        }
    }
    for (std::uint16_t length : lengths) {
        out.U16(length);
    }
    return fseeko(stream, counts, SEEK_SET) == 0 && out.WriteTo(stream) && fseeko(stream, 0, SEEK_END) == 0;
}

bool UImageEncoders::WritePICT(const QImage& source, std::FILE* stream)
{
    const QImage image = ThirtyTwoBit(source);
    const int width = image.width();
    const int height = image.height();
    if (image.isNull() || width <= 0 || height <= 0 || width > kMaxPICTSide || height > kMaxPICTSide) {
        return false;
    }
    const off_t start = ftello(stream);
    if (start < 0) {
        return false;
    }
    CBigEndianBuffer out;
    out.Zeros(512);
    out.U16(0); // the picture's size, low 16 bits: filled in at the end
    out.Rect(0, 0, height, width);
    out.U16(0x0011); // version 2
    out.U16(0x02FF);
    out.U16(0x0C00); // extended header: version -2, 72 dpi, the frame
    out.U16(0xFFFE);
    out.U16(0);
    out.U32(kFixed72);
    out.U32(kFixed72);
    out.Rect(0, 0, height, width);
    out.U32(0);
    out.U16(0x001E); // default highlight
    out.U16(0x0001); // clip to the frame
    out.U16(10);
    out.Rect(0, 0, height, width);
    if (!out.WriteTo(stream)) {
        return false;
    }

    // Strips of equal width, none wider than rowBytes allows. A row's byte count is a word
    // where rowBytes is above 250, and readers that go by the width take a word where the
    // row's three components are above 200 bytes; rows of under 8 bytes are not packed at
    // all. A strip whose width falls between (1 or 2, 63 to 66 pixels) gets a wider pixel map
    // on which both agree, its last pixel repeated; only the strip itself is drawn.
    const int strips = (width + kMaxPICTStrip - 1) / kMaxPICTStrip;
    std::vector<std::uint8_t> components;
    std::vector<std::uint8_t> packed;
    // Bytes since the header (whose length is even), for the opcodes' alignment.
    std::uint64_t written = 0;
    for (int strip = 0; strip < strips; ++strip) {
        const int left = int(std::int64_t(width) * strip / strips);
        const int right = int(std::int64_t(width) * (strip + 1) / strips);
        const int stripWidth = right - left;
        const int mapWidth = stripWidth <= 2 ? 3 : stripWidth >= 63 && stripWidth <= 66 ? 67 : stripWidth;
        const int rowBytes = 4 * mapWidth;
        out.U16(0x009A); // DirectBitsRect
        out.U32(0x000000FF);
        out.U16(0x8000 | std::uint32_t(rowBytes));
        out.Rect(0, left, height, left + mapWidth);
        out.U16(0);        // pixel map version
        out.U16(4);        // packed by component
        out.U32(0);        // packed size
        out.U32(kFixed72); // resolution
        out.U32(kFixed72);
        out.U16(16);                      // direct RGB
        out.U16(32);                      // bits a pixel
        out.U16(3);                       // components: red, green, blue
        out.U16(8);                       // bits a component
        out.U32(0);                       // plane bytes
        out.U32(0);                       // colour table
        out.U32(0);                       // reserved
        out.Rect(0, left, height, right); // source
        out.Rect(0, left, height, right); // destination
        out.U16(0);                       // source copy
        written += out.Size();
        if (!out.WriteTo(stream)) {
            return false;
        }
        components.assign(std::size_t(mapWidth) * 3, 0);
        for (int y = 0; y < height; ++y) {
            const QRgb* row = Row(image, y) + left;
            for (int x = 0; x < mapWidth; ++x) {
                const QRgb pixel = row[std::min(x, stripWidth - 1)];
                components[std::size_t(x)] = std::uint8_t(qRed(pixel));
                components[std::size_t(mapWidth + x)] = std::uint8_t(qGreen(pixel));
                components[std::size_t(2 * mapWidth + x)] = std::uint8_t(qBlue(pixel));
            }
            packed.clear();
            UPackBits::Pack(components.data(), components.size(), packed);
            // The row's length takes a word where rowBytes is above 250, else a byte.
            if (rowBytes > 250) {
                out.U16(std::uint32_t(packed.size()));
            } else {
                out.U8(std::uint8_t(packed.size()));
            }
            out.Bytes(packed.data(), packed.size());
            written += out.Size();
            if (!out.WriteTo(stream)) {
                return false;
            }
        }
        if (written % 2 != 0) {
            out.U8(0); // opcodes start on even bytes; counted with the next opcode
        }
    }
    out.U16(0x00FF); // end of picture
    if (!out.WriteTo(stream)) {
        return false;
    }
    // The size counts from the size field on; only its low 16 bits fit.
    const off_t end = ftello(stream);
    if (end < start + 512) {
        return false;
    }
    out.U16(std::uint32_t(std::uint64_t(end - start - 512) & 0xFFFF));
    return fseeko(stream, start + 512, SEEK_SET) == 0 && out.WriteTo(stream) && fseeko(stream, 0, SEEK_END) == 0;
}
