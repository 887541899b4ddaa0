/*
 * Runs a grid pop-up as a nested event loop inside DoPopup: lay out, open the window, paint,
 * track, close. During tracking, mouse points arrive in the port coordinates of the window that
 * holds the mouse, become global in CPopupTracker and then local to the pop-up in FollowMouse,
 * where FindItem picks the item and HiliteItem shows it. The highlighted item is the shared state:
 * painting reads it, and TrackMouse returns it as the result. Open pop-ups form a chain from
 * gOpenPopup through mOuterPopup, so a nested one gives way to the one around it.
 */
#include "ui/toolkit/toolbar/SUPopupWindow.h"

#include "platform/framework/IEventLoop.h"
#include "platform/framework/ITracker.h"
#include "platform/framework/IWindowSystem.h"
#include "platform/framework/LException.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UDesktop.h"
#include "platform/framework/URect32.h"
#include "platform/framework/UTickCount.h"
#include "ui/toolkit/drawing/StSaveGWorld.h"

namespace
{
SUPopupWindow* gOpenPopup = nullptr;

// The window that follows a mouse gesture now (the button was pressed in it), other than
// the pop-up's own; null when none does.
LWindow* FindTrackingWindow(const LWindow* popupWindow)
{
    for (LWindow* window : UDesktop::GetWindows()) {
        if (window != popupWindow && window->GetTracker() != nullptr) {
            return window;
        }
    }
    return nullptr;
}
} // namespace

// The pop-up's window: draws the pop-up's cells.
class SUPopupWindow::CPopupLWindow : public LWindow
{
public:
    CPopupLWindow(const SWindowInfo& info, SUPopupWindow& popup) : LWindow(info, nullptr), mPopup(popup) {}

protected:
    void DrawSelf() override { mPopup.DrawAll(); }

private:
    SUPopupWindow& mPopup;
};

// Takes the mouse moves and the release of the window that holds the mouse.
class SUPopupWindow::CPopupTracker : public ITracker
{
public:
    CPopupTracker(SUPopupWindow& popup, LWindow& source) : mPopup(popup), mSource(source) {}

    void TrackMove(const SPoint32& portPoint, const EventRecord& event) override
    {
        mPopup.FollowMouse(GlobalPoint(portPoint));
    }

    // The release is followed like a move first, so the highlight is right even when no move came
    // before it at this point. FollowMouse falls back to the start item outside the cells, so the
    // highlight alone can't tell where the button went up; mReleasedOnCell records that
    // separately.
    void TrackRelease(const SPoint32& portPoint, const EventRecord& event) override
    {
        SPoint32 global = GlobalPoint(portPoint);
        mPopup.FollowMouse(global);
        SPoint32 local{global.h - mPopup.mWindowRect.left, global.v - mPopup.mWindowRect.top};
        mPopup.mReleasedOnCell = mPopup.FindItem(local) >= 0;
        mDone = true;
    }

    // Leaves mReleasedOnCell false, so a cancelled gesture reports nothing chosen even if an item
    // is still highlighted.
    void TrackCancel() override { mDone = true; }

    bool IsDone() const { return mDone; }

private:
    // A point at 20 in a window whose left edge is at global 100 becomes 120; for a pop-up
    // starting at 110 that is 10 in its own coordinates.
    SPoint32 GlobalPoint(const SPoint32& portPoint) const
    {
        SRect32 bounds = mSource.GetGlobalBounds();
        return SPoint32{portPoint.h + bounds.left, portPoint.v + bounds.top};
    }

    SUPopupWindow& mPopup;
    LWindow& mSource;
    bool mDone = false;
};

SUPopupWindow::SUPopupWindow() = default;

// Unlinks a pop-up that is destroyed while it is still the innermost open one, so that gOpenPopup
// doesn't dangle.
SUPopupWindow::~SUPopupWindow()
{
    if (gOpenPopup == this) {
        gOpenPopup = mOuterPopup;
    }
}

SUPopupWindow* SUPopupWindow::GetOpenPopup()
{
    return gOpenPopup;
}

std::int32_t SUPopupWindow::DoPopup(const SPoint32& topLeft, std::int32_t currentItem, bool* outChosen)
{
    StSaveGWorld savedPort;
    // State left from an earlier run is cleared, so the same object can be run again.
    mCurrentItem = currentItem;
    mHilitedItem = -1;
    mReleasedOnCell = false;
    mOuterPopup = gOpenPopup;
    gOpenPopup = this;
    std::int32_t result = -1;
    try {
        CalcGrid(topLeft);
        CreatePopupWindow();
        mWindow->Refresh();
        UpdateNow();
        result = TrackMouse();
    } catch (...) {
        // Whatever went wrong, the pop-up closes and chooses nothing.
        result = -1;
        mReleasedOnCell = false;
    }
    // Reached after success and failure alike: the window goes and the outer pop-up becomes the
    // open one again.
    mWindow.reset();
    gOpenPopup = mOuterPopup;
    if (outChosen != nullptr) {
        *outChosen = result >= 0 && mReleasedOnCell;
    }
    return result;
}

void SUPopupWindow::CreatePopupWindow()
{
    IWindowSystem& windowSystem = WindowSystem::Get();
    // The moved rectangle is stored back, because the tracking code subtracts its corner to get
    // window coordinates.
    mWindowRect = MoveOntoScreen(mWindowRect, windowSystem.GetGlobalMouse(), windowSystem.GetScreens());
    SWindowInfo info;
    info.kind = EWindowKind::PopUp;
    info.bounds = mWindowRect;
    info.minimumSize = SDimension32{};
    info.hasCloseBox = false;
    info.hasTitleBar = false;
    info.resizable = false;
    info.targetable = false;
    mWindow = std::make_unique<CPopupLWindow>(info, *this);
    if (mWindow == nullptr) {
        throw LException(err_NilPointer, "The pop-up window could not be made");
    }
    mWindow->Show();
}

std::int32_t SUPopupWindow::TrackMouse()
{
    LWindow* source = FindTrackingWindow(mWindow.get());
    ITracker* previous = nullptr;
    if (source != nullptr) {
        // The earlier tracker is remembered and taken off before the pop-up's own goes on, and is
        // put back at the end.
        previous = source->GetTracker();
        source->StopTracking(previous);
    } else {
        source = mWindow.get();
    }
    HiliteItem(mCurrentItem, true);
    // Lives on this stack frame and is handed to the source window by address, so it has to be
    // taken off again before this method returns.
    CPopupTracker tracker(*this, *source);
    source->StartTracking(&tracker);
    EventLoop::Get().RunModal([&tracker] { return tracker.IsDone(); });
    // A loop that ran out (nothing more can come) ends as a release outside the cells.
    source->StopTracking(&tracker);
    if (previous != nullptr) {
        source->StartTracking(previous);
    }
    // Without a highlighted item the start item is the answer, which is -1 if there was none.
    return mHilitedItem >= 0 ? mHilitedItem : mCurrentItem;
}

void SUPopupWindow::FollowMouse(const SPoint32& globalPoint)
{
    SPoint32 local{globalPoint.h - mWindowRect.left, globalPoint.v - mWindowRect.top};
    std::int32_t item = FindItem(local);
    if (item < 0) {
        item = mCurrentItem;
    }
    // Moves within one cell change nothing and so cause no repainting.
    if (item != mHilitedItem) {
        HiliteItem(mHilitedItem, false);
        HiliteItem(item, true);
    }
}

std::int32_t SUPopupWindow::FindItem(const SPoint32& localPoint) const
{
    SRect32 window{0, 0, mWindowRect.Height(), mWindowRect.Width()};
    if (!URect32::ContainsPoint(window, localPoint.h, localPoint.v)) {
        return -1;
    }
    // Points left of or above the first cell are in no cell (integer division would put the
    // first pixels before the origin into column or row 0).
    if (localPoint.h < mCellOrigin.left || localPoint.v < mCellOrigin.top || mCellWidth <= 0 || mCellHeight <= 0) {
        return -1;
    }
    std::int32_t column = (localPoint.h - mCellOrigin.left) / mCellWidth;
    std::int32_t row = (localPoint.v - mCellOrigin.top) / mCellHeight;
    // Without the column test a point right of the grid would count as a cell of the next row:
    // with 3 columns, column 3 of row 0 would give item 3.
    if (column >= mColumns || row >= mRows) {
        return -1;
    }
    std::int32_t item = column + row * mColumns;
    // The last row may be partly filled, and LastItem may lie beyond the item count when a
    // subclass has an additional cell.
    return item <= LastItem() ? item : -1;
}

// The reverse of FindItem. With 3 columns, cells 20 wide and an origin at 4, item 5 is in column 2
// of row 1 and spans 44 to 63: right and bottom are the cell's last pixels, not one past them.
bool SUPopupWindow::GetItemRect(std::int32_t item, SRect32& outRect) const
{
    if (item < 0 || item > LastItem() || mColumns <= 0) {
        return false;
    }
    std::int32_t column = item % mColumns;
    std::int32_t row = item / mColumns;
    outRect.left = column * mCellWidth + mCellOrigin.left;
    outRect.top = row * mCellHeight + mCellOrigin.top;
    outRect.right = outRect.left + mCellWidth - 1;
    outRect.bottom = outRect.top + mCellHeight - 1;
    return true;
}

void SUPopupWindow::HiliteItem(std::int32_t item, bool on)
{
    SRect32 cell;
    if (!GetItemRect(item, cell)) {
        return;
    }
    if (on) {
        // The old item is kept before it is overwritten, so its cell can be invalidated too and
        // one update repaints both.
        std::int32_t old = mHilitedItem;
        mHilitedItem = item;
        SRect32 oldCell;
        if (mWindow != nullptr && old != item && GetItemRect(old, oldCell)) {
            mWindow->InvalPortRect(SRect32{oldCell.top - 1, oldCell.left - 1, oldCell.bottom + 1, oldCell.right + 1});
        }
    } else if (mHilitedItem == item) {
        // Switching off an item that isn't the highlighted one leaves the highlight where it is.
        mHilitedItem = -1;
    }
    if (mWindow != nullptr) {
        mWindow->InvalPortRect(SRect32{cell.top - 1, cell.left - 1, cell.bottom + 1, cell.right + 1});
        UpdateNow();
    }
}

void SUPopupWindow::FlashItem(std::int32_t item)
{
    SRect32 cell;
    if (!GetItemRect(item, cell)) {
        return;
    }
    // Steps 0, 2 and 4 are plain, 1 and 3 highlighted, so the item ends plain and no item is
    // highlighted.
    for (int step = 0; step < 5; ++step) {
        HiliteItem(item, step % 2 == 1);
        std::uint32_t until = TickCount() + 4;
        // The signed difference keeps the wait right when the tick counter wraps: from 0xFFFFFFFE
        // the end is 2, and at 0xFFFFFFFF the difference is -3, so it goes on waiting.
        EventLoop::Get().RunModal([until] { return std::int32_t(TickCount() - until) >= 0; });
    }
}

void SUPopupWindow::UpdateNow()
{
    if (mWindow != nullptr) {
        mWindow->UpdatePort();
    }
}

SRect32 SUPopupWindow::MoveOntoScreen(const SRect32& rect, const SPoint32& mouse,
                                      const std::vector<SScreenInfo>& screens)
{
    const SScreenInfo* screen = nullptr;
    for (const SScreenInfo& candidate : screens) {
        if (URect32::ContainsPoint(candidate.bounds, mouse.h, mouse.v)) {
            screen = &candidate;
            break;
        }
    }
    for (const SScreenInfo& candidate : screens) {
        if (screen == nullptr && URect32::ContainsPoint(candidate.bounds, rect.left, rect.top)) {
            screen = &candidate;
        }
    }
    // With no match the first screen serves; with an empty list the rectangle is returned as it
    // came.
    if (screen == nullptr && !screens.empty()) {
        screen = &screens.front();
    }
    if (screen == nullptr) {
        return rect;
    }
    const SRect32& area = screen->available;
    std::int32_t dh = 0;
    if (rect.left < area.left) {
        dh = area.left - rect.left;
    } else if (rect.right > area.right) {
        // A right edge at 1300 against an area ending at 1280 gives -20, a move to the left.
        dh = area.right - rect.right;
    }
    std::int32_t dv = 0;
    if (rect.top < area.top) {
        dv = area.top - rect.top;
    } else if (rect.bottom > area.bottom) {
        dv = area.bottom - rect.bottom;
    }
    return URect32::Offset(rect, dh, dv);
}
