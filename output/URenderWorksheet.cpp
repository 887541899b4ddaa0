/*
 * Draws the open worksheet into an offscreen image by borrowing the canvas that normally shows it
 * on screen. RenderWorksheetInGWorld records the canvas's place, size, scroll and zoom, moves it
 * into a temporary host view, draws, and then undoes those changes. RenderWorksheetToPicture
 * builds on it: it makes an enlarged world, clears the selection for the drawing and scales the
 * result down. Both work on the editing state's worksheet and canvas, so the order of moving,
 * drawing and putting back matters.
 */
#include "output/URenderWorksheet.h"

#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/UElementSelection.h"
#include "foundation/CErr/CErr.h"
#include "platform/framework/LView.h"
#include "platform/qt/LGWorld.h"
#include "ui/canvas/Canvas/CBackgroundView.h"

#include <cmath>
#include <vector>

namespace
{
// Truncated toward zero; a size that no int holds counts as refused.
int PixelsOf(double millimetres, double zoom)
{
    // The range is tested before the conversion, because converting a double that int cannot hold
    // is undefined. 1200.7 mm at zoom 2.5 is 3001.75 and gives 3001; a NaN fails both tests and
    // comes out as kMaxPixels, which the caller refuses.
    const double pixels = std::trunc(millimetres * zoom);
    return pixels >= 0.0 && pixels < double(URenderWorksheet::kMaxPixels) ? int(pixels) : URenderWorksheet::kMaxPixels;
}
} // namespace

bool URenderWorksheet::RenderWorksheetInGWorld(LGWorld& world, double zoom)
{
    CWorksheet* worksheet = EData.edWorksheet.get();
    CErr::CheckNull(worksheet, __PRETTY_FUNCTION__, "No valid worksheet reference");
    const int width = PixelsOf(worksheet->Settings().width, zoom);
    const int height = PixelsOf(worksheet->Settings().height, zoom);
    LView* canvas = EData.edCanvas;
    if (width >= kMaxPixels || height >= kMaxPixels || width <= 0 || height <= 0 || canvas == nullptr) {
        return false;
    }

    // All of this is read before the canvas changes its parent, since the steps below overwrite
    // it.
    LView* superView = canvas->GetSuperView();
    const std::int32_t paneIndex = superView != nullptr ? superView->GetSubPaneIndex(canvas) : 0;
    const SPoint32 location = canvas->GetLocationInSuperImage();
    const SDimension32 frameSize = canvas->GetFrameSize();
    const SPoint32 scroll = canvas->GetScrollPosition();
    const bool visible = canvas->IsVisible();
    const double savedZoom = worksheet->GetZoomFactor();
    auto* background = dynamic_cast<CBackgroundView*>(canvas);

    canvas->ScrollImageTo(0, 0, false);
    worksheet->SetZoomFactor(zoom);
    world.BeginDrawing();
    {
        // The host is a root view at the port's origin, so the canvas's port coordinates are
        // the world's pixels, and no window clips what it draws.
        LView host;
        host.ResizeFrameTo(width, height, false);
        host.ResizeImageTo(width, height, false);
        canvas->Hide();
        host.AddSubPane(canvas);
        canvas->PlaceInSuperImageAt(0, 0, false);
        canvas->ResizeImageTo(width, height, false);
        canvas->ResizeFrameTo(width, height, false);
        if (background != nullptr) {
            background->SetOffscreenRendering(true);
        }
        canvas->Show();
        host.Draw(nullptr);
        canvas->Hide();
        if (superView != nullptr) {
            // Back into its view, which takes back ownership, at its old place among the panes.
            superView->AddSubPane(canvas);
            superView->MoveSubPane(superView->GetSubPaneIndex(canvas), paneIndex);
        } else {
            host.RemoveSubPane(canvas);
        }
    }
    world.EndDrawing();

    if (background != nullptr) {
        background->SetOffscreenRendering(false);
    }
    worksheet->SetZoomFactor(savedZoom);
    canvas->PlaceInSuperImageAt(location.h, location.v, false);
    canvas->ResizeFrameTo(frameSize.width, frameSize.height, false);
    // The image size is worked out again from the worksheet's millimetres and the saved zoom, as
    // it was not recorded above.
    canvas->ResizeImageTo(int(std::trunc(worksheet->Settings().width * savedZoom)),
                          int(std::trunc(worksheet->Settings().height * savedZoom)), false);
    if (visible) {
        canvas->Show();
    }
    // Scrolling comes last, when frame and image have their normal sizes again.
    canvas->ScrollImageTo(scroll.h, scroll.v, true);
    return true;
}

std::optional<QImage> URenderWorksheet::RenderWorksheetToPicture(int width, int height, double zoom, int factor)
{
    CWorksheet* worksheet = EData.edWorksheet.get();
    if (worksheet == nullptr || width <= 0 || height <= 0 || factor <= 0 || width * factor >= kMaxPixels ||
        height * factor >= kMaxPixels) {
        return std::nullopt;
    }
    // The rectangle takes top, left, bottom, right, so height comes before width. A 400 x 300
    // picture with factor 2 is drawn into 800 x 600 pixels at twice the zoom.
    LGWorld world(SRect32{0, 0, height * factor, width * factor});
    if (world.GetImage().isNull()) {
        return std::nullopt;
    }
    std::vector<CDDItem*> selected;
    UElementSelection::GetSelectedElements(worksheet->GetElements(), selected);
    UElementSelection::UnselectAll(worksheet->GetElements(), false);
    if (!RenderWorksheetInGWorld(world, zoom * factor)) {
        return std::nullopt;
    }
    // The result has exactly the requested size, even where that changes the proportions.
    QImage picture = world.GetImage().scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    UElementSelection::SelectAll(selected);
    if (picture.isNull()) {
        return std::nullopt;
    }
    return picture;
}
