#include "platform/framework/CCoverageDrawPort.h"

#include "platform/framework/UPenMode.h"
#include "platform/framework/UScanConverter.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace
{
#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx"))) void ZeroUpperVectorHalves()
{
    _mm256_zeroupper();
}
#endif

// Code built for AVX (the painter's and the image's own fills) may leave the upper halves of
// the vector registers set; until they are cleared, plain SSE arithmetic (the shapes' and the
// scan's) runs at half its speed or less on current x86 processors.
void ClearUpperVectorState()
{
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("avx")) {
        ZeroUpperVectorHalves();
    }
#endif
}
} // namespace

void CCoverageDrawPort::Fill(const SCoverage& coverage, const SPattern& pattern, EPenMode mode, const RGBColor& fore,
                             const RGBColor& back)
{
    SRect32 visible = GetVisibleRect();
    if (coverage.IsEmpty() || visible.IsEmpty()) {
        return;
    }
    if (coverage.rects && (coverage.disjoint || UPenMode::IsIdempotent(mode))) {
        // Lines and rectangles are rectangles already: cut them, no scanning needed.
        mRects.clear();
        for (const auto& c : coverage.contours) {
            SRect32 r{std::max(visible.top, std::int32_t(c[0].y)), std::max(visible.left, std::int32_t(c[0].x)),
                      std::min(visible.bottom, std::int32_t(c[2].y)), std::min(visible.right, std::int32_t(c[2].x))};
            if (!r.IsEmpty()) {
                mRects.push_back(r);
            }
        }
    } else {
        mRects.clear();
        UScanConverter::AppendRects(coverage, visible, mScanWork, mRects);
    }
    if (!mRects.empty()) {
        FillRects(mRects, pattern, mode, fore, back);
    }
}

void CCoverageDrawPort::StdLine(SPoint32 from, SPoint32 to)
{
    StdLines(from, &to, 1);
}

void CCoverageDrawPort::StdLines(SPoint32 from, const SPoint32* to, std::size_t count)
{
    ClearUpperVectorState();
    const SDimension32 pen = GetPenSize();
    const SRect32 visible = GetVisibleRect();
    const bool thinPen = pen.width == 1 && pen.height == 1 && !visible.IsEmpty();
    std::size_t i = 0;
    while (i < count) {
        const SPoint32 at = i == 0 ? from : to[i - 1];
        std::size_t done = thinPen ? FillThinLines(at, to + i, count - i, visible, GetPenPat(), GetPenMode(),
                                                   GetForeColor(), GetBackColor())
                                   : 0;
        if (done == 0) {
            // A line is rectangles already, cut to the visible rectangle and disjoint.
            mRects.clear();
            UDrawShapes::LineRects(at, to[i], pen, visible, mRects);
            if (!mRects.empty()) {
                FillRects(mRects, GetPenPat(), GetPenMode(), GetForeColor(), GetBackColor());
            }
            done = 1;
        }
        i += done;
    }
}

void CCoverageDrawPort::VerbFill(EShapeVerb verb, const SPattern* fillPattern, SPattern& pattern, EPenMode& mode) const
{
    pattern = GetPenPat();
    mode = GetPenMode();
    switch (verb) {
    case EShapeVerb::Frame:
    case EShapeVerb::Paint:
        break;
    case EShapeVerb::Erase:
        pattern = SPattern::White();
        mode = EPenMode::Copy;
        break;
    case EShapeVerb::Invert:
        pattern = SPattern::Black();
        mode = EPenMode::Xor;
        break;
    case EShapeVerb::Fill:
        pattern = fillPattern ? *fillPattern : SPattern::Black();
        mode = EPenMode::Copy;
        break;
    }
}

const SCoverage& CCoverageDrawPort::ShapeCoverage(EShapeVerb verb, const SShape& shape)
{
    const SRect32 visible = GetVisibleRect();
    UDrawShapes::ShapeInto(verb, shape, GetPenSize(), &visible, mSamples, mCoverage);
    return mCoverage;
}

void CCoverageDrawPort::StdShape(EShapeVerb verb, const SShape& shape, const SPattern* fillPattern)
{
    ClearUpperVectorState();
    SPattern pattern;
    EPenMode mode;
    VerbFill(verb, fillPattern, pattern, mode);
    const SRect32 visible = GetVisibleRect();
    mRects.clear();
    if (UDrawShapes::RectPixels(verb, shape, GetPenSize(), visible, mRects)) {
        // Rectangles and their frames are rectangles already.
        if (!mRects.empty()) {
            FillRects(mRects, pattern, mode, GetForeColor(), GetBackColor());
        }
        return;
    }
    Fill(ShapeCoverage(verb, shape), pattern, mode, GetForeColor(), GetBackColor());
}
