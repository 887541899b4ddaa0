/*
 * Computes where a window goes on the screen or beside another window, and applies the result to
 * real windows. The arithmetic takes and returns SWindowGeometry values and touches no window, so
 * it can be used without a window system. Functions that work from the screen area either move the
 * geometry or give it a new frame; those that work from a reference frame first compute an offset
 * for a side and then turn it into a move or a shrink. The overloads taking an LWindow read its
 * geometry, call the arithmetic and hand the new content bounds back to the window.
 */
#include "foundation/VKUWindowPositioning/VKUWindowPositioning.h"

#include "foundation/CErr/CErr.h"
#include "platform/framework/IWindowSystem.h"
#include "platform/framework/LWindow.h"

#include <cstdlib>
#include <vector>

namespace
{
struct SOffset
{
    std::int32_t h = 0;
    std::int32_t v = 0;
};

SRect32 Moved(SRect32 rect, SOffset by)
{
    return {rect.top + by.v, rect.left + by.h, rect.bottom + by.v, rect.right + by.h};
}

SWindowGeometry Moved(SWindowGeometry window, SOffset by)
{
    // Frame and content shift by the same amount, so the frame widths and both sizes stay as they
    // were.
    window.structure = Moved(window.structure, by);
    window.content = Moved(window.content, by);
    return window;
}

// Moves the frame to the new bounds; the content keeps its distances to the frame.
SWindowGeometry WithStructure(SWindowGeometry window, const SRect32& structure)
{
    const SRect32& old = window.structure;
    // The content must be computed before the frame is replaced, since old refers to
    // window.structure itself. With an old frame from 0 to 400 across, content from 5 to 395 and a
    // new frame from 10 to 610, the content runs from 15 to 605.
    window.content = {structure.top + (window.content.top - old.top), structure.left + (window.content.left - old.left),
                      structure.bottom - (old.bottom - window.content.bottom),
                      structure.right - (old.right - window.content.right)};
    window.structure = structure;
    return window;
}

// Smaller by the amount, but never below the minimum; a size already at or below it stays.
std::int32_t Shrunk(std::int32_t size, std::int32_t by, std::int32_t minimum)
{
    if (size <= minimum) {
        return size;
    }
    // With a minimum of 280, a size of 300 less 10 gives 290, and less 50 gives 280.
    return size - by < minimum ? minimum : size - by;
}

// Where the window's frame has to go to stand on the side of the reference, margin off it.
bool SideOffset(const SRect32& window, const SRect32& reference, int side, int margin, SOffset& offset)
{
    // Each side fills in one direction and leaves the other 0; MoveWindowAwayFrom relies on this
    // when it adds the two. For the right side, a reference ending at 500, a window starting at
    // 450 and a margin of 10 give 60. An unknown side leaves offset untouched and returns false.
    switch (side) {
    case VKUWindowPositioning::kSideLeft:
        offset = {reference.left - window.right - margin, 0};
        return true;
    case VKUWindowPositioning::kSideRight:
        offset = {reference.right - window.left + margin, 0};
        return true;
    case VKUWindowPositioning::kSideAbove:
        offset = {0, reference.top - window.bottom - margin};
        return true;
    case VKUWindowPositioning::kSideBelow:
        offset = {0, reference.bottom - window.top + margin};
        return true;
    case VKUWindowPositioning::kSideTopsAligned:
        offset = {0, reference.top - window.top};
        return true;
    default:
        return false;
    }
}

SWindowGeometry ApplyOffset(const SWindowGeometry& window, SOffset offset, int mode)
{
    if (mode == VKUWindowPositioning::kModeMove) {
        return Moved(window, offset);
    }
    // An unknown mode leaves the window as it is.
    if (mode != VKUWindowPositioning::kModeShrink) {
        return window;
    }
    // The edge away from the reference stays: move only rightwards or downwards, then take
    // the whole offset off the content.
    SWindowGeometry result = Moved(window, {offset.h > 0 ? offset.h : 0, offset.v > 0 ? offset.v : 0});
    // For an offset of -30 across and content 400 wide with a minimum of 200, the window stays put
    // and its content becomes 370 wide, which brings the right edge 30 to the left. For +30 it has
    // already moved right by 30, so the same shrink leaves the right edge where it was.
    return VKUWindowPositioning::ResizeContent(
        result, Shrunk(result.content.Width(), std::abs(offset.h), window.minimumContent.width),
        Shrunk(result.content.Height(), std::abs(offset.v), window.minimumContent.height));
}
} // namespace

SWindowGeometry VKUWindowPositioning::ResizeContent(SWindowGeometry window, std::int32_t width, std::int32_t height)
{
    // Adding the same differences to the right and bottom edges of both rectangles keeps the frame
    // widths. Content going from 400 by 300 to 500 by 280 gives 100 and -20.
    const std::int32_t dh = width - window.content.Width();
    const std::int32_t dv = height - window.content.Height();
    window.content.right += dh;
    window.content.bottom += dv;
    window.structure.right += dh;
    window.structure.bottom += dv;
    return window;
}

SWindowGeometry VKUWindowPositioning::MoveWindowToScreenEdges(const SRect32& available, const SWindowGeometry& window,
                                                              int flags, int margin)
{
    const SRect32& frame = window.structure;
    SOffset offset;
    // The two directions are settled separately, so a bottom and a right flag together reach the
    // corner. An available right edge of 1920, a margin of 10 and a frame ending at 1000 give an
    // offset of 910.
    if (flags & kEdgeBottom) {
        offset.v = available.bottom - margin - frame.bottom;
    } else if (flags & kEdgeTop) {
        offset.v = available.top + margin - frame.top;
    }
    if (flags & kEdgeRight) {
        offset.h = available.right - margin - frame.right;
    } else if (flags & kEdgeLeft) {
        offset.h = available.left + margin - frame.left;
    }
    return Moved(window, offset);
}

SWindowGeometry VKUWindowPositioning::StretchWindowToScreenWidth(const SRect32& available,
                                                                 const SWindowGeometry& window, int margin)
{
    const SRect32& frame = window.structure;
    // The content follows through WithStructure, which keeps its distances to the frame; the
    // minimum content size is not consulted.
    return WithStructure(window, {frame.top, available.left + margin, frame.bottom, available.right - margin});
}

SWindowGeometry VKUWindowPositioning::FillScreenWithWindow(const SRect32& available, const SWindowGeometry& window,
                                                           int margin)
{
    return WithStructure(
        window, {available.top + margin, available.left + margin, available.bottom - margin, available.right - margin});
}

SWindowGeometry VKUWindowPositioning::ConstrainWindowToScreen(const SRect32& available, const SWindowGeometry& window)
{
    SRect32 frame = window.structure;
    // The size is limited first, because the position steps below count on a frame no larger than
    // the area.
    const std::int32_t width = frame.Width() < available.Width() ? frame.Width() : available.Width();
    const std::int32_t height = frame.Height() < available.Height() ? frame.Height() : available.Height();
    frame.left = frame.left < available.left ? available.left : frame.left;
    frame.top = frame.top < available.top ? available.top : frame.top;
    // Coming after the left and top correction, this cannot push the frame out again on that side,
    // as width and height fit the area. In an area from 0 to 1000, a frame from 900 to 1200 keeps
    // its width of 300 and ends up at 700.
    frame.left = frame.left + width > available.right ? available.right - width : frame.left;
    frame.top = frame.top + height > available.bottom ? available.bottom - height : frame.top;
    return WithStructure(window, {frame.top, frame.left, frame.top + height, frame.left + width});
}

bool VKUWindowPositioning::IsWindowOutsideScreen(const SRect32& available, const SWindowGeometry& window)
{
    const SRect32& frame = window.structure;
    // One edge beyond the area is enough to count as outside; a frame that exactly touches the
    // edges is still inside.
    return frame.left < available.left || frame.top < available.top || frame.right > available.right ||
           frame.bottom > available.bottom;
}

SWindowGeometry VKUWindowPositioning::MoveWindowAwayFrom(const SWindowGeometry& window, const SRect32& reference,
                                                         int side, int margin, int mode)
{
    SOffset offset;
    // Aligned tops name no space to be cleared, so that side is turned away here although
    // SideOffset knows it.
    if (side == kSideTopsAligned || !SideOffset(window.structure, reference, side, margin, offset)) {
        return window;
    }
    // Only a window that reaches into the side's space moves: on the left and above the
    // offset is then zero or negative, on the right and below zero or positive.
    const std::int32_t wanted = offset.h + offset.v;
    // With the reference starting at 500, a margin of 10 and side left, a window ending at 520
    // gives -30 and moves, while one ending at 400 gives +90 and is already clear.
    const bool reaches = (side == kSideLeft || side == kSideAbove) ? wanted <= 0 : wanted >= 0;
    return reaches ? ApplyOffset(window, offset, mode) : window;
}

SWindowGeometry VKUWindowPositioning::PlaceWindowBeside(const SWindowGeometry& window, const SRect32& reference,
                                                        int side, int margin, int mode)
{
    SOffset offset;
    // An unknown side returns the window unchanged. Unlike MoveWindowAwayFrom, there is no test of
    // the offset's sign, so a window standing too far off is brought closer in kModeMove.
    if (!SideOffset(window.structure, reference, side, margin, offset)) {
        return window;
    }
    return ApplyOffset(window, offset, mode);
}

void VKUWindowPositioning::GetBoundsForCurrentDevice(SRect32& outAvailable)
{
    std::vector<SScreenInfo> screens = WindowSystem::Get().GetScreens();
    // The check has to come before front() is read below, which an empty list does not allow. The
    // first screen in the list is taken as the main one.
    CErr::CheckNull(screens.empty() ? nullptr : &screens.front(), __PRETTY_FUNCTION__, "GetMainDevice() failed");
    outAvailable = screens.front().available;
}

SWindowGeometry VKUWindowPositioning::GetWindowGeometry(const LWindow& window)
{
    return SWindowGeometry{window.GetStructureBounds(), window.GetGlobalBounds(), window.GetMinimumSize()};
}

void VKUWindowPositioning::ApplyWindowGeometry(LWindow& window, const SWindowGeometry& geometry)
{
    // Only the content bounds are handed over; the structure bounds of the geometry are not used
    // here.
    window.DoSetBounds(geometry.content);
}

namespace
{
// Runs one of the arithmetic functions on the window, on the main screen's area.
template <class Arithmetic> void Arrange(LWindow& window, Arithmetic&& arithmetic)
{
    // The area is fetched anew on each call, so a changed screen layout counts from the next call
    // on.
    SRect32 available;
    VKUWindowPositioning::GetBoundsForCurrentDevice(available);
    VKUWindowPositioning::ApplyWindowGeometry(window,
                                              arithmetic(available, VKUWindowPositioning::GetWindowGeometry(window)));
}
} // namespace

void VKUWindowPositioning::MoveWindowToScreenEdges(LWindow& window, int flags, int margin)
{
    // The argument types select the overload that only calculates, so this is no recursion.
    // Capturing by reference is enough because Arrange runs the lambda before it returns.
    Arrange(window, [&](const SRect32& available, const SWindowGeometry& geometry) {
        return MoveWindowToScreenEdges(available, geometry, flags, margin);
    });
}

void VKUWindowPositioning::StretchWindowToScreenWidth(LWindow& window, int margin)
{
    Arrange(window, [&](const SRect32& available, const SWindowGeometry& geometry) {
        return StretchWindowToScreenWidth(available, geometry, margin);
    });
}

void VKUWindowPositioning::FillScreenWithWindow(LWindow& window, int margin)
{
    Arrange(window, [&](const SRect32& available, const SWindowGeometry& geometry) {
        return FillScreenWithWindow(available, geometry, margin);
    });
}

void VKUWindowPositioning::ConstrainWindowToScreen(LWindow& window)
{
    Arrange(window, [&](const SRect32& available, const SWindowGeometry& geometry) {
        return ConstrainWindowToScreen(available, geometry);
    });
}

bool VKUWindowPositioning::IsWindowOutsideScreen(const LWindow& window)
{
    SRect32 available;
    GetBoundsForCurrentDevice(available);
    // A pure query: the geometry is read and tested, and nothing is applied to the window.
    return IsWindowOutsideScreen(available, GetWindowGeometry(window));
}

void VKUWindowPositioning::MoveWindowAwayFrom(LWindow& window, const LWindow& reference, int side, int margin, int mode)
{
    SRect32 available;
    GetBoundsForCurrentDevice(available);
    // The reference counts with its whole frame, not just its content, and only the first window
    // is changed.
    ApplyWindowGeometry(
        window, MoveWindowAwayFrom(GetWindowGeometry(window), reference.GetStructureBounds(), side, margin, mode));
}

void VKUWindowPositioning::PlaceWindowBeside(LWindow& window, const LWindow& reference, int side, int margin, int mode)
{
    SRect32 available;
    GetBoundsForCurrentDevice(available);
    ApplyWindowGeometry(
        window, PlaceWindowBeside(GetWindowGeometry(window), reference.GetStructureBounds(), side, margin, mode));
}
