/*
 * Lays out palette buttons two to a row and sizes the window to them. Items go in one by one
 * through AddElementToPalette, which holds each left-hand item until its partner or a closing null
 * arrives. ArrangePalette then works from the number of buttons placed, so an item still held is
 * not counted. ClearPalette drops the held item and shrinks the window to its fixed part.
 */
#include "app/Palette/CRSVerticalPalette.h"

#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "foundation/CErr/CErr.h"
#include "platform/framework/LView.h"
#include "platform/framework/LWindow.h"

#include <algorithm>

CRSVerticalPalette::CRSVerticalPalette(int scale, LListener* listener, LCommander* commander)
    : CRSPalette(scale, kVerticalLayout, listener, commander)
{
    LView* scroller = mScrolledView->GetSuperView();
    CErr::CheckNull(scroller, __PRETTY_FUNCTION__, "Superview of scrolled RSPalette view could not be found");
    mFixedHeight = mWindow->GetGlobalBounds().Height() - scroller->GetFrameSize().height;
}

CRSVerticalPalette::~CRSVerticalPalette() = default;

void CRSVerticalPalette::ClearPalette()
{
    CRSPalette::ClearPalette();
    mPending.reset();
    const SRect32 bounds = mWindow->GetGlobalBounds();
    // Held at the fixed part until the next arrangement.
    mWindow->SetMinMaxSize(SDimension32{bounds.Width(), mFixedHeight}, SDimension32{bounds.Width(), mFixedHeight});
    mWindow->DoSetBounds(SRect32{bounds.top, bounds.left, bounds.top + mFixedHeight, bounds.right});
}

void CRSVerticalPalette::AddElementToPalette(std::unique_ptr<CDDItem> item)
{
    // A null with nothing held does nothing; with an item held it places that one alone on the
    // left. It must come last: mPlaced is then odd, so a further pair would start on the same row.
    if (!mPending) {
        if (item) {
            mPending = std::move(item);
        }
        return;
    }
    const std::int32_t side = ButtonSide();
    const std::int32_t top = (mPlaced / 2) * (side + 1);
    MakeControl(std::move(mPending), 1, top);
    ++mPlaced;
    if (item) {
        MakeControl(std::move(item), side + 1, top);
        ++mPlaced;
    }
}

void CRSVerticalPalette::ArrangePalette()
{
    const std::int32_t side = ButtonSide();
    const std::int32_t row = side + 1;
    // Rounds up to whole rows: 5 buttons give 4 / 2 + 1 = 3.
    const std::int32_t rows = mPlaced > 0 ? (mPlaced - 1) / 2 + 1 : 0;
    const std::int32_t contentHeight = rows * row;
    mScrolledView->ResizeImageTo(2 * row + 3, contentHeight, false);
    const SRect32 bounds = mWindow->GetGlobalBounds();
    const Rect& screen = EData.edScreenBounds;
    const std::int32_t screenHeight = screen.bottom - screen.top;
    std::int32_t wanted = contentHeight + mFixedHeight;
    const std::int32_t lowest = row + mFixedHeight;
    if (screenHeight > 0) {
        // The last whole row that fits above the screen's bottom.
        while (wanted > lowest && bounds.top + wanted > screen.bottom) {
            wanted -= row;
        }
    }
    // Never below the minimum, even on a very low screen.
    const std::int32_t maximum = screenHeight > 0 ? std::max<std::int32_t>(screenHeight, lowest) : 0;
    mWindow->SetMinMaxSize(SDimension32{bounds.Width(), lowest}, SDimension32{bounds.Width(), maximum});
    std::int32_t height = std::max(wanted + 2, lowest);
    if (maximum > 0) {
        height = std::min(height, maximum);
    }
    mWindow->DoSetBounds(SRect32{bounds.top, bounds.left, bounds.top + height, bounds.right});
}

void CRSVerticalPalette::ScrollToControl(int index)
{
    // Both buttons of a row share one offset: indexes 4 and 5 scroll to row 2.
    mScrolledView->ScrollImageTo(0, (index / 2) * (ButtonSide() + 1), true);
    mWindow->Refresh();
}
