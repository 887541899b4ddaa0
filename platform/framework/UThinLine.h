#pragma once

#include "platform/framework/DrawTypes.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

// floor(a / b) and ceil(a / b), b != 0.
template <typename Int> Int FloorDiv(Int a, Int b)
{
    Int q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

template <typename Int> Int CeilDiv(Int a, Int b)
{
    return -FloorDiv<Int>(-a, b);
}

// A line as the old ports stepped it: along its longer (major) axis from majorStart, one
// pixel a step, the other (minor) coordinate at step i being minorStart plus i c / d
// rounded half up (d > 0, |c| <= d).
struct SLineSteps
{
    bool xMajor = true;
    std::int64_t major = 0; // the signed length along the major axis
    std::int64_t majorStart = 0;
    std::int64_t minorStart = 0;
    std::int64_t d = 1;
    std::int64_t c = 0;

    SLineSteps(SPoint32 from, SPoint32 to)
    {
        const std::int64_t dx = std::int64_t(to.h) - from.h;
        const std::int64_t dy = std::int64_t(to.v) - from.v;
        xMajor = std::abs(dx) >= std::abs(dy);
        major = xMajor ? dx : dy;
        majorStart = xMajor ? from.h : from.v;
        minorStart = xMajor ? from.v : from.h;
        d = std::max<std::int64_t>(1, std::abs(major));
        c = major < 0 ? -(xMajor ? dy : dx) : (xMajor ? dy : dx);
    }
};

// Lines of at most this many steps with a pen of one pixel are walked step by step.
constexpr std::int64_t kMostWalkedSteps = 1024;

// Whether the line with that pen is one WalkThinLine walks.
inline bool IsWalkedThin(const SLineSteps& line, SDimension32 pen)
{
    return pen.width == 1 && pen.height == 1 && line.d <= kMostWalkedSteps;
}

// The pixels of line with a pen of one pixel within limit, for a line IsWalkedThin: the
// steps walked in the order their rows rise, emitRun(row, a, b) for each row's run of them
// (the row a row of pixels when x is the major axis, else a column; the run from a up to b
// along it). Short thin lines are most of what a repaint draws, and walking them costs less
// than finding each row's ends; a port may set the pixels as they come.
// (Not named emit: Qt defines that as an empty macro, which drops the call wherever a Qt header
// comes before this one.)
template <typename Emit> void WalkThinLine(const SLineSteps& line, const SRect32& limit, Emit&& emitRun)
{
    const bool xMajor = line.xMajor;
    const std::int64_t major = line.major;
    const std::int64_t majorStart = line.majorStart;
    const std::int64_t minorStart = line.minorStart;
    const std::int64_t d = line.d;
    const std::int64_t c = line.c;
    // The steps whose pixel lies within the limit along the major axis.
    const std::int64_t iLow =
        std::max<std::int64_t>(std::min<std::int64_t>(0, major), (xMajor ? limit.left : limit.top) - majorStart);
    const std::int64_t iHigh = std::min<std::int64_t>(std::max<std::int64_t>(0, major),
                                                      (xMajor ? limit.right : limit.bottom) - 1 - majorStart);
    if (iLow > iHigh) {
        return;
    }
    const std::int64_t rowLow = (xMajor ? limit.top : limit.left) - minorStart;
    const std::int64_t rowHigh = (xMajor ? limit.bottom : limit.right) - 1 - minorStart;
    // Step i's row is floor((2 i c + d) / 2d); the walk runs the way the rows rise, and the
    // numerator moves by 2|c| <= 2d a step, so the row by one at most.
    const std::int64_t way = c < 0 ? -1 : 1;
    const std::int64_t den = 2 * d;
    const std::int64_t grow = 2 * std::abs(c);
    std::int64_t i = way > 0 ? iLow : iHigh;
    const std::int64_t end = way > 0 ? iHigh + 1 : iLow - 1;
    std::int64_t row = FloorDiv<std::int64_t>(2 * i * c + d, den);
    std::int64_t rest = 2 * i * c + d - row * den;
    auto put = [&](std::int64_t r, std::int64_t a, std::int64_t b) {
        if (r >= rowLow && r <= rowHigh) {
            emitRun(std::int32_t(minorStart + r), std::int32_t(a), std::int32_t(b));
        }
    };
    if (c == 0) {
        // Level (or upright): one row, one run.
        put(row, majorStart + iLow, majorStart + iHigh + 1);
        return;
    }
    std::int64_t runFirst = i;
    for (i += way; i != end; i += way) {
        rest += grow;
        if (rest >= den) {
            rest -= den;
            put(row, majorStart + std::min(runFirst, i - way), majorStart + std::max(runFirst, i - way) + 1);
            ++row;
            runFirst = i;
        }
    }
    put(row, majorStart + std::min(runFirst, end - way), majorStart + std::max(runFirst, end - way) + 1);
}

// Whether both ends of line, and so all its steps, lie within limit.
inline bool IsWithin(const SLineSteps& line, const SRect32& limit)
{
    // The minor coordinate runs from minorStart to minorStart plus the line's minor extent.
    const std::int64_t minorEnd = line.minorStart + (line.major < 0 ? -line.c : line.c);
    const std::int64_t majorEnd = line.majorStart + line.major;
    const std::int64_t majorLow = std::min(line.majorStart, majorEnd);
    const std::int64_t majorHigh = std::max(line.majorStart, majorEnd);
    const std::int64_t minorLow = std::min(line.minorStart, minorEnd);
    const std::int64_t minorHigh = std::max(line.minorStart, minorEnd);
    const std::int64_t left = line.xMajor ? majorLow : minorLow;
    const std::int64_t right = line.xMajor ? majorHigh : minorHigh;
    const std::int64_t top = line.xMajor ? minorLow : majorLow;
    const std::int64_t bottom = line.xMajor ? minorHigh : majorHigh;
    return left >= limit.left && right < limit.right && top >= limit.top && bottom < limit.bottom;
}

// Sets the pixels WalkThinLine gives for a line IsWithin its limit to value, one at a time:
// start is the pixel of the line's first end, and a step along the major (minor) axis moves
// majorStep (minorStep) pixels in memory. A pointer stepped along the line costs a few
// instructions a pixel, where a run handed over costs tens.
template <typename Pixel>
void SetThinLinePixels(const SLineSteps& line, Pixel* start, std::ptrdiff_t majorStep, std::ptrdiff_t minorStep,
                       Pixel value)
{
    const std::int64_t c = line.c;
    const std::int64_t d = line.d;
    const std::int64_t way = c < 0 ? -1 : 1;
    const std::int64_t den = 2 * d;
    const std::int64_t grow = 2 * std::abs(c);
    // From the end where the rows are lowest, as WalkThinLine goes. Either end is a whole
    // row: step 0's is 0, step major's (= +-d) is +-c, and the rest is d at both.
    const std::int64_t first = way > 0 ? std::min<std::int64_t>(0, line.major) : std::max<std::int64_t>(0, line.major);
    const std::int64_t row = first == 0 ? 0 : (first > 0 ? c : -c);
    std::int64_t rest = d;
    Pixel* p = start + first * majorStep + row * minorStep;
    const std::ptrdiff_t step = way * majorStep;
    *p = value;
    for (std::int64_t n = std::abs(line.major); n > 0; --n) {
        p += step;
        rest += grow;
        if (rest >= den) {
            rest -= den;
            p += minorStep;
        }
        *p = value;
    }
}
