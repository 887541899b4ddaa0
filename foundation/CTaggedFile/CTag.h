#pragma once

#include "platform/system/MacTypes.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <vector>

// One tagged record: a 16-bit id, a 16-bit payload length (1 to 65535) and the payload, the
// two header fields big-endian. Id 0 and empty payloads are never written.
class CTag
{
public:
    static constexpr std::size_t kHeaderSize = 4;
    static constexpr std::size_t kMaxLength = 65535;

    CTag() = default;
    // Copies the payload. A payload longer than kMaxLength is not taken: the tag stays empty
    // and writes nothing.
    CTag(UInt16 id, std::size_t length, const void* data);

    // False (and nothing written) for id 0 or an empty tag; false when the stream fails.
    bool Write(std::FILE* file) const;
    // Reads the next record. False at the end of the stream, for a short header or payload and
    // for a record of length 0; the tag is empty then. Short payloads are held in the tag
    // itself and a long one's buffer is kept between reads, so reading a run of records
    // allocates only when a longer payload than before arrives.
    bool Read(std::FILE* file);
    // The id of the next record, which stays unread. False at the end of the stream or when
    // the stream cannot be put back.
    static bool PeekID(std::FILE* file, UInt16& id);
    // False when the tag is empty; otherwise copies min(length, max) bytes.
    bool GetData(void* target, int max) const;

    UInt16 GetID() const { return mID; }
    UInt16 GetLength() const { return mLength; }
    const UInt8* GetBytes() const { return mLength <= kInlineSize ? mInline.data() : mLong.data(); }

    // Writes one record from a payload in place: the one place records are framed.
    // False with nothing written for id 0, an empty payload or one longer than kMaxLength;
    // false when the stream fails (or had already failed).
    static bool WriteRecord(std::FILE* file, UInt16 id, const void* data, std::size_t length);

private:
    // Most payloads (numbers, flags, colours, names) fit here.
    static constexpr std::size_t kInlineSize = 64;

    // The storage for a payload of the length.
    UInt8* Reserve(std::size_t length);
    bool ReadFromBuffer(std::FILE* file, bool& read);
    void Clear();

    UInt16 mID = 0;
    UInt16 mLength = 0;
    std::array<UInt8, kInlineSize> mInline{};
    std::vector<UInt8> mLong;
};
