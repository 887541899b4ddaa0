#pragma once

#include "platform/framework/FrameworkTypes.h"

#include <array>
#include <cstdint>
#include <vector>

class CToolbarSegment;
class LWindow;

// Lays the shown segments out in the toolbar window from its top-left corner.
class CToolbarLayouter
{
public:
    using TSegmentMap = std::array<CToolbarSegment*, 6>;

    explicit CToolbarLayouter(LWindow* toolbar) : mToolbar(toolbar) {}
    virtual ~CToolbarLayouter() = default;

    virtual void PlaceSegment(CToolbarSegment* segment) = 0;
    virtual void ResetPosition() { mInsertion = SPoint32{}; }
    // Hides every segment, then lays out those of the ids in order, each with large or small
    // icons.
    virtual void LayoutToolbar(const std::vector<std::int32_t>& segmentIDs, const TSegmentMap& segments,
                               bool large) = 0;
    // The window grows by the size's height.
    virtual void GrowToolbar(const SPoint32& location, const SDimension32& size) = 0;
    // The window keeps its width and becomes kEmptyHeight high; the insertion point returns
    // to the top-left.
    virtual void ResetToolbarHeight() = 0;

    SPoint32 GetInsertionPoint() const { return mInsertion; }

    // The height of a toolbar without segments: the status line alone.
    static constexpr std::int32_t kEmptyHeight = 20;

protected:
    LWindow* mToolbar;
    SPoint32 mInsertion{};
};

// Segments left to right; one that does not fit the window's width starts a new row below
// (also a first one wider than the window, which leaves its row empty). The window grows to
// hold every row.
class CToolbarMultiRowLayouter : public CToolbarLayouter
{
public:
    using CToolbarLayouter::CToolbarLayouter;

    void PlaceSegment(CToolbarSegment* segment) override;
    void LayoutToolbar(const std::vector<std::int32_t>& segmentIDs, const TSegmentMap& segments, bool large) override;
    void GrowToolbar(const SPoint32& location, const SDimension32& size) override;
    void ResetToolbarHeight() override;

private:
    void SetToolbarHeight(std::int32_t height);
};
