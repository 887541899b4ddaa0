#pragma once

#include "platform/system/MacTypes.h"

#include <cstring>
#include <type_traits>

// Writes a raw block (processor byte order, packed) into a buffer that the caller sized with
// the block's GetParameterRawSize; End() is where the next block begins.
class CRawBlockWriter
{
public:
    explicit CRawBlockWriter(void* destination) : mPos(static_cast<UInt8*>(destination)) {}

    template <typename T> void Write(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        std::memcpy(mPos, &value, sizeof value);
        mPos += sizeof value;
    }
    void WriteDouble(double value) { Write(value); }
    void WriteInt32(SInt32 value) { Write(value); }
    void WriteBool(bool value) { Write(static_cast<UInt8>(value ? 1 : 0)); }
    void WriteColor(const RGBColor& color)
    {
        Write(color.red);
        Write(color.green);
        Write(color.blue);
    }

    void* End() const { return mPos; }

private:
    UInt8* mPos;
};
