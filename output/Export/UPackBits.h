#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The run-length packing of the old imaging formats (PackBits): a header byte n of 0 to 127
// is followed by n + 1 bytes as they are, one of -1 to -127 by one byte repeated 1 - n times.
class UPackBits
{
public:
    // The longest packing of size bytes.
    static constexpr std::size_t MaxPackedSize(std::size_t size) { return size + (size + 127) / 128; }

    // Appends the packing of the bytes to out.
    static void Pack(const std::uint8_t* bytes, std::size_t size, std::vector<std::uint8_t>& out);
    // Unpacks into out until it holds size bytes; false when the packed bytes run out first
    // or overrun it.
    static bool Unpack(const std::uint8_t* packed, std::size_t packedSize, std::size_t size,
                       std::vector<std::uint8_t>& out);
};
