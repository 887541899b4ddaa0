#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The image files of the 3D view's textures, in the published SGI image format: a 512-byte
// header (big-endian magic, storage, dimension, x, y and z size), then either every channel's
// rows one after the other (verbatim) or, for run-length files, a table of row starts and one
// of row lengths and the encoded rows. One byte per channel; the file's first row first.

// The pixels of the file, interleaved (red, green, blue[, alpha]; grey, alpha; or grey), as a
// block of width × height × components bytes that the caller frees with free(). Width, height
// and components are set as soon as the header is read. Null for a file that cannot be read or
// that breaks the format anywhere (a table or row outside the file, a row that decodes to more
// or fewer than width bytes, z size 0 or over 4, a side over 8192); nothing is left allocated
// then.
unsigned char* ReadSGITexture(const std::string& path, int& width, int& height, int& components);
// The same over bytes in memory.
unsigned char* ReadSGITextureFromBytes(const unsigned char* bytes, std::size_t size, int& width, int& height,
                                       int& components);

// The largest width or height, and the most channels, the reader takes.
constexpr int kSGIMaxSide = 8192;
constexpr int kSGIMaxComponents = 4;

// A file of the interleaved pixels (width × height × components bytes, first row first),
// run-length encoded or verbatim. Sides must be 1 … kSGIMaxSide and components 1 … 4.
std::vector<std::uint8_t> EncodeSGIImage(const std::uint8_t* pixels, int width, int height, int components,
                                         bool runLength);
