#pragma once

#include "platform/system/MacTypes.h"

#include <cstddef>

// Byte order of the stored formats: every document record is big-endian on disk, whatever the
// processor. This is the one place for the byte-level helpers the readers and writers share.
class VKUByteOrdering
{
public:
    // Used on a copy of a value just before it is written as raw bytes and just after it is
    // read; on a big-endian processor they change nothing.
    static void SwapHostToBig(float& value);
    static void SwapHostToBig(RGBColor& color);
    static void SwapHostToBig(Rect& r);
    // Reversing the bytes undoes itself.
    static void SwapBigToHost(float& value) { SwapHostToBig(value); }
    static void SwapBigToHost(RGBColor& color) { SwapHostToBig(color); }
    static void SwapBigToHost(Rect& r) { SwapHostToBig(r); }

    // Big-endian fields inside byte buffers; the pointers need no alignment.
    static UInt16 GetBig16(const void* bytes);
    static UInt32 GetBig32(const void* bytes);
    static SInt32 GetBigS32(const void* bytes) { return static_cast<SInt32>(GetBig32(bytes)); }
    // A double stored as two big-endian 32-bit integers: the whole part, then the first seven
    // decimals times 10^7 (tagged and untagged records alike). Dividing by the exact 10^7
    // rounds once; multiplying by 1e-7, which no double holds, would not.
    static double GetBigDecimal(const void* bytes);
    static void PutBig16(void* bytes, UInt16 value);
    static void PutBig32(void* bytes, UInt32 value);
    static void PutBigS32(void* bytes, SInt32 value) { PutBig32(bytes, static_cast<UInt32>(value)); }

    // The column lists of the data browsers come from our own XML resource files, which carry
    // no binary resource to flip: there is nothing to register.
    static bool InstallDBCFlipper();
    // Flips a column-list block in place: a 16-bit count, then that many 40-byte records whose
    // 32-bit fields at 0-15 and 16-bit fields at 16-22 and 28-38 are reversed (24-27 are
    // bytes). The count of the walk is the one in the processor's order (before the flip when
    // currentlyNative). Only whole records inside size are touched. Always reports noErr.
    static OSStatus FlipDBCResource(void* data, std::size_t size, bool currentlyNative);
};

inline UInt16 VKUByteOrdering::GetBig16(const void* bytes)
{
    const auto* b = static_cast<const UInt8*>(bytes);
    return static_cast<UInt16>((b[0] << 8) | b[1]);
}

inline UInt32 VKUByteOrdering::GetBig32(const void* bytes)
{
    const auto* b = static_cast<const UInt8*>(bytes);
    return (UInt32(b[0]) << 24) | (UInt32(b[1]) << 16) | (UInt32(b[2]) << 8) | UInt32(b[3]);
}

inline double VKUByteOrdering::GetBigDecimal(const void* bytes)
{
    constexpr double kDecimalScale = 10000000.0;
    return GetBigS32(bytes) + GetBigS32(static_cast<const UInt8*>(bytes) + 4) / kDecimalScale;
}

inline void VKUByteOrdering::PutBig16(void* bytes, UInt16 value)
{
    auto* b = static_cast<UInt8*>(bytes);
    b[0] = static_cast<UInt8>(value >> 8);
    b[1] = static_cast<UInt8>(value);
}

inline void VKUByteOrdering::PutBig32(void* bytes, UInt32 value)
{
    auto* b = static_cast<UInt8*>(bytes);
    b[0] = static_cast<UInt8>(value >> 24);
    b[1] = static_cast<UInt8>(value >> 16);
    b[2] = static_cast<UInt8>(value >> 8);
    b[3] = static_cast<UInt8>(value);
}
