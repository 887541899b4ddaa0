#pragma once

// The few plain types of the old platform that stored formats and result codes keep.
#include "platform/framework/FrameworkTypes.h"

#include <cstdint>

using OSErr = std::int16_t;
using OSStatus = std::int32_t;
using OSType = FourCharCode;
using ResType = FourCharCode;

using UInt8 = std::uint8_t;
using SInt8 = std::int8_t;
using UInt16 = std::uint16_t;
using SInt16 = std::int16_t;
using UInt32 = std::uint32_t;
using SInt32 = std::int32_t;
using Boolean = bool;

// Result codes the model still returns.
enum : OSErr
{
    noErr = 0,
    paramErr = -50,
    fnfErr = -43,
    ioErr = -36,
    memFullErr = -108,
    dupFNErr = -48,
    eofErr = -39,
    bdNamErr = -37,
    nsvErr = -35,
    permErr = -54,
    errFSNoMoreItems = -1417,
    dirNFErr = -120,
    dskFulErr = -34,
    vLckdErr = -46,
    notAFileErr = -1302,
};

// A 16-bit rectangle, kept only where a stored format holds one.
struct Rect
{
    std::int16_t top = 0;
    std::int16_t left = 0;
    std::int16_t bottom = 0;
    std::int16_t right = 0;
};

// RGBColor (three 16-bit components), FourCharCode and MakeFourCharCode are in the class
// library, whose drawing ports and registries use them.
