#include "foundation/CTaggedFile/CTag.h"

#include "foundation/VKUByteOrdering/VKUByteOrdering.h"

#include <algorithm>
#include <cstring>

namespace
{
// A document stream is used by one thread only, so its lock is skipped: taking it per record
// cost more than the records.
#if defined(__GLIBC__)
// The bytes the stream has read ahead, in place: the fields getc_unlocked itself reads, so a
// record lying whole in the buffer is taken with one copy instead of a loop step per byte.
std::size_t BufferedBytes(std::FILE* file)
{
    return file->_IO_read_ptr < file->_IO_read_end ? static_cast<std::size_t>(file->_IO_read_end - file->_IO_read_ptr)
                                                   : 0;
}

const UInt8* Buffered(std::FILE* file)
{
    return reinterpret_cast<const UInt8*>(file->_IO_read_ptr);
}

void Consume(std::FILE* file, std::size_t count)
{
    file->_IO_read_ptr += count;
}
#else
std::size_t BufferedBytes(std::FILE*)
{
    return 0;
}

const UInt8* Buffered(std::FILE*)
{
    return nullptr;
}

void Consume(std::FILE*, std::size_t)
{
}
#endif

// Most records are a few bytes, moved straight through the stream's buffer.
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
    std::memcpy(Reserve(length), data, length);
    mID = id;
    mLength = static_cast<UInt16>(length);
}

bool CTag::Write(std::FILE* file) const
{
    return WriteRecord(file, mID, GetBytes(), mLength);
}

bool CTag::Read(std::FILE* file)
{
    // The whole record in the stream's buffer: no stream call at all.
    const std::size_t buffered = BufferedBytes(file);
    if (buffered >= kHeaderSize) {
        const UInt8* at = Buffered(file);
        const UInt16 length = VKUByteOrdering::GetBig16(at + 2);
        if (length != 0 && buffered - kHeaderSize >= length) {
            // A short payload goes over with whatever follows it in the buffer: one copy of
            // a fixed size instead of a call sized to the record.
            if (length <= kInlineSize && buffered - kHeaderSize >= kInlineSize) {
                std::memcpy(mInline.data(), at + kHeaderSize, kInlineSize);
            } else {
                std::memcpy(Reserve(length), at + kHeaderSize, length);
            }
            mID = VKUByteOrdering::GetBig16(at);
            mLength = length;
            Consume(file, kHeaderSize + length);
            return true;
        }
    }
    // A record across the end of the buffer, or a damaged one: read through the stream.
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
    if (!ReadBytes(file, Reserve(length), length)) {
        Clear();
        return false;
    }
    mID = VKUByteOrdering::GetBig16(header);
    mLength = length;
    return true;
}

bool CTag::PeekID(std::FILE* file, UInt16& id)
{
    if (BufferedBytes(file) >= sizeof id) {
        id = VKUByteOrdering::GetBig16(Buffered(file));
        return true;
    }
    const long start = std::ftell(file);
    if (start < 0) {
        return false;
    }
    UInt8 bytes[sizeof id];
    const bool read = std::fread(bytes, 1, sizeof bytes, file) == sizeof bytes;
    if (std::fseek(file, start, SEEK_SET) != 0 || !read) {
        return false;
    }
    id = VKUByteOrdering::GetBig16(bytes);
    return true;
}

UInt8* CTag::Reserve(std::size_t length)
{
    if (length <= kInlineSize) {
        return mInline.data();
    }
    // Grows to at most 64 KiB whatever the file claims, and is kept for the next record.
    if (mLong.size() < length) {
        mLong.resize(length);
    }
    return mLong.data();
}

bool CTag::GetData(void* target, int max) const
{
    if (mLength == 0) {
        return false;
    }
    const std::size_t count = std::min<std::size_t>(mLength, static_cast<std::size_t>(std::max(max, 0)));
    if (count > 0) {
        std::memcpy(target, GetBytes(), count);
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
}
