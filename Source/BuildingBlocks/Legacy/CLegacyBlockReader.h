#pragma once

#include "platform/system/MacTypes.h"

#include <cstddef>
#include <cstdio>
#include <string>

// The fields of the untagged records of versions 1 and 2 (elements, components, layout and
// library headers), decoded explicitly as big-endian whatever the processor: 32-bit signed
// integers, doubles as two such integers (the whole part, then the first seven decimals
// times 10^7), one-byte flags (non-zero is on), colours of three 16-bit components, and
// NUL-terminated Mac Roman texts in fixed fields.
//
// A reader over a stream takes field after field. A read that finds fewer bytes than it
// needs yields zeros and fails the reader for good: nothing after a short read is taken from
// the file, and the importer above learns of the damage from Failed(). The static functions
// decode the same fields inside a block already in memory.
class CLegacyBlockReader
{
public:
    // The stream is borrowed and stays open.
    explicit CLegacyBlockReader(std::FILE* file) : mFile(file) {}

    bool Failed() const { return mFailed; }
    // Exactly size bytes into target; zeros (and failure) when fewer are there.
    bool ReadBlock(void* target, std::size_t size);
    SInt32 ReadInt32();
    double ReadDouble();
    bool ReadFlag();
    RGBColor ReadColor();

    static SInt32 Int32At(const UInt8* bytes);
    static double DoubleAt(const UInt8* bytes);
    static bool FlagAt(const UInt8* bytes) { return bytes[0] != 0; }
    static RGBColor ColorAt(const UInt8* bytes);
    // The text of a field of fieldSize bytes, up to its first NUL, cut to what a target of
    // capacity bytes holds with its NUL: an unterminated field never runs on into the next.
    static std::string TextAt(const UInt8* field, std::size_t fieldSize, std::size_t capacity);

    static constexpr std::size_t kInt32Size = 4;
    static constexpr std::size_t kDoubleSize = 8;
    static constexpr std::size_t kColorSize = 6;

private:
    std::FILE* mFile;
    bool mFailed = false;
};
