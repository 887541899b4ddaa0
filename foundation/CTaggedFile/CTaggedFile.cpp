#include "foundation/CTaggedFile/CTaggedFile.h"

#include "foundation/CErr/CErr.h"
#include "foundation/VKUByteOrdering/VKUByteOrdering.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// The seven decimals of the stored double.
constexpr double kDecimalScale = 10000000.0;
// In units of the seventh decimal: far above the rounding error of lengths up to tens of
// kilometres, far below a real eighth decimal worth keeping.
constexpr double kDecimalAllowance = 0.05;
// Integer parts that fit the 32-bit field lie strictly between these.
constexpr double kBelowInt32 = -2147483649.0;
constexpr double kAboveInt32 = 2147483648.0;
} // namespace

CTaggedFile::CTaggedFile(std::FILE* file) : mFile(file)
{
}

CTaggedFile::~CTaggedFile()
{
    if (mRecordsSkipped > 0) {
        CErr::DebugPrint("Skipped %d tags", mRecordsSkipped);
    }
}

bool CTaggedFile::WriteRecord(UInt16 id, const void* data, std::size_t length)
{
    const bool written = CTag::WriteRecord(mFile, id, data, length);
    if (!written) {
        mWriteFailed = true;
    }
    return written;
}

bool CTaggedFile::Write(UInt16 id, bool value)
{
    const UInt8 byte = value ? 1 : 0;
    return WriteRecord(id, &byte, 1);
}

bool CTaggedFile::Write(UInt16 id, char value)
{
    return WriteRecord(id, &value, 1);
}

bool CTaggedFile::Write(UInt16 id, const char* text)
{
    if (!text) {
        text = "";
    }
    // Longer than a record can hold: refused by WriteRecord.
    return WriteRecord(id, text, std::strlen(text) + 1);
}

bool CTaggedFile::Write(UInt16 id, const void* data, int length)
{
    return WriteRecord(id, data, length > 0 ? static_cast<std::size_t>(length) : 0);
}

bool CTaggedFile::Write(UInt16 id, int value)
{
    UInt8 bytes[4];
    VKUByteOrdering::PutBigS32(bytes, value);
    return WriteRecord(id, bytes, sizeof bytes);
}

bool CTaggedFile::Write(UInt16 id, double value)
{
    // The old writer converted any double unchecked; out of range that was undefined.
    if (!(value > kBelowInt32 && value < kAboveInt32)) {
        CErr::MinorError(paramErr, __PRETTY_FUNCTION__,
                         "A number outside the range of the file format was written clamped.");
        value = std::isnan(value) ? 0.0 : std::clamp(value, kBelowInt32 + 1.0, kAboveInt32 - 1.0);
    }
    double whole = std::trunc(value);
    // The seven decimals are truncated as the format wants, but a value read back from a
    // file lies a rounding error below or above its stored decimals; without the small
    // allowance every save of it would lose one more 1e-7.
    const double fraction = (value - whole) * kDecimalScale;
    double decimals = std::trunc(fraction + std::copysign(kDecimalAllowance, fraction));
    // Within the allowance of the next whole number the decimals come to 10^7, which the
    // second integer cannot hold: the value is that whole number. No carry can leave the
    // 32-bit range: up there a double has too few decimals to come that close.
    if (std::fabs(decimals) >= kDecimalScale) {
        whole += std::copysign(1.0, decimals);
        decimals = 0.0;
    }
    UInt8 bytes[8];
    VKUByteOrdering::PutBigS32(bytes, static_cast<SInt32>(whole));
    VKUByteOrdering::PutBigS32(bytes + 4, static_cast<SInt32>(decimals));
    return WriteRecord(id, bytes, sizeof bytes);
}

bool CTaggedFile::ReadNextMatchingTag(UInt16 id)
{
    while (mTag.Read(mFile)) {
        ++mRecordsRead;
        if (mTag.GetID() == id) {
            return true;
        }
        ++mRecordsSkipped;
        CErr::DebugPrint("CTaggedFile::ReadNextMatchingTag -- Skipping '%d' tag", mTag.GetID());
    }
    mHitEndOfFile = true;
    return false;
}

bool CTaggedFile::PeekNextID(UInt16& id)
{
    return CTag::PeekID(mFile, id);
}

template <std::size_t N> bool CTaggedFile::ReadFixed(UInt16 id, UInt8 (&bytes)[N])
{
    if (!ReadNextMatchingTag(id)) {
        return false;
    }
    // A copy of the fixed size: no call and no loop for the common, whole payload.
    if (mTag.GetLength() >= N) {
        std::memcpy(bytes, mTag.GetBytes(), N);
    } else {
        std::memset(bytes, 0, N);
        std::memcpy(bytes, mTag.GetBytes(), mTag.GetLength());
    }
    return true;
}

bool CTaggedFile::Read(UInt16 id, bool& value)
{
    UInt8 bytes[1];
    if (!ReadFixed(id, bytes)) {
        return false;
    }
    value = bytes[0] != 0;
    return true;
}

bool CTaggedFile::Read(UInt16 id, char& value)
{
    UInt8 bytes[1];
    if (!ReadFixed(id, bytes)) {
        return false;
    }
    value = static_cast<char>(bytes[0]);
    return true;
}

bool CTaggedFile::Read(UInt16 id, int& value)
{
    UInt8 bytes[4];
    if (!ReadFixed(id, bytes)) {
        return false;
    }
    value = VKUByteOrdering::GetBigS32(bytes);
    return true;
}

bool CTaggedFile::Read(UInt16 id, double& value)
{
    UInt8 bytes[8];
    if (!ReadFixed(id, bytes)) {
        return false;
    }
    value = VKUByteOrdering::GetBigDecimal(bytes);
    return true;
}

bool CTaggedFile::Read(UInt16 id, char* text, int capacity)
{
    if (!ReadNextMatchingTag(id)) {
        return false;
    }
    if (capacity > 0) {
        // The old reader copied up to the capacity and could leave the field unterminated.
        const std::size_t count = std::min<std::size_t>(mTag.GetLength(), static_cast<std::size_t>(capacity) - 1);
        std::memcpy(text, mTag.GetBytes(), count);
        text[count] = '\0';
    }
    return true;
}

bool CTaggedFile::Read(UInt16 id, void* target, int capacity)
{
    if (!ReadNextMatchingTag(id)) {
        return false;
    }
    return mTag.GetData(target, capacity);
}
