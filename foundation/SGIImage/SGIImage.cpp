#include "foundation/SGIImage/SGIImage.h"

#include "foundation/VKUByteOrdering/VKUByteOrdering.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{

constexpr std::size_t kHeaderSize = 512;
constexpr std::uint16_t kMagic = 474;
// A compressed row never takes more than this many bytes per pixel of the row.
constexpr std::size_t kMaxCompressedPerPixel = 256;

struct FreeDeleter
{
    void operator()(unsigned char* p) const { std::free(p); }
};
using tPixelBlock = std::unique_ptr<unsigned char, FreeDeleter>;

// Decodes one run-length row into every stride-th byte of out, which has room for exactly
// width pixels. False when a run would pass the row's end, the data ends inside a run, or the
// row holds other than width pixels. The data may end without the closing zero.
bool DecodeRow(const unsigned char* in, std::size_t length, unsigned char* out, std::size_t width, std::size_t stride)
{
    const unsigned char* const end = in + length;
    std::size_t done = 0;
    while (in < end) {
        const unsigned char control = *in++;
        const std::size_t n = control & 0x7F;
        if (n == 0) {
            break;
        }
        if (n > width - done) {
            return false;
        }
        if (control & 0x80) {
            if (n > static_cast<std::size_t>(end - in)) {
                return false;
            }
            if (stride == 1) {
                std::memcpy(out, in, n);
                out += n;
            } else {
                for (std::size_t k = 0; k < n; ++k) {
                    *out = in[k];
                    out += stride;
                }
            }
            in += n;
        } else {
            if (in == end) {
                return false;
            }
            const unsigned char value = *in++;
            if (stride == 1) {
                std::memset(out, value, n);
                out += n;
            } else {
                for (std::size_t k = 0; k < n; ++k) {
                    *out = value;
                    out += stride;
                }
            }
        }
        done += n;
    }
    return done == width;
}

} // namespace

unsigned char* ReadSGITextureFromBytes(const unsigned char* bytes, std::size_t size, int& width, int& height,
                                       int& components)
{
    if (!bytes || size < 12) {
        return nullptr;
    }
    const bool runLength = (VKUByteOrdering::GetBig16(bytes + 2) >> 8) == 0x01;
    const std::size_t xs = VKUByteOrdering::GetBig16(bytes + 6);
    const std::size_t ys = VKUByteOrdering::GetBig16(bytes + 8);
    const std::size_t zs = VKUByteOrdering::GetBig16(bytes + 10);
    width = static_cast<int>(xs);
    height = static_cast<int>(ys);
    components = static_cast<int>(zs);
    // Sides and channels are capped before anything is allocated from them: a texture is at
    // most red, green, blue and alpha.
    if (zs == 0 || zs > kSGIMaxComponents || xs > kSGIMaxSide || ys > kSGIMaxSide) {
        return nullptr;
    }
    const std::size_t rows = ys * zs;
    const unsigned char* starts = nullptr;
    const unsigned char* lengths = nullptr;
    // An image without pixels needs no more than its header.
    const bool empty = xs == 0 || ys == 0;
    if (runLength) {
        if (!empty && (size < kHeaderSize || (size - kHeaderSize) / 8 < rows)) {
            return nullptr;
        }
        starts = bytes + kHeaderSize;
        lengths = starts + 4 * rows;
    } else if (!empty && (size < kHeaderSize || (size - kHeaderSize) / zs / xs < ys)) {
        return nullptr;
    }
    const std::size_t rowBytes = xs * zs;
    // At least one byte, so that an empty image is an empty block rather than no block.
    tPixelBlock pixels(static_cast<unsigned char*>(std::calloc(std::max<std::size_t>(rowBytes * ys, 1), 1)));
    if (!pixels || empty) {
        return pixels.release();
    }
    for (std::size_t y = 0; y < ys; ++y) {
        unsigned char* out = pixels.get() + y * rowBytes;
        // The file's channels interleaved in order: red, green, blue[, alpha], grey and alpha,
        // or a grey byte a pixel.
        const std::size_t stride = zs;
        for (std::size_t c = 0; c < zs; ++c) {
            const std::size_t row = y + c * ys;
            if (runLength) {
                const std::size_t start = VKUByteOrdering::GetBig32(starts + 4 * row);
                const std::size_t length = VKUByteOrdering::GetBig32(lengths + 4 * row);
                if (start > size || length > size - start || length > xs * kMaxCompressedPerPixel ||
                    !DecodeRow(bytes + start, length, out + c, xs, stride)) {
                    return nullptr;
                }
            } else {
                const std::size_t start = kHeaderSize + row * xs;
                if (start > size || xs > size - start) {
                    return nullptr;
                }
                for (std::size_t x = 0; x < xs; ++x) {
                    out[c + x * stride] = bytes[start + x];
                }
            }
        }
    }
    return pixels.release();
}

unsigned char* ReadSGITexture(const std::string& path, int& width, int& height, int& components)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        return nullptr;
    }
    // The whole file in one read: the rows are then checked against the bytes really there.
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    if (std::ferror(file.get())) {
        return nullptr;
    }
    return ReadSGITextureFromBytes(bytes.data(), bytes.size(), width, height, components);
}

namespace
{

// The standard run-length coding of one channel row: runs of three or more equal bytes as
// repeats, everything else as literal stretches, at most 127 bytes each, then a zero.
void EncodeRow(const std::uint8_t* pixels, std::size_t width, std::size_t stride, std::vector<std::uint8_t>& out)
{
    auto at = [&](std::size_t x) { return pixels[x * stride]; };
    std::size_t x = 0;
    while (x < width) {
        std::size_t run = 1;
        while (x + run < width && run < 127 && at(x + run) == at(x)) {
            ++run;
        }
        if (run >= 3) {
            out.push_back(static_cast<std::uint8_t>(run));
            out.push_back(at(x));
            x += run;
            continue;
        }
        // A literal stretch up to the next run of three.
        std::size_t n = 0;
        while (x + n < width && n < 127) {
            if (x + n + 2 < width && at(x + n) == at(x + n + 1) && at(x + n) == at(x + n + 2)) {
                break;
            }
            ++n;
        }
        out.push_back(static_cast<std::uint8_t>(0x80 | n));
        for (std::size_t k = 0; k < n; ++k) {
            out.push_back(at(x + k));
        }
        x += n;
    }
    out.push_back(0);
}

} // namespace

std::vector<std::uint8_t> EncodeSGIImage(const std::uint8_t* pixels, int width, int height, int components,
                                         bool runLength)
{
    const auto xs = static_cast<std::size_t>(width);
    const auto ys = static_cast<std::size_t>(height);
    const auto zs = static_cast<std::size_t>(components);
    std::vector<std::uint8_t> out(kHeaderSize, 0);
    VKUByteOrdering::PutBig16(&out[0], kMagic);
    out[2] = runLength ? 1 : 0; // storage
    out[3] = 1;                 // bytes per channel
    VKUByteOrdering::PutBig16(&out[4], zs == 1 ? 2 : 3);
    VKUByteOrdering::PutBig16(&out[6], static_cast<std::uint16_t>(xs));
    VKUByteOrdering::PutBig16(&out[8], static_cast<std::uint16_t>(ys));
    VKUByteOrdering::PutBig16(&out[10], static_cast<std::uint16_t>(zs));
    VKUByteOrdering::PutBig32(&out[12], 0);   // smallest pixel value
    VKUByteOrdering::PutBig32(&out[16], 255); // largest pixel value
    const std::size_t rows = ys * zs;
    if (!runLength) {
        out.reserve(kHeaderSize + rows * xs);
        for (std::size_t c = 0; c < zs; ++c) {
            for (std::size_t y = 0; y < ys; ++y) {
                for (std::size_t x = 0; x < xs; ++x) {
                    out.push_back(pixels[(y * xs + x) * zs + c]);
                }
            }
        }
        return out;
    }
    out.resize(kHeaderSize + 8 * rows);
    for (std::size_t c = 0; c < zs; ++c) {
        for (std::size_t y = 0; y < ys; ++y) {
            const std::size_t row = y + c * ys;
            const std::size_t start = out.size();
            EncodeRow(pixels + y * xs * zs + c, xs, zs, out);
            VKUByteOrdering::PutBig32(&out[kHeaderSize + 4 * row], static_cast<std::uint32_t>(start));
            VKUByteOrdering::PutBig32(&out[kHeaderSize + 4 * (rows + row)],
                                      static_cast<std::uint32_t>(out.size() - start));
        }
    }
    return out;
}
