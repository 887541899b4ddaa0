#pragma once

#include "foundation/CTaggedFile/CTag.h"
#include "platform/system/MacTypes.h"

#include <cstdio>

// Typed values as tagged records on a stream the caller opened and keeps open (never closed
// here) and that no other thread uses meanwhile. Payloads: bool and char one byte; int a
// 32-bit big-endian integer; double two big-endian 32-bit integers, the integer part and the
// first seven decimals (truncated, below 10^7), both with the value's sign; text with its
// terminating NUL; raw bytes as they are.
//
// Reading only moves forwards: each Read passes over records of other ids up to the one asked
// for. A tag that is not there makes the search read to the end of the file, and every later
// read of the stream fails too; HitEndOfFile() tells the reader above, which treats a missing
// required tag as damage.
class CTaggedFile
{
public:
    explicit CTaggedFile(std::FILE* file);
    virtual ~CTaggedFile();

    CTaggedFile(const CTaggedFile&) = delete;
    CTaggedFile& operator=(const CTaggedFile&) = delete;

    // Each returns whether its record was written whole. A record not written (a failed
    // write, a payload over 65535 bytes, an empty raw block, id 0) also marks the file failed
    // for good: see WriteFailed().
    bool Write(UInt16 id, bool value);
    bool Write(UInt16 id, char value);
    bool Write(UInt16 id, const char* text);
    bool Write(UInt16 id, const void* data, int length);
    // A pointer without a length (an UInt8* say) would otherwise be written as a bool.
    bool Write(UInt16 id, const void* data) = delete;
    bool Write(UInt16 id, int value);
    // A value that is not finite or whose integer part does not fit 32 bits is written
    // clamped (0 for NaN) and reported as a minor error.
    bool Write(UInt16 id, double value);

    // Each finds the next record of the id and, when found, stores its value and returns true;
    // otherwise returns false and leaves the target unchanged. Short payloads read as if
    // padded with zero bytes.
    bool Read(UInt16 id, bool& value);
    bool Read(UInt16 id, char& value);
    bool Read(UInt16 id, int& value);
    bool Read(UInt16 id, double& value);
    // Text into a fixed field: at most capacity - 1 characters, always terminated.
    bool Read(UInt16 id, char* text, int capacity);
    // Raw bytes: at most capacity bytes are copied, nothing is added.
    bool Read(UInt16 id, void* target, int capacity);

    // The id of the next record, which stays unread (the stream is put back where it was).
    // False at the end of the stream or when the stream cannot be put back. A reader of a
    // fixed sequence of records checks each id before it reads, so a missing record never
    // makes it search on into what follows the sequence.
    bool PeekNextID(UInt16& id);

    // Sticky: some record of this object was not written.
    bool WriteFailed() const { return mWriteFailed; }
    // Sticky: some search ran out of records (the end of the file, a truncated record or a
    // record of length 0) without finding its tag.
    bool HitEndOfFile() const { return mHitEndOfFile; }
    int GetReadCount() const { return mRecordsRead; }
    int GetSkippedCount() const { return mRecordsSkipped; }

private:
    bool WriteRecord(UInt16 id, const void* data, std::size_t length);
    bool ReadNextMatchingTag(UInt16 id);
    // Finds the tag and copies its payload into a zeroed buffer of the value's size.
    template <std::size_t N> bool ReadFixed(UInt16 id, UInt8 (&bytes)[N]);

    std::FILE* mFile;
    CTag mTag;
    int mRecordsRead = 0;
    int mRecordsSkipped = 0;
    bool mWriteFailed = false;
    bool mHitEndOfFile = false;
};
