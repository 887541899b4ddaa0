#include "app/Palette/CRSHorizontalPalette.h"

#include "Source/Layouts/CDDItem.h"
#include "platform/framework/LView.h"
#include "platform/framework/LWindow.h"

#include <algorithm>

CRSHorizontalPalette::CRSHorizontalPalette(int scale, LListener* listener, LCommander* commander)
    : CRSPalette(scale, kHorizontalLayout, listener, commander)
{
    mBounds = mWindow->GetGlobalBounds();
}

void CRSHorizontalPalette::AddElementToPalette(std::unique_ptr<CDDItem> item)
{
    if (!item) {
        return;
    }
    const std::int32_t pitch = ButtonSide() + kGap;
    MakeControl(std::move(item), pitch * mPlaced + kGap, kGap);
    ++mPlaced;
}

void CRSHorizontalPalette::ArrangePalette()
{
    const std::int32_t pitch = ButtonSide() + kGap;
    const std::int32_t height = mBounds.Height();
    const SRect32 bounds = mWindow->GetGlobalBounds();
    const std::int32_t minimumWidth = kMinimumButtons * pitch;
    mWindow->SetMinMaxSize(SDimension32{minimumWidth, height},
                           SDimension32{std::max(bounds.Width(), minimumWidth), height});
    mScrolledView->ResizeImageTo(pitch * mPlaced + kGap, pitch, false);
    mWindow->DoSetBounds(SRect32{bounds.top, bounds.left, bounds.top + height, bounds.left + bounds.Width()});
    mWindow->Refresh();
}

void CRSHorizontalPalette::ScrollToControl(int index)
{
    mScrolledView->ScrollImageTo(index * (ButtonSide() + kGap), 0, true);
    mWindow->Refresh();
}
