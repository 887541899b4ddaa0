#pragma once

#include "platform/framework/FrameworkTypes.h"

class LWindow;

// What the window arithmetic needs of a window, in global screen pixels: its structure
// bounds (frame included), its content bounds and the smallest content size it allows.
struct SWindowGeometry
{
    SRect32 structure;
    SRect32 content;
    SDimension32 minimumContent;
    friend bool operator==(const SWindowGeometry&, const SWindowGeometry&) = default;
};

// Placing windows on the main screen and beside one another. Each function answers the new
// geometry of the window; the user interface applies it. available is the main screen's
// area for windows (without menu bar and panels). A resized window keeps its frame widths
// and the top-left corner of its content.
class VKUWindowPositioning
{
public:
    enum
    {
        kEdgeTop = 1,
        kEdgeBottom = 2, // wins over top
        kEdgeLeft = 4,
        kEdgeRight = 8 // wins over left
    };
    enum
    {
        kSideLeft = 1,
        kSideRight = 2,
        kSideAbove = 3,
        kSideBelow = 4,
        kSideTopsAligned = 5 // PlaceWindowBeside only
    };
    enum
    {
        kModeMove = 1,
        kModeShrink = 2 // moves only rightwards or downwards, shrinks the content instead
    };

    // Resizes the content, its top-left corner staying; the frame follows.
    static SWindowGeometry ResizeContent(SWindowGeometry window, std::int32_t width, std::int32_t height);
    // Puts the frame margin pixels from the available edges the flags name; a direction
    // without a flag is left as it is.
    static SWindowGeometry MoveWindowToScreenEdges(const SRect32& available, const SWindowGeometry& window, int flags,
                                                   int margin);
    // The frame spans the available width less a margin on each side; height and vertical
    // position stay.
    static SWindowGeometry StretchWindowToScreenWidth(const SRect32& available, const SWindowGeometry& window,
                                                      int margin);
    // The frame fills the available area less a margin all round.
    static SWindowGeometry FillScreenWithWindow(const SRect32& available, const SWindowGeometry& window, int margin);
    // Pulls the frame into the available area, shrinking it where it is larger than the area.
    static SWindowGeometry ConstrainWindowToScreen(const SRect32& available, const SWindowGeometry& window);
    static bool IsWindowOutsideScreen(const SRect32& available, const SWindowGeometry& window);
    // The frame lies wholly inside the available area.
    static bool IsWindowInsideScreen(const SRect32& available, const SWindowGeometry& window)
    {
        return !IsWindowOutsideScreen(available, window);
    }

    // Takes the window to the given side of the reference frame, margin pixels off it, only
    // when it reaches into the space of that side (a window already clear stays).
    static SWindowGeometry MoveWindowAwayFrom(const SWindowGeometry& window, const SRect32& reference, int side,
                                              int margin, int mode);
    // The same, always.
    static SWindowGeometry PlaceWindowBeside(const SWindowGeometry& window, const SRect32& reference, int side,
                                             int margin, int mode);

    // --- The same arithmetic applied to windows of the class library, on the main screen
    // of the window system (IWindowSystem). Each moves or resizes the window itself.

    // The main screen's area for windows. Without a screen the program ends (CErr).
    static void GetBoundsForCurrentDevice(SRect32& outAvailable);
    // The window's structure and content bounds and its minimum content size.
    static SWindowGeometry GetWindowGeometry(const LWindow& window);
    // Moves and resizes the window to the geometry's content bounds.
    static void ApplyWindowGeometry(LWindow& window, const SWindowGeometry& geometry);

    static void MoveWindowToScreenEdges(LWindow& window, int flags, int margin);
    static void StretchWindowToScreenWidth(LWindow& window, int margin);
    static void FillScreenWithWindow(LWindow& window, int margin);
    static void ConstrainWindowToScreen(LWindow& window);
    static bool IsWindowOutsideScreen(const LWindow& window);
    static bool IsWindowInsideScreen(const LWindow& window) { return !IsWindowOutsideScreen(window); }
    static void MoveWindowAwayFrom(LWindow& window, const LWindow& reference, int side, int margin, int mode);
    static void PlaceWindowBeside(LWindow& window, const LWindow& reference, int side, int margin, int mode);
};
