/*
 * Draws a scaled picture of one element inside a pane. Configure stores a private copy of the
 * element and the flags; DrawSelf then finds a fitting zoom, centres the element's box, moves the
 * copy there and draws fill, outlines and the optional cross in that order. Because drawing
 * repositions the copy, the position read from GetElement is not the original element's once the
 * pane has been drawn.
 */
#include "ui/canvas/Info/CCIGPane.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "foundation/CErr/CErr.h"
#include "foundation/CRect/DRect.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/StColorPenState.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"

namespace
{
constexpr std::int32_t kWellInset = 5;
constexpr double kZoomStep = 0.25;
// The last try is 399 * 0.25 = 99.75, a zoom of about 0.01003, so the fallback of 0.01 carries on
// just below the series.
constexpr int kZoomTries = 399;
constexpr double kSmallestZoom = 0.01;

SRect32 Inset(const SRect32& r, std::int32_t by)
{
    return SRect32{r.top + by, r.left + by, r.bottom - by, r.right - by};
}

} // namespace

void CCIGPane::DrawWell(IDrawPort& port, const SRect32& r)
{
    port.PenNormal();
    port.RGBBackColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
    port.EraseRect(r);
    port.RGBForeColor(RGBColor{0x8888, 0x8888, 0x8888});
    port.MoveTo(r.left, r.bottom - 1);
    port.LineTo(r.left, r.top);
    port.LineTo(r.right - 1, r.top);
    port.RGBForeColor(RGBColor{0xDDDD, 0xDDDD, 0xDDDD});
    // Continues from the upper right corner where the darker line ended, so the order of these
    // lines matters; only the colour changes between them.
    port.LineTo(r.right - 1, r.bottom - 1);
    port.LineTo(r.left, r.bottom - 1);
}

CCIGPane::CCIGPane(const SPaneInfo& paneInfo) : LPane(paneInfo)
{
}

CCIGPane::~CCIGPane() = default;

void CCIGPane::RegisterClass()
{
    URegistrar::RegisterPaneClass(class_ID, {}, [](const SResourceObject& object, const SCreateContext&) {
        return std::make_unique<CCIGPane>(object.paneInfo);
    });
}

void CCIGPane::Configure(const CCompositeItemGeometry* element, bool well, bool cross, bool fill,
                         std::int32_t trackStyle)
{
    if (element != nullptr) {
        // The new copy is made before the old one is released, so even the pane's own element may
        // be passed in. Nothing here asks for a redraw.
        auto copy = std::make_unique<CCompositeItemGeometry>(element);
        CErr::CheckNull(copy.get(), __PRETTY_FUNCTION__, "CCompositeItemGeometry construction failed");
        mElement = std::move(copy);
    } else {
        mElement.reset();
    }
    mWell = well;
    mCross = cross;
    mFill = fill;
    mTrackStyle = trackStyle;
}

double CCIGPane::FitZoom(CCompositeItemGeometry& element, const SRect32& rect)
{
    // Goes from large to small and stops at the first fit, measuring the box afresh at each zoom.
    // For a box 100 wide at zoom 1 that scales evenly, a rectangle 90 wide rejects 4, 2, 1.33 and
    // 1 and takes 0.8. A box exactly as wide as the rectangle does not fit.
    for (int attempt = 1; attempt <= kZoomTries; ++attempt) {
        const double zoom = 1.0 / (attempt * kZoomStep);
        DRect box;
        element.CalcBoundingBox(box, zoom);
        if (box.right - box.left < rect.Width() && box.bottom - box.top < rect.Height()) {
            return zoom;
        }
    }
    return kSmallestZoom;
}

void CCIGPane::DrawSelf()
{
    IDrawPort* port = UDrawPort::Current();
    SRect32 frame;
    if (port == nullptr || !CalcLocalFrameRect(frame)) {
        return;
    }
    StColorPenState saved(*port);
    SRect32 rect = Inset(frame, kWellInset);
    if (mWell) {
        DrawWell(*port, rect);
    }
    // The second inset applies even without a well, so the element keeps its size and place
    // whether or not the well is drawn. A frame 100 wide leaves 80 for the element.
    rect = Inset(rect, kWellInset);
    if (!mElement || rect.IsEmpty()) {
        return;
    }

    const double zoom = FitZoom(*mElement, rect);
    DRect box;
    mElement->CalcBoundingBox(box, zoom);
    // The box centred in the rectangle less 2 pixels on each side.
    const SRect32 inner = Inset(rect, 2);
    const double left = inner.left + (inner.Width() - (box.right - box.left)) / 2.0;
    const double top = inner.top + (inner.Height() - (box.bottom - box.top)) / 2.0;
    // Subtracting the box's own corner allows for boxes that do not start at zero: a box from -10
    // to 30 that should begin at 30 needs an origin of 40.
    const CPoint origin(left - box.left, top - box.top, 0.0);
    // The copy moves to where it is drawn: its joints, defined from its position, are marked
    // there.
    mElement->SetPosition(CPoint(origin.x / zoom, origin.y / zoom, mElement->GetPosition().z));
    mElement->DefineAllJoints();

    CDrawingOptions options(mTrackStyle, mFill);
    options.fillColor = mFillColor;
    port->PenNormal();
    if (mFill) {
        // Filled first, so that the outlines and joint marks drawn below stay visible on top.
        mElement->PaintComponents(origin, zoom, options);
    }
    // The outlines with every joint marked.
    CDrawingOptions outline = options;
    outline.trackStyle |= CDrawingOptions::kOpenJoints;
    port->PenNormal();
    mElement->FrameComponents(origin, zoom, outline, true);

    if (mCross) {
        const std::int32_t cx = static_cast<std::int32_t>(left + (box.right - box.left) / 2.0);
        const std::int32_t cy = static_cast<std::int32_t>(top + (box.bottom - box.top) / 2.0);
        // The arm follows the pane's size in whole pixels: a rectangle 80 wide gives 76 / 16, cut
        // to 4.
        const std::int32_t arm = (rect.Width() - 4) / 16;
        port->PenNormal();
        port->PenSize(4, 4);
        port->PenMode(EPenMode::Blend);
        port->OpColor(RGBColor{0x8800, 0x8800, 0x8800});
        port->RGBForeColor(RGBColor{0, 0, 0});
        port->MoveTo(cx - arm, cy);
        port->LineTo(cx + arm, cy);
        port->MoveTo(cx, cy - arm);
        port->LineTo(cx, cy + arm);
    }
}
