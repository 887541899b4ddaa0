// Arbitrary bytes as a texture file. A file the reader takes yields a block of exactly
// width × height × components bytes (every byte is read, so a short block shows), and
// writing those pixels again and reading them back gives the same pixels.
#include "foundation/SGIImage/SGIImage.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
void Require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int width = -1;
    int height = -1;
    int components = -1;
    unsigned char* pixels = ReadSGITextureFromBytes(data, size, width, height, components);
    if (!pixels) {
        return 0;
    }
    Require(width >= 0 && width <= kSGIMaxSide && height >= 0 && height <= kSGIMaxSide);
    Require(components >= 1 && components <= kSGIMaxComponents);
    const std::size_t count = std::size_t(width) * std::size_t(height) * std::size_t(components);
    unsigned sum = 0;
    for (std::size_t n = 0; n < count; ++n) {
        sum += pixels[n];
    }
    if (count > 0) {
        for (bool runLength : {true, false}) {
            const std::vector<std::uint8_t> file = EncodeSGIImage(pixels, width, height, components, runLength);
            int w = 0;
            int h = 0;
            int c = 0;
            unsigned char* again = ReadSGITextureFromBytes(file.data(), file.size(), w, h, c);
            Require(again && w == width && h == height && c == components);
            Require(std::memcmp(again, pixels, count) == 0);
            std::free(again);
        }
    }
    std::free(pixels);
    volatile unsigned sink = sum;
    (void)sink;
    return 0;
}
