/*
 * Shows the worksheet's tracks from the side, below a height ruler and lined up with the canvas.
 * AttachWorksheetView must have supplied the canvas before DrawSelf paints anything; its left edge
 * fixes where the drawing area begins. DrawSelf paints the ruler and background first and the
 * tracks over them. mVerticalZoom, set by SetZAxisZoomFactor, is shared by the ruler, the tracks
 * and the height shown for the mouse.
 */
#include "ui/canvas/HeightProfile/CHeightProfilePane.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/LayoutIds.h"
#include "Source/Layouts/Utilities/UElementSelection.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "foundation/UUnits/UUnits.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/LView.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/StColorPenState.h"
#include "platform/framework/URect32.h"
#include "platform/framework/URegistrar.h"
#include "ui/canvas/HeightProfile/CHiProfileRenderOptions.h"
#include "ui/canvas/HeightProfile/CHiProfileRenderStrategy.h"
#include "ui/canvas/Rulers/URuler.h"
#include "ui/toolkit/toolbar/CCursorPosDisplay.h"

#include <algorithm>
#include <cmath>

namespace
{
// Drawing style of the profile's tracks.
constexpr SInt32 kProfileTrackStyle = 4;

RGBColor Grey(double level)
{
    const auto c = std::uint16_t(std::clamp(level, 0.0, 1.0) * 65535.0);
    return {c, c, c};
}

// Rows from top to bottom of the rectangle, shaded from one grey to another.
void PaintGradient(IDrawPort& port, const SRect32& rect, double topLevel, double bottomLevel)
{
    const std::int32_t rows = rect.Height();
    for (std::int32_t r = 0; r < rows; ++r) {
        // Five rows get 0, 0.25, 0.5, 0.75 and 1, so both end shades are reached. A single row
        // takes the top shade, which avoids dividing by zero.
        const double t = rows > 1 ? double(r) / (rows - 1) : 0.0;
        port.RGBForeColor(Grey(topLevel + (bottomLevel - topLevel) * t));
        port.PaintRect(SRect32{rect.top + r, rect.left, rect.top + r + 1, rect.right});
    }
}
} // namespace

CHeightProfilePane::CHeightProfilePane(const SPaneInfo& paneInfo) : LPane(paneInfo)
{
}

void CHeightProfilePane::RegisterClass()
{
    // The creator makes a pane with no canvas attached; that is a separate call.
    URegistrar::RegisterPaneClass(kClassID, {}, [](const SResourceObject& o, const SCreateContext&) {
        return std::make_unique<CHeightProfilePane>(o.paneInfo);
    });
}

void CHeightProfilePane::AttachWorksheetView(PaneIDT paneID)
{
    // A pane that is not in a window yet searches from the topmost view above it instead.
    LPane* root = GetWindow();
    if (!root) {
        root = this;
        while (root->GetSuperView()) {
            root = root->GetSuperView();
        }
    }
    AttachWorksheetView(root->FindPaneByID(paneID));
}

void CHeightProfilePane::AttachWorksheetView(LPane* canvas)
{
    mWorksheetView = canvas;
    // The margin is a copy taken now, so a canvas that moves later has to be attached again. A
    // null canvas gives 0 and stops the drawing.
    mLeftMargin = canvas ? canvas->CalcPortFrameRect().left : 0;
}

// The argument is ignored: the zoom follows from the pane's height and the highest element.
void CHeightProfilePane::SetZAxisZoomFactor(double)
{
    // At least 1, so a very low pane cannot give a zero or negative zoom.
    const double usable = std::max<std::int32_t>(1, GetFrameSize().height - kReservedHeight);
    const CWorksheet* worksheet = EData.edWorksheet.get();
    const double highest = worksheet ? UItemVecOperations::GetItemVecMaxZPosition(worksheet->GetElements()) : 0.0;
    double zoom = 1.0;
    if (usable <= highest) {
        // One pixel per millimetre is kept while the tracks fit. Otherwise a tenth is added to the
        // height as headroom: 110 usable pixels and a highest point of 200 give 110 / 220 = 0.5.
        // Since usable is at least 1, highest is above 0 here.
        zoom = usable / (highest * 110.0 / 100.0);
    }
    mVerticalZoom = std::isfinite(zoom) ? std::clamp(zoom, kMinZoom, kMaxZoom) : kMinZoom;
    Refresh();
}

void CHeightProfilePane::ListenToMessage(MessageT message, void*)
{
    if (message == msg_UpdateInfoWindow) {
        // Repaints with the present zoom; heights are not measured again here.
        Refresh();
    }
}

std::int32_t CHeightProfilePane::HeightAtPortRow(std::int32_t v) const
{
    // Counts rows up from the bottom edge and undoes the zoom: bottom 400, row 300 and zoom 0.5
    // give 200. The fraction is dropped.
    return std::int32_t((CalcPortFrameRect().bottom - v) / mVerticalZoom);
}

void CHeightProfilePane::MouseWithin(const SPoint32& portPoint, const EventRecord&)
{
    if (IsActive()) {
        CCursorPosDisplay::Instance().ShowValue(HeightAtPortRow(portPoint.v));
    }
}

void CHeightProfilePane::DrawSelf()
{
    IDrawPort* port = UDrawPort::Current();
    SRect32 frame;
    // DrawFrame and DrawElements use the current port without checking it, so they rely on this
    // test.
    if (!port || !mWorksheetView || !CalcLocalFrameRect(frame)) {
        return;
    }
    mUnit = UUnits::GetPreferredUnit();
    StColorPenState saved(*port);
    DrawFrame(frame, mUnit);
    DrawElements(frame);
}

void CHeightProfilePane::DrawFrame(const SRect32& frame, std::int32_t unit)
{
    IDrawPort& port = *UDrawPort::Current();
    // The margin is counted from the window's left edge, as the canvas's place is.
    const std::int32_t areaLeft = frame.left + (mLeftMargin - CalcPortFrameRect().left);
    SRulerDrawInfo info;
    // The ruler takes the strip left of areaLeft. With a margin of 60, the pane starting at 20 in
    // the port and frame.left 0, that strip is 40 pixels wide.
    URuler::InitDrawInfo(info, SRect32{frame.top, frame.left, frame.bottom, areaLeft}, nullptr, unit, mVerticalZoom, 0,
                         URuler::kHeightScale, "Lucida Grande", 9);
    URuler::DrawRuler(info, URuler::CalculateTickVal(unit));

    const SRect32 area{frame.top, areaLeft, frame.bottom, frame.right};
    // A pane that ends before the margin has no drawing area, so it shows the ruler alone.
    if (area.IsEmpty()) {
        return;
    }
    port.PenNormal();
    PaintGradient(port, area, 0.985, 0.875);

    // Guide lines every labelled interval of the height scale, in millimetres as pixels.
    const double spacing = UUnits::Unit2MM(unit, URuler::GetTicksPerLabel(unit));
    port.RGBForeColor(Grey(0.55));
    // Also keeps the loop below finite, since a spacing of 0 would never advance y.
    if (spacing >= 1.0) {
        for (double y = spacing; y < area.Height(); y += spacing) {
            // Lines are counted up from the bottom, where height 0 lies: a spacing of 50 over
            // bottom 400 gives rows 350, 300 and so on.
            const std::int32_t row = area.bottom - std::int32_t(std::lround(y));
            // Dashes of 10 on 20, phase 1.
            for (std::int32_t x = area.left - 1; x < area.right; x += 30) {
                // The first dash begins one pixel left of the area and is cut there; the last is
                // cut at the right edge.
                port.MoveTo(std::max(x, area.left), row);
                port.LineTo(std::min(x + 9, area.right - 1), row);
            }
        }
    }
    // Painted over the gradient and guide lines, and cut short if the pane is lower than the band.
    const SRect32 band{area.top, area.left, std::min(area.top + kTopBand, area.bottom), area.right};
    PaintGradient(port, band, 0.988235, 0.894118);
    port.RGBForeColor(Grey(0.25));
    port.MoveTo(area.left, area.top);
    port.LineTo(area.right - 1, area.top);
    port.MoveTo(area.left, area.top + kTopBand);
    port.LineTo(area.right - 1, area.top + kTopBand);
}

void CHeightProfilePane::DrawElements(const SRect32& frame)
{
    IDrawPort& port = *UDrawPort::Current();
    const CWorksheet* worksheet = EData.edWorksheet.get();
    if (!worksheet) {
        return;
    }
    const double zoom = worksheet->GetZoomFactor();
    const auto* canvas = dynamic_cast<const LView*>(mWorksheetView);
    // A canvas that is not an LView cannot be scrolled, so it counts as unscrolled.
    const double scrolled = canvas ? canvas->GetScrollPosition().h : 0.0;
    const std::int32_t areaLeft = frame.left + (mLeftMargin - CalcPortFrameRect().left);
    const SRect32 area{frame.top, areaLeft, frame.bottom, frame.right};
    // Written as a negation so that a zoom that is not a number is refused too; the scroll
    // position is divided by it below.
    if (area.IsEmpty() || !(zoom > 0.0)) {
        return;
    }
    // The intersection can only narrow the clip already in force. The old one is put back after
    // the loop, so code in between must not return early.
    const SRect32 savedClip = port.GetClipRect();
    port.SetClipRect(URect32::Intersection(savedClip, area));

    std::vector<CDDItem*> unselected;
    std::vector<CDDItem*> selected;
    UElementSelection::GetUnselectedElements(worksheet->GetElements(), unselected);
    UElementSelection::GetSelectedElements(worksheet->GetElements(), selected);
    // Selected tracks lie on top.
    for (const std::vector<CDDItem*>* set : {&unselected, &selected}) {
        CHiProfileRenderStrategy strategy;
        CHiProfileRenderOptions renderOptions(1.0, mVerticalZoom, 0.0);
        // Bottom left corner of the area; the renderer measures distances rightwards and heights
        // upwards from it.
        renderOptions.origin = SPoint32{areaLeft, frame.bottom};
        renderOptions.area = area;
        for (CDDItem* pane : *set) {
            CCompositeItemGeometry* element = pane->GetElement();
            if (!element) {
                continue;
            }
            CDrawingOptions options(kProfileTrackStyle, element->GetFillMode());
            options.selected = pane->IsSelected();
            options.fillColor = element->GetFillColor();
            options.textContext = &port;
            // A plain pointer to the local object above, which must live until Render returns.
            // CGenericHiProfileRenderer reads origin, area and vertical scale from it.
            options.renderOptions = &renderOptions;
            CPoint position = element->GetPosition();
            // Scrolling is in pixels and positions are in millimetres, hence the division. At x
            // 300, scrolled 100 and zoom 0.5, x becomes 100 and is drawn at pixel 50, the same as
            // 300 * 0.5 - 100. Only the local position changes, not the element.
            position.x -= scrolled / zoom;
            element->Render(&strategy, position, zoom, options);
        }
    }
    port.SetClipRect(savedClip);
    port.PenNormal();
}
