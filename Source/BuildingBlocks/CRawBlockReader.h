#pragma once

#include "platform/system/MacTypes.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

// A bounded cursor over a raw block (clipboard and drag records, in the processor's byte
// order, packed). Every read is checked against the bytes really there: a read that does not
// fit yields zeros and marks the reader failed for good, so a constructor that reads a block
// can never run past its end and the caller learns of the damage from Failed().
class CRawBlockReader
{
public:
    CRawBlockReader(const void* data, std::size_t size) : mData(static_cast<const UInt8*>(data)), mSize(data ? size : 0)
    {
    }

    std::size_t Remaining() const { return mSize - mPos; }
    std::size_t Position() const { return mPos; }
    bool Failed() const { return mFailed; }
    // A reader above found the block inconsistent (a count out of range, say).
    void Fail() { mFailed = true; }

    // Copies n bytes; zeros (and failure) when fewer are left.
    bool ReadBytes(void* target, std::size_t n);
    bool Skip(std::size_t n);
    // Whether count items of itemSize bytes each can still be read (no overflow).
    bool CanRead(std::size_t count, std::size_t itemSize) const;

    template <typename T> T Read()
    {
        static_assert(std::is_trivially_copyable_v<T>);
        T value{};
        ReadBytes(&value, sizeof value);
        return value;
    }
    double ReadDouble() { return Read<double>(); }
    SInt32 ReadInt32() { return Read<SInt32>(); }
    bool ReadBool() { return Read<UInt8>() != 0; }
    RGBColor ReadColor();

private:
    const UInt8* mData;
    std::size_t mSize;
    std::size_t mPos = 0;
    bool mFailed = false;
};
