/*
 * Answers questions about a model scale from one constant table. Each getter passes its code to
 * Lookup, which returns the matching row or a neutral fallback row, and then reads what it needs
 * from that row. Nothing is changed by a call, so the getters can be used in any order.
 */
#include "Source/Elements/Utilities/URailConstants.h"

namespace
{
struct tScaleData
{
    tModelScale code;
    const char* name;
    // Two blanks lead, as the name and the ratio are shown side by side.
    const char* ratioSuffix;
    double ratio;
    double gauge;
    double railWidth;
    double clearanceHeight;
    double clearanceWidth;
};

constexpr tScaleData kScales[] = {
    {kModelScaleZ, "Z", "  (1:220)", 220.0, 6.5, 0.5, 27.0, 20.0},
    {kModelScaleN, "N", "  (1:160)", 160.0, 9.0, 0.7, 37.0, 27.0},
    {kModelScaleTT, "TT", "  (1:120)", 120.0, 12.0, 0.8, 48.0, 36.0},
    {kModelScaleH0e, "H0e", "  (1:87)", 87.0, 9.0, 0.9, 65.0, 48.0},
    {kModelScaleH0m, "H0m", "  (1:87)", 87.0, 12.0, 0.9, 65.0, 48.0},
    {kModelScaleH0, "H0", "  (1:87)", 87.0, 16.5, 0.9, 65.0, 48.0},
    {kModelScale0, "0", "  (1:45)", 45.0, 32.0, 1.6, 120.0, 94.0},
    {kModelScaleI, "I", "  (1:32)", 32.0, 45.0, 2.3, 165.0, 130.0},
    // The ratio of this scale is always written with a decimal comma.
    {kModelScaleIIm, "IIm", "  (1:22,5)", 22.5, 45.0, 1.3, 235.0, 184.0},
    {kModelScaleCustom, "Custom Scale", "", 1.0, 50.0, 5.0, 250.0, 200.0},
    {kModelScaleS, "S", "  (1:64)", 64.0, 22.45, 1.1, 87.0, 66.0},
    {kModelScale00, "00", "  (1:76)", 76.0, 16.5, 1.1, 87.0, 66.0},
};

constexpr tScaleData kUnknownScale = {0, "???", "", 1.0, 1.0, 1.0, 100.0, 100.0};

// Compares codes instead of using them as an index, so the rows may stand in any order, and a code
// such as 0 or 99 falls through to kUnknownScale. The reference stays valid because the table and
// the fallback both have static storage.
const tScaleData& Lookup(tModelScale scale)
{
    for (const tScaleData& data : kScales) {
        if (data.code == scale) {
            return data;
        }
    }
    return kUnknownScale;
}
} // namespace

double URailConstants::GetModelScale(tModelScale scale)
{
    // For H0 this is 1 / 87, about 0.0115. Each row, the fallback included, needs a ratio other
    // than zero.
    return 1.0 / Lookup(scale).ratio;
}

double URailConstants::GetModelScaleTW(tModelScale scale)
{
    return Lookup(scale).gauge;
}

double URailConstants::GetDefaultRailWidth(tModelScale scale)
{
    return Lookup(scale).railWidth;
}

double URailConstants::NEM102_GetMaxHeight(tModelScale scale)
{
    return Lookup(scale).clearanceHeight;
}

double URailConstants::NEM102_GetMaxWidth(tModelScale scale)
{
    return Lookup(scale).clearanceWidth;
}

std::string URailConstants::GetModelScaleTxt(tModelScale scale, bool shortForm)
{
    const tScaleData& data = Lookup(scale);
    std::string text = data.name;
    if (!shortForm) {
        text += data.ratioSuffix;
    }
    return text;
}
