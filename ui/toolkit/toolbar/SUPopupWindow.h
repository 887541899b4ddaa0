#pragma once

#include "platform/framework/FrameworkTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class LWindow;
struct SScreenInfo;

// A small borderless window of cells under a toolbar button, opened while the mouse is held
// down on the button: the user drags over the cells and releases on the one wanted.
// Subclasses lay out the grid (CalcGrid) and draw the cells (DrawAll, DrawItem).
//
// DoPopup runs the whole pop-up as a modal loop of the event loop, driven by events: the
// window that holds the mouse (the one the button was pressed in) hands its moves and the
// release to the pop-up's tracker instead of the tracker it had, which it gets back when the
// pop-up closes, so that the caller can end its own gesture. Without a window holding the
// mouse, the pop-up window takes the mouse itself.
class SUPopupWindow
{
public:
    SUPopupWindow();
    virtual ~SUPopupWindow();
    SUPopupWindow(const SUPopupWindow&) = delete;
    SUPopupWindow& operator=(const SUPopupWindow&) = delete;

    // Lays the grid out for a pop-up whose reference point is topLeft (global).
    virtual void CalcGrid(const SPoint32& topLeft) {}
    // Draws every cell into the current port (window coordinates).
    virtual void DrawAll() {}
    virtual void DrawItem(std::int32_t item, bool highlighted) {}

    // Runs the pop-up; answers the item chosen (the one current at the start when released
    // outside the cells), or -1 when anything failed on the way. outChosen, when given, tells
    // whether the release was on a cell (a release outside chooses nothing).
    virtual std::int32_t DoPopup(const SPoint32& topLeft, std::int32_t currentItem, bool* outChosen = nullptr);
    // The item under a point in window coordinates, or -1.
    virtual std::int32_t FindItem(const SPoint32& localPoint) const;
    // The cell of an item in window coordinates; false (rectangle untouched) when the item
    // has no cell.
    virtual bool GetItemRect(std::int32_t item, SRect32& outRect) const;
    // Draws the item highlighted or plain, at once.
    virtual void HiliteItem(std::int32_t item, bool on);
    // Draws the item plain and highlighted by turns five times, 4 ticks each.
    virtual void FlashItem(std::int32_t item);

    // The window rectangle moved onto the screen that holds the mouse (else the one holding
    // its top-left corner, else the main screen), in the part of that screen windows may use:
    // moved right when it sticks out on the left, else left when it sticks out on the right;
    // then down or up likewise. Both tests use the rectangle as it was.
    static SRect32 MoveOntoScreen(const SRect32& rect, const SPoint32& mouse, const std::vector<SScreenInfo>& screens);

    const SRect32& GetWindowRect() const { return mWindowRect; }
    std::int32_t GetItemCount() const { return mItemCount; }
    std::int32_t GetRowCount() const { return mRows; }
    std::int32_t GetColumnCount() const { return mColumns; }
    std::int32_t GetCellWidth() const { return mCellWidth; }
    std::int32_t GetCellHeight() const { return mCellHeight; }
    const SRect32& GetCellOrigin() const { return mCellOrigin; }
    // The open pop-up window (null outside DoPopup), for tests and the drawing code.
    LWindow* GetPopupWindow() const { return mWindow.get(); }
    // The item drawn highlighted now, or -1.
    std::int32_t GetHilitedItem() const { return mHilitedItem; }

    // The pop-up open now (the innermost), or null.
    static SUPopupWindow* GetOpenPopup();

protected:
    // Opens the window at mWindowRect, moved onto its screen. Throws LException (-108) when
    // no window could be made.
    virtual void CreatePopupWindow();
    // Follows the mouse until the release; answers the item last highlighted.
    virtual std::int32_t TrackMouse();
    // The highest item number with a cell (the item count less one by default).
    virtual std::int32_t LastItem() const { return mItemCount - 1; }

    SRect32 mWindowRect{};
    std::int32_t mItemCount = 0;
    std::int32_t mRows = 0;
    std::int32_t mColumns = 0;
    SRect32 mCellOrigin{}; // where cell 0 lies in the window, and its size
    std::int32_t mCellWidth = 0;
    std::int32_t mCellHeight = 0;
    std::int32_t mCurrentItem = -1;

private:
    class CPopupLWindow;
    class CPopupTracker;
    friend class CPopupTracker;

    // The mouse went to a global point: the item under it (or the start item outside the
    // cells) becomes the highlighted one.
    void FollowMouse(const SPoint32& globalPoint);
    // Draws what changed now (the window's pending paint).
    void UpdateNow();

    std::unique_ptr<LWindow> mWindow;
    std::int32_t mHilitedItem = -1;
    bool mReleasedOnCell = false;
    SUPopupWindow* mOuterPopup = nullptr;
};
