#include "foundation/SGIImage/SGIImage.h"

#include "foundation/VKUByteOrdering/VKUByteOrdering.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <sys/stat.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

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

// Decodes one run-length row into out, which has room for exactly width bytes. False when a
// run would pass the row's end, the data ends inside a run, or the row holds other than width
// bytes. The data may end without the closing zero.
bool DecodeRow(const unsigned char* in, std::size_t length, unsigned char* out, std::size_t width)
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
            std::memcpy(out + done, in, n);
            in += n;
        } else {
            if (in == end) {
                return false;
            }
            std::memset(out + done, *in++, n);
        }
        done += n;
    }
    return done == width;
}

// Pixels of the channel rows, channel after channel in each pixel, from pixel first on. A
// fixed channel count lets the compiler unroll the pixel.
template <std::size_t kChannels>
void Interleave(const unsigned char* const* rows, std::size_t first, std::size_t width, unsigned char* out)
{
    for (std::size_t x = first; x < width; ++x) {
        for (std::size_t c = 0; c < kChannels; ++c) {
            out[x * kChannels + c] = rows[c][x];
        }
    }
}

#if defined(__x86_64__) || defined(__i386__)
// Three channels sixteen pixels at a time with byte shuffles: interleaving byte by byte takes
// several times as long as decoding the rows. Every x86-64 processor since 2006 has them; the
// others take the loop above. Returns the pixels done.
__attribute__((target("ssse3"))) std::size_t InterleaveRGBShuffled(const unsigned char* const* rows, std::size_t width,
                                                                   unsigned char* out)
{
    // Output byte k of a group of 48 is channel k % 3 of pixel k / 3: in output register k / 16,
    // each channel's register contributes the bytes of its channel and zeros elsewhere.
    alignas(16) static constexpr auto kMasks = [] {
        std::array<std::array<std::array<signed char, 16>, 3>, 3> masks{};
        for (int k = 0; k < 48; ++k) {
            for (int c = 0; c < 3; ++c) {
                masks[k / 16][c][k % 16] = static_cast<signed char>(k % 3 == c ? k / 3 : -1);
            }
        }
        return masks;
    }();
    __m128i m[3][3];
    for (int q = 0; q < 3; ++q) {
        for (int c = 0; c < 3; ++c) {
            m[q][c] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kMasks[q][c].data()));
        }
    }
    std::size_t x = 0;
    for (; x + 16 <= width; x += 16) {
        const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[0] + x));
        const __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[1] + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[2] + x));
        for (int q = 0; q < 3; ++q) {
            const __m128i v = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(r, m[q][0]), _mm_shuffle_epi8(g, m[q][1])),
                                           _mm_shuffle_epi8(b, m[q][2]));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 3 * x + 16 * q), v);
        }
    }
    return x;
}
#endif

void InterleaveRGB(const unsigned char* const* rows, std::size_t width, unsigned char* out)
{
    std::size_t done = 0;
#if defined(__x86_64__) || defined(__i386__)
    static const bool shuffles = __builtin_cpu_supports("ssse3");
    if (shuffles) {
        done = InterleaveRGBShuffled(rows, width, out);
    }
#endif
    Interleave<3>(rows, done, width, out);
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
    // At least one byte, so that an empty image is an empty block rather than no block. Every
    // byte is written below: each channel row decodes to exactly x size pixels.
    tPixelBlock pixels(static_cast<unsigned char*>(std::malloc(std::max<std::size_t>(rowBytes * ys, 1))));
    if (!pixels || empty) {
        return pixels.release();
    }
    // One channel decodes straight into the block; more go through a row each and are then
    // interleaved: red, green, blue[, alpha], or grey and alpha.
    std::vector<unsigned char> decoded(zs > 1 ? xs * zs : 0);
    const unsigned char* rowOf[kSGIMaxComponents] = {};
    for (std::size_t y = 0; y < ys; ++y) {
        unsigned char* out = pixels.get() + y * rowBytes;
        for (std::size_t c = 0; c < zs; ++c) {
            const std::size_t row = y + c * ys;
            unsigned char* into = zs > 1 ? decoded.data() + c * xs : out;
            if (runLength) {
                const std::size_t start = VKUByteOrdering::GetBig32(starts + 4 * row);
                const std::size_t length = VKUByteOrdering::GetBig32(lengths + 4 * row);
                if (start > size || length > size - start || length > xs * kMaxCompressedPerPixel ||
                    !DecodeRow(bytes + start, length, into, xs)) {
                    return nullptr;
                }
                rowOf[c] = into;
            } else {
                // Checked against the file's size above.
                rowOf[c] = bytes + kHeaderSize + row * xs;
                if (zs == 1) {
                    std::memcpy(out, rowOf[c], xs);
                }
            }
        }
        switch (zs) {
        case 2:
            Interleave<2>(rowOf, 0, xs, out);
            break;
        case 3:
            InterleaveRGB(rowOf, xs, out);
            break;
        case 4:
            Interleave<4>(rowOf, 0, xs, out);
            break;
        default:
            break;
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
    // The whole file in one read, into a buffer of its size (growing a buffer chunk by chunk
    // costs more than the decoding); the rows are then checked against the bytes really there.
    struct stat status
    {
    };
    if (fstat(fileno(file.get()), &status) != 0 || !S_ISREG(status.st_mode)) {
        return nullptr;
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    // Not cleared first: every byte is read over. A file too large to hold is not a texture.
    const std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[std::max<std::size_t>(size, 1)]);
    if (!bytes || std::fread(bytes.get(), 1, size, file.get()) != size) {
        return nullptr;
    }
    return ReadSGITextureFromBytes(bytes.get(), size, width, height, components);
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
