#pragma once

#include "foundation/CPoint/CPoint.h"

#include <cstddef>
#include <utility>
#include <vector>

// A list of points for one step of drawing, borrowed from lists the thread keeps: elements
// make their outlines and areas at every repaint, and a fresh list each time costs an
// allocation. Borrowers inside borrowers get lists of their own.
class StScratchPoints
{
public:
    StScratchPoints()
    {
        auto& kept = Kept();
        if (!kept.empty()) {
            mPoints = std::move(kept.back());
            kept.pop_back();
        }
        mPoints.clear();
    }
    ~StScratchPoints()
    {
        // A list grown by a huge outline is let go rather than held for good.
        auto& kept = Kept();
        if (kept.size() < kMostKept && mPoints.capacity() <= kLargestKept) {
            kept.push_back(std::move(mPoints));
        }
    }
    StScratchPoints(const StScratchPoints&) = delete;
    StScratchPoints& operator=(const StScratchPoints&) = delete;

    std::vector<CPoint>& Points() { return mPoints; }

private:
    static constexpr std::size_t kMostKept = 8;
    static constexpr std::size_t kLargestKept = 4096;

    static std::vector<std::vector<CPoint>>& Kept()
    {
        thread_local std::vector<std::vector<CPoint>> kept;
        return kept;
    }

    std::vector<CPoint> mPoints;
};
