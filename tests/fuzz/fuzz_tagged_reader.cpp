// Arbitrary bytes as a tagged file, read with every kind of typed read. Input: one byte n,
// then n % 16 script bytes (each: read kind in the low 3 bits, tag id in the high 5), then the
// file. The reads must stay inside their targets and leave every text terminated.
#include "foundation/CTaggedFile/CTaggedFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
constexpr UInt8 kGuard = 0xA5;

void Require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// A target with guard bytes on both sides.
struct Guarded
{
    explicit Guarded(size_t capacity) : bytes(capacity + 16, kGuard) {}
    UInt8* Target() { return bytes.data() + 8; }
    bool Intact(size_t capacity) const
    {
        for (size_t i = 0; i < 8; ++i) {
            if (bytes[i] != kGuard || bytes[8 + capacity + i] != kGuard) {
                return false;
            }
        }
        return true;
    }
    std::vector<UInt8> bytes;
};

template <typename T> void ReadValue(CTaggedFile& file, UInt16 id)
{
    T value{};
    file.Read(id, value);
}

void ReadOne(CTaggedFile& file, UInt8 step)
{
    const UInt16 id = step >> 3;
    switch (step & 7) {
    case 0:
        ReadValue<bool>(file, id);
        break;
    case 1:
        ReadValue<char>(file, id);
        break;
    case 2:
        ReadValue<int>(file, id);
        break;
    case 3:
        ReadValue<double>(file, id);
        break;
    case 4:
    case 5: {
        const int capacity = (step & 7) == 4 ? 4 : 128;
        Guarded g(capacity);
        char* text = reinterpret_cast<char*>(g.Target());
        if (file.Read(id, text, capacity)) {
            Require(std::memchr(text, 0, capacity) != nullptr);
        }
        Require(g.Intact(capacity));
        break;
    }
    default: {
        const int capacity = (step & 7) == 6 ? 3 : 300;
        Guarded g(capacity);
        file.Read(id, static_cast<void*>(g.Target()), capacity);
        Require(g.Intact(capacity));
        break;
    }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    const size_t scriptSize = std::min<size_t>(data[0] % 16, size - 1);
    const uint8_t* script = data + 1;
    std::vector<UInt8> bytes(data + 1 + scriptSize, data + size);
    if (bytes.empty()) {
        return 0;
    }
    std::FILE* stream = fmemopen(bytes.data(), bytes.size(), "rb");
    if (!stream) {
        return 0;
    }
    {
        CTaggedFile file(stream);
        for (size_t i = 0; i < scriptSize; ++i) {
            ReadOne(file, script[i]);
        }
        // A tag no file holds walks the rest of the file.
        int never = 0;
        if (!file.Read(0xFFFF, never)) {
            Require(file.HitEndOfFile());
        }
    }
    std::fclose(stream);
    return 0;
}
