/*
 * Moves a cursor through a memory block and advances it only when the whole request fits, so the
 * position never passes the size.
 */
#include "Source/BuildingBlocks/CRawBlockReader.h"

bool CRawBlockReader::ReadBytes(void* target, std::size_t n)
{
    if (mFailed || n > Remaining()) {
        mFailed = true;
        std::memset(target, 0, n);
        return false;
    }
    std::memcpy(target, mData + mPos, n);
    mPos += n;
    return true;
}

bool CRawBlockReader::Skip(std::size_t n)
{
    if (mFailed || n > Remaining()) {
        mFailed = true;
        return false;
    }
    mPos += n;
    return true;
}

bool CRawBlockReader::CanRead(std::size_t count, std::size_t itemSize) const
{
    // Dividing avoids overflow in count * itemSize: with 10 bytes left, two 4-byte items fit and
    // three do not.
    return !mFailed && itemSize > 0 && count <= Remaining() / itemSize;
}

RGBColor CRawBlockReader::ReadColor()
{
    RGBColor color;
    color.red = Read<UInt16>();
    color.green = Read<UInt16>();
    color.blue = Read<UInt16>();
    return color;
}
