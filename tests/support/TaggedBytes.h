#pragma once

#include "foundation/CTaggedFile/CTaggedFile.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

// Tagged records assembled by hand, and streams over bytes, for the tests of every reader
// and writer of tagged files.
namespace TaggedBytes
{
using Bytes = std::vector<UInt8>;

struct FileCloser
{
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The bytes the writer puts on a stream.
inline Bytes Written(const std::function<void(CTaggedFile&)>& write)
{
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* stream = open_memstream(&buffer, &size);
    {
        CTaggedFile file(stream);
        write(file);
    }
    std::fclose(stream);
    Bytes bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

// A read stream over the bytes (kept alive by the caller).
inline FilePtr Reading(Bytes& bytes)
{
    static UInt8 empty = 0;
    return FilePtr(fmemopen(bytes.empty() ? &empty : bytes.data(), bytes.size(), "rb"));
}

// One record: id and length big-endian, then the payload.
inline Bytes Record(UInt16 id, const Bytes& payload)
{
    Bytes r = {UInt8(id >> 8), UInt8(id), UInt8(payload.size() >> 8), UInt8(payload.size())};
    r.insert(r.end(), payload.begin(), payload.end());
    return r;
}

inline Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}
} // namespace TaggedBytes
