/*
 * Draws the tape on the canvas as a blended band with ticks, labels and a ring at each end, and
 * shows the measured values in a tool tip. Start and end are kept in layout units; the zoom comes
 * in when the frame, the shape and the tool tip's place are worked out. A new end or zoom
 * refreshes the old area, fits the frame to the line and then refreshes the new area and the
 * read-out. DrawSelf gets the shape from CalculateTapeShape and passes it to DrawTape. The pane
 * has to be in a superview before a start or end is set.
 */
#include "ui/canvas/Tape/CTapeMeasurePane.h"

#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "Source/Utilities/Geometry/UPointVec.h"
#include "foundation/CErr/CErr.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUNum/VKUNum.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/LView.h"
#include "platform/framework/StColorPenState.h"
#include "platform/system/MacRoman.h"
#include "platform/system/services/IToolTip.h"
#include "ui/canvas/Rulers/URuler.h"
#include "ui/toolkit/drawing/UTextDrawing.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr RGBColor kBlack{0, 0, 0};
// The tape's band reaches 3 to 6 pixels to either side of the measured line.
constexpr double kBandInner = 3.0;
constexpr double kBandOuter = 6.0;
constexpr std::int16_t kFlushLeft = -2;

double WorksheetZoom()
{
    const CWorksheet* worksheet = EData.edWorksheet.get();
    return worksheet != nullptr ? worksheet->GetZoomFactor() : 1.0;
}

// The painter draws in the view's image coordinates; outside the canvas's drawing pass the
// tape sets its superview as the painter's view for its own drawing.
class StPainterTarget
{
public:
    explicit StPainterTarget(LView* view) : mPainter(*C2DPainterIF::Instance()), mOld(mPainter.GetTargetView())
    {
        if (mOld == nullptr) {
            mPainter.SetTargetView(view);
        }
    }
    // Puts back the view found at the start, null included, so the painter does not keep pointing
    // at the canvas after the tape is drawn.
    ~StPainterTarget() { mPainter.SetTargetView(mOld); }
    StPainterTarget(const StPainterTarget&) = delete;
    StPainterTarget& operator=(const StPainterTarget&) = delete;

private:
    // Has to stay declared before mOld, whose initialiser reads it.
    C2DPainterIF& mPainter;
    LView* mOld;
};

// A circle of the diameter around the image point.
SRect32 CircleAround(const CPoint& pixel, std::int32_t diameter)
{
    SRect32 r;
    const double half = diameter / 2.0;
    C2DPainterIF::Instance()->MakeRect(r, pixel.x - half, pixel.y - half, pixel.x + half, pixel.y + half);
    return r;
}
} // namespace

// The zoom is read once here; later changes reach the pane only through SetZoom.
CTapeMeasurePane::CTapeMeasurePane(bool startSnapped)
    : LPane(SPaneInfo{}), mStartSnapped(startSnapped), mZoom(WorksheetZoom()), mUnit(UUnits::GetPreferredUnit()),
      mFontID(UTextDrawing::GetThemeFontID(kThemeLabelFont))
{
}

void CTapeMeasurePane::UpdateFrame(const char* function)
{
    CErr::CheckNull(GetSuperView(), function, "Superview for coordinate conversion required");
    const auto width = std::int32_t(std::fabs((mEnd.x - mStart.x) * mZoom) + 2 * kFrameMargin);
    const auto height = std::int32_t(std::fabs((mEnd.y - mStart.y) * mZoom) + 2 * kFrameMargin);
    ResizeFrameTo(width, height, false);
    // The smaller coordinate of the two ends is the frame's corner, so the tape may run in any
    // direction.
    PlaceInSuperImageAt(std::int32_t(std::min(mStart.x, mEnd.x) * mZoom) - kFrameMargin,
                        std::int32_t(std::min(mStart.y, mEnd.y) * mZoom) - kFrameMargin, false);
}

void CTapeMeasurePane::RedrawNow()
{
    Refresh();
    ShowReadout();
}

void CTapeMeasurePane::SetStartPoint(const CPoint& start)
{
    mStart = start;
    // The tape begins with length 0, and the old end of an earlier line cannot stretch the frame.
    mEnd = start;
    UpdateFrame(__PRETTY_FUNCTION__);
    RedrawNow();
}

void CTapeMeasurePane::SetEndPoint(const CPoint& end)
{
    if (GetSuperView() != nullptr) {
        // Where the tape was.
        Refresh();
    }
    mEnd = end;
    UpdateFrame(__PRETTY_FUNCTION__);
    RedrawNow();
}

void CTapeMeasurePane::SetZoom(double zoom)
{
    if (GetSuperView() == nullptr) {
        // Outside a view there is no frame to place, so the zoom is just kept for later.
        mZoom = zoom;
        return;
    }
    // Where the tape was drawn at the old zoom.
    Refresh();
    mZoom = zoom;
    UpdateFrame(__PRETTY_FUNCTION__);
    RedrawNow();
}

// Works in image pixels. The ticks come back as pairs of points, the foot on the band's edge and
// then the tip, so tick i is at 2 x i and 2 x i + 1; DrawTape relies on this. The list stays empty
// when there is no usable spacing.
void CTapeMeasurePane::CalculateTapeShape(std::vector<CPoint>& outline, std::vector<CPoint>& ticks, CPoint& startPixel,
                                          CPoint& endPixel) const
{
    const int perLabel = URuler::GetTicksPerLabel(mUnit);
    startPixel = CPoint(mStart.x * mZoom, mStart.y * mZoom, 0.0);
    endPixel = CPoint(mEnd.x * mZoom, mEnd.y * mZoom, 0.0);
    const double angle = mStart.CalcAngle(mEnd);
    const double length = mStart.CalcDistance2D(mEnd) * mZoom;
    const double sx = startPixel.x;
    const double sy = startPixel.y;

    // Along the x axis from the start, turned into the tape's direction afterwards.
    outline = {CPoint(sx, sy + kBandInner, 0.0),          CPoint(sx, sy + kBandOuter, 0.0),
               CPoint(sx + length, sy + kBandOuter, 0.0), CPoint(sx + length, sy + kBandInner, 0.0),
               CPoint(sx + length, sy - kBandOuter, 0.0), CPoint(sx + length, sy - kBandInner, 0.0),
               CPoint(sx, sy - kBandInner, 0.0),          CPoint(sx, sy - kBandOuter, 0.0)};

    ticks.clear();
    // At a tick value of 1 mm and zoom 2 the spacing of 2 pixels is too narrow and becomes 20, so
    // one tick then stands for 10 mm.
    const double spacing = URuler::CalculateTickSpacing(URuler::CalculateTickVal(mUnit), mZoom);
    if (spacing > 0.0) {
        for (int i = 0;; ++i) {
            // Multiplied afresh for each tick, so rounding errors do not add up along a long tape.
            const double x = i * spacing;
            // A tick exactly at the end is left out: length 50 with spacing 5 stops at 45. The
            // negated form also ends the loop when the length is not a number, as such a
            // comparison is false.
            if (!(x < length)) {
                break;
            }
            // With 10 ticks per label, ticks 0, 10 and 20 are 8 pixels long, 5 and 15 are 4 and
            // the others 2.
            const double tick = i % perLabel == 0 ? 8.0 : (i % (perLabel / 2) == 0 ? 4.0 : 2.0);
            ticks.emplace_back(sx + x, sy - kBandOuter, 0.0);
            ticks.emplace_back(sx + x, sy - kBandOuter + tick, 0.0);
        }
    }
    // Both lists turn by the same angle around the start, which stays where it is, so the ticks
    // keep their place on the band.
    UPointVec::RotatePointVecZ(outline, angle, startPixel);
    UPointVec::RotatePointVecZ(ticks, angle, startPixel);
}

void CTapeMeasurePane::DrawTape(const std::vector<CPoint>& outline, const std::vector<CPoint>& ticks)
{
    IDrawPort* port = UDrawPort::Current();
    if (port == nullptr || outline.empty()) {
        return;
    }
    C2DPainterIF& painter = *C2DPainterIF::Instance();
    std::vector<CPoint> closed = outline;
    closed.push_back(outline.front());

    port->PenNormal();
    // The outline is drawn twice: here to collect the polygon that gets filled, and at the end in
    // black, on top of fill and ticks.
    port->OpenPoly();
    painter.DrawPolyline(closed, CPoint(), true);
    const SPolygon32 polygon = port->ClosePoly();
    port->OpColor(kBlend);
    port->PenMode(EPenMode::Blend);
    port->RGBForeColor(kTapeFill);
    port->PaintPoly(polygon);

    // Ends the blend mode, which would otherwise apply to the tick lines as well.
    port->PenNormal();
    mTickLabels.clear();
    const int perLabel = URuler::GetTicksPerLabel(mUnit);
    // k counts points, so k / 2 is the tick's index. Adding 1 on the left avoids size() - 1, which
    // would wrap around for an empty list.
    for (std::size_t k = 0; k + 1 < ticks.size(); k += 2) {
        const CPoint& from = ticks[k];
        port->RGBForeColor(kTickColor);
        painter.MoveTo(from.x, from.y);
        painter.LineTo(ticks[k + 1].x, ticks[k + 1].y);
        if ((k / 2) % perLabel != 0) {
            continue;
        }
        // The pixel distance from the first tick goes back to millimetres before the unit is
        // applied: 200 pixels at zoom 2 are 100 mm.
        double value = UUnits::MM2Unit(mUnit, from.CalcDistance2D(ticks.front()) / mZoom);
        VKUNum::FixFloatingPrecision(value, 0.1);
        const std::string label = URuler::FormatTickLabel(value, mUnit);
        mTickLabels.push_back(label);
        SPoint32 at;
        // The tick is already turned but this offset is not, so the label sits on the same side of
        // its tick whatever the tape's direction.
        painter.ModelToLocal(from.x + 2.0, from.y - 3.0, at);
        // Starts empty at the label's point; the measured width plus 2 pixels is what the text is
        // given to draw in.
        SRect32 extent{at.v, at.h, at.v, at.h};
        UTextDrawing::MeasureText(label, extent, kLabelSize, mFontID, false, kFlushLeft);
        UTextDrawing::DrawTextAtPoint(label, at.h, at.v, kLabelSize, mFontID, port, kBlack, false,
                                      extent.right - extent.left + 2, kFlushLeft);
    }

    port->PenNormal();
    port->RGBForeColor(kBlack);
    painter.DrawPolyline(closed, CPoint(), true);
}

void CTapeMeasurePane::DrawSelf()
{
    IDrawPort* port = UDrawPort::Current();
    SRect32 frame;
    if (port == nullptr || !CalcLocalFrameRect(frame)) {
        return;
    }
    StPainterTarget target(GetSuperView());
    StColorPenState savedPen(*port);
    const SRect32 savedClip = port->GetClipRect();
    // The frame is cut with the clip already set, so the tape draws neither outside its frame nor
    // over an area the caller had excluded.
    port->SetClipRect(SRect32{std::max(frame.top, savedClip.top), std::max(frame.left, savedClip.left),
                              std::min(frame.bottom, savedClip.bottom), std::min(frame.right, savedClip.right)});

    std::vector<CPoint> outline;
    std::vector<CPoint> ticks;
    CPoint startPixel;
    CPoint endPixel;
    CalculateTapeShape(outline, ticks, startPixel, endPixel);
    DrawTape(outline, ticks);

    const std::pair<const CPoint*, bool> ends[] = {{&startPixel, mStartSnapped}, {&endPixel, mEndSnapped}};
    for (const auto& [pixel, snapped] : ends) {
        // The disc of a snapped end comes first, so that the small ring both ends get lies on top
        // of it.
        if (snapped) {
            const SRect32 disc = CircleAround(*pixel, 8);
            port->PenNormal();
            port->OpColor(kBlend);
            port->PenMode(EPenMode::Blend);
            port->RGBForeColor(kSnapDisc);
            port->PaintOval(disc);
            port->PenNormal();
            port->PenSize(2, 2);
            port->RGBForeColor(kBlack);
            port->FrameOval(disc);
        }
        port->PenNormal();
        port->RGBForeColor(kBlack);
        port->FrameOval(CircleAround(*pixel, 6));
    }
    port->SetClipRect(savedClip);
}

void CTapeMeasurePane::ShowReadout()
{
    const std::string unitName = MacRoman::ToUtf8(UUnits::GetUnitStr(mUnit, true));
    const char* name = unitName.c_str();
    if (mShowComponents) {
        // The differences keep their sign: a negative H means that the end lies to the left of the
        // start.
        const double h = UUnits::MM2Unit(mUnit, mEnd.x - mStart.x);
        const double v = UUnits::MM2Unit(mUnit, mEnd.y - mStart.y);
        const double z = UUnits::MM2Unit(mUnit, mEnd.z - mStart.z);
        mReadout = mPrecise ? UDisplayFormat::Format("H: %.3f %s\nV: %.3f %s\nZ: %.3f %s", h, name, v, name, z, name)
                            : UDisplayFormat::Format("H: %.1f %s\nV: %.1f %s\nZ: %.1f %s", h, name, v, name, z, name);
    } else {
        // The distance ignores height: 30 across and 40 down give 50 whatever the Z difference is.
        const double d = UUnits::MM2Unit(mUnit, mStart.CalcDistance2D(mEnd));
        mReadout = UDisplayFormat::Format(mPrecise ? "%.3f %s" : "%.1f %s", d, name);
    }
    if (mReadout.size() > 255) {
        mReadout.resize(255);
    }

    SPoint32 image{std::int32_t(mZoom * mEnd.x + 5.0), std::int32_t(mZoom * mEnd.y)};
    if (mLabelLeft) {
        SRect32 extent{0, 0, 0, 0};
        UTextDrawing::MeasureText(MacRoman::FromUtf8(mReadout), extent, kLabelSize, mFontID, false, kFlushLeft);
        // Moves the text left by its own width and 20 pixels: a width of 60 puts its left edge 75
        // pixels before the end, as 5 were added above.
        image.h -= extent.right - extent.left + 20;
    }
    LView* canvas = GetSuperView();
    // The read-out text is already stored by now; without a canvas just the tool tip is left out.
    if (canvas == nullptr) {
        return;
    }
    SPoint32 point;
    canvas->ImageToLocalPoint(image, point);
    canvas->LocalToPortPoint(point);
    ToolTip::Get().ShowTag(point.h, point.v, mReadout);
}
