#include "foundation/CTaggedFile/CTag.h"

#include "foundation/VKUByteOrdering/VKUByteOrdering.h"

#include <algorithm>
#include <cstring>

namespace
{
// A document stream is used by one thread only, so its lock is skipped: taking it per record
// cost more than the records. Most records are a few bytes, moved straight through the
// stream's buffer.
bool ReadBytes(std::FILE* file, UInt8* to, std::size_t count)
{
    if (count > 16) {
        return fread_unlocked(to, 1, count, file) == count;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const int c = getc_unlocked(file);
        if (c == EOF) {
            return false;
        }
        to[i] = static_cast<UInt8>(c);
    }
    return true;
}

bool WriteBytes(std::FILE* file, const UInt8* from, std::size_t count)
{
    if (count > 16) {
        return fwrite_unlocked(from, 1, count, file) == count;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (putc_unlocked(from[i], file) == EOF) {
            return false;
        }
    }
    return true;
}
} // namespace

CTag::CTag(UInt16 id, std::size_t length, const void* data)
{
    if (!data || length == 0 || length > kMaxLength) {
        return;
    }
    mID = id;
    mLength = static_cast<UInt16>(length);
    const auto* bytes = static_cast<const UInt8*>(data);
    mData.assign(bytes, bytes + length);
}

bool CTag::Write(std::FILE* file) const
{
    return WriteRecord(file, mID, mData.data(), mLength);
}

bool CTag::Read(std::FILE* file)
{
    UInt8 header[kHeaderSize];
    if (!ReadBytes(file, header, kHeaderSize)) {
        Clear();
        return false;
    }
    const UInt16 length = VKUByteOrdering::GetBig16(header + 2);
    if (length == 0) {
        Clear();
        return false;
    }
    // Grows to at most 64 KiB whatever the file claims, and is kept for the next record.
    if (mData.size() < length) {
        mData.resize(length);
    }
    if (!ReadBytes(file, mData.data(), length)) {
        Clear();
        return false;
    }
    mID = VKUByteOrdering::GetBig16(header);
    mLength = length;
    return true;
}

bool CTag::GetData(void* target, int max) const
{
    if (mLength == 0) {
        return false;
    }
    const std::size_t count = std::min<std::size_t>(mLength, static_cast<std::size_t>(std::max(max, 0)));
    if (count > 0) {
        std::memcpy(target, mData.data(), count);
    }
    return true;
}

bool CTag::WriteRecord(std::FILE* file, UInt16 id, const void* data, std::size_t length)
{
    if (id == 0 || !data || length == 0 || length > kMaxLength) {
        return false;
    }
    // Small payloads go out with their header in one call.
    UInt8 record[256];
    VKUByteOrdering::PutBig16(record, id);
    VKUByteOrdering::PutBig16(record + 2, static_cast<UInt16>(length));
    bool written;
    if (length <= sizeof record - kHeaderSize) {
        std::memcpy(record + kHeaderSize, data, length);
        written = WriteBytes(file, record, kHeaderSize + length);
    } else {
        written = fwrite_unlocked(record, 1, kHeaderSize, file) == kHeaderSize &&
                  fwrite_unlocked(data, 1, length, file) == length;
    }
    // A buffered stream reports a failed flush only through its error flag.
    return written && !ferror_unlocked(file);
}

void CTag::Clear()
{
    mID = 0;
    mLength = 0;
    mData.clear();
}
