#pragma once

#include "Source/Utilities/Drawing/CPolygonClipper.h"
#include "foundation/CPoint/CPoint.h"
#include "foundation/CRect/CRect.h"
#include "platform/framework/DrawTypes.h"
#include "platform/framework/FrameworkTypes.h"

#include <vector>

class LView;

// The one place where drawing coordinates computed in doubles (model millimetres already
// multiplied by the zoom) become pixels of the current drawing port (UDrawPort::Current()).
// It rounds, converts from the target view's image coordinates to its local ones, and cuts
// lines and polylines against an optional clip rectangle in doubles, so lines whose ends lie
// far outside the visible area are still drawn where they cross it. It never applies the zoom
// and never changes pen, pattern, mode or colours: the callers set those on the port.
//
// One instance for the program; one drawing pass at a time sets and uses its state, on the
// main thread.
class C2DPainterIF
{
public:
    static C2DPainterIF* Instance();

    C2DPainterIF(const C2DPainterIF&) = delete;
    C2DPainterIF& operator=(const C2DPainterIF&) = delete;

    // The state a drawing pass sets (and clears again when it ends).
    // Null: drawing coordinates are the port's local coordinates as they are.
    void SetTargetView(LView* view) { mTargetView = view; }
    LView* GetTargetView() const { return mTargetView; }
    void SetClipping(bool on) { mClipping = on; }
    bool IsClipping() const { return mClipping; }
    void SetClipRect(const CRect& clip)
    {
        mClipRect = clip;
        mWindow.SetWindow(clip);
    }
    const CRect& GetClipRect() const { return mClipRect; }
    const CPoint& GetPen() const { return mPen; }
    // Back to the state of a fresh painter (no view, no clipping, pen at the origin).
    void Reset();

    // Sets the pen; draws nothing and does not move the port's pen.
    void MoveTo(double x, double y);
    // Rounds (halves upwards) and converts one point to local coordinates.
    void ModelToLocal(double x, double y, SPoint32& out) const;
    void MakeRect(SRect32& out, double x1, double y1, double x2, double y2) const;
    // As MakeRect; with clipping on, false (and out unset) for a rectangle that does not touch
    // the clip rect. The rectangle is never cut down.
    bool MakeClippedRect(SRect32& out, double x1, double y1, double x2, double y2) const;
    // A line from the pen to (x, y), clipped when clipping is on; the pen moves to the uncut
    // (x, y) in every case.
    void LineTo(double x, double y);
    // The points, each moved by the offset, as one connected line (clipped when clipping is
    // on). closed only tells the clipper: the caller repeats the first point or draws the
    // closing edge itself. Fewer than two points draw nothing; the pen does not change.
    void DrawPolyline(const std::vector<CPoint>& points, const CPoint& offset, bool closed);
    // Paints the polygon of the points, each moved by the offset (clipped as closed when
    // clipping is on), as recording them with DrawPolyline between the port's OpenPoly and
    // ClosePoly and painting that polygon would.
    void PaintPolygon(const std::vector<CPoint>& points, const CPoint& offset);

private:
    C2DPainterIF() = default;

    // The points moved, clipped and made pixels in mPixels; false when fewer than two are left.
    bool ToPixels(const std::vector<CPoint>& points, const CPoint& offset, bool closed);

    LView* mTargetView = nullptr;
    CPoint mPen;
    bool mClipping = false;
    CRect mClipRect{0.0, 0.0, 1.0, 1.0};
    CPolygonClipper mWindow;       // the clipper's window of mClipRect, set with it
    std::vector<CPoint> mMoved;    // DrawPolyline's points, its list kept for the next
    std::vector<SPoint32> mPixels; // and their pixels
    SPolygon32 mPolygon;           // PaintPolygon's, its list kept for the next
};
