#include "output/Export/UPackBits.h"

namespace
{
constexpr std::size_t kMaxRun = 128;
} // namespace

void UPackBits::Pack(const std::uint8_t* bytes, std::size_t size, std::vector<std::uint8_t>& out)
{
    std::size_t i = 0;
    while (i < size) {
        // Three or more equal bytes become a repeat; two stay in a literal, where splitting it
        // would cost more than they save. So nothing grows by more than one byte in 128.
        std::size_t run = 1;
        while (i + run < size && run < kMaxRun && bytes[i + run] == bytes[i]) {
            ++run;
        }
        if (run >= 3) {
            out.push_back(std::uint8_t(1 - int(run)));
            out.push_back(bytes[i]);
            i += run;
            continue;
        }
        // A literal up to the next run of three (or the limit).
        std::size_t length = 1;
        while (i + length < size && length < kMaxRun) {
            const std::size_t j = i + length;
            if (j + 2 < size && bytes[j] == bytes[j + 1] && bytes[j] == bytes[j + 2]) {
                break;
            }
            ++length;
        }
        out.push_back(std::uint8_t(length - 1));
        out.insert(out.end(), bytes + i, bytes + i + length);
        i += length;
    }
}

bool UPackBits::Unpack(const std::uint8_t* packed, std::size_t packedSize, std::size_t size,
                       std::vector<std::uint8_t>& out)
{
    const std::size_t start = out.size();
    std::size_t i = 0;
    while (out.size() - start < size) {
        if (i >= packedSize) {
            return false;
        }
        const auto header = std::int8_t(packed[i++]);
        if (header >= 0) {
            const std::size_t length = std::size_t(header) + 1;
            if (i + length > packedSize || out.size() - start + length > size) {
                return false;
            }
            out.insert(out.end(), packed + i, packed + i + length);
            i += length;
        } else if (header != -128) {
            const std::size_t length = std::size_t(1 - header);
            if (i >= packedSize || out.size() - start + length > size) {
                return false;
            }
            out.insert(out.end(), length, packed[i++]);
        }
    }
    return true;
}
