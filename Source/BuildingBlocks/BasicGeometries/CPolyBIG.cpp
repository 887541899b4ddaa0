/*
 * Holds a list of points in the component's own frame and draws, edits, measures and stores them
 * as an open or closed figure. Drawing and box queries lead to TurnPoints, which turns the stored
 * points about the centre of their box, scales and shifts them. The result normally lands in
 * mRotatedPoints, which the handle drawing and the mouse picking then reuse without turning again.
 * Two counters, one for changes of the stored points and one for writes of the turned ones, decide
 * whether the last computed box may be given out again, so an edit must announce itself through
 * PointsChanged. The raw block and the tagged file each have a writer and a reader that must agree
 * on the order of the fields.
 */
#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"

#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "Source/BuildingBlocks/CRawBlockReader.h"
#include "Source/BuildingBlocks/CRawBlockWriter.h"
#include "Source/BuildingBlocks/Legacy/CPolyBIGLegacyImporter.h"
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "Source/Utilities/Geometry/CCalcBoundingBox.h"
#include "Source/Utilities/Geometry/CTurn.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUNum/VKUNum.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/URect32.h"
#include "platform/system/services/IIconPlotter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <unordered_set>

namespace
{
// Save and Load share these numbers, so changing one makes files already written unreadable. The
// two point tags repeat, X then Y, once for each point.
enum : UInt16
{
    kTagType = 300,
    kTagPointCount = 318,
    kTagPointX = 319,
    kTagPointY = 320,
    kTagClosed = 321,
    kTagSubType = 322,
    kTagLineThickness = 323
};

// Two tagged doubles: a 4-byte header and an 8-byte payload each.
constexpr long kRecordBytesPerPoint = 24;
constexpr std::int32_t kHandleIcon = 1;
constexpr std::int32_t kSelectedTransform = 256;
// Handles are told apart on cells of 4 x 4 pixels.
constexpr int kHandleCellShift = 2;
// How near (in pixels, either way) the mouse must be to pick a handle.
constexpr double kHandleReach = 6.0;
} // namespace

// z is compared too, because TurnPoints copies it into the turned points: kept turned points would
// be stale if only z had changed.
bool CPolyBIG::SameBits(const std::vector<CPoint>& a, const std::vector<CPoint>& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const CPoint& p = a[i];
        const CPoint& q = b[i];
        if (std::bit_cast<std::uint64_t>(p.x) != std::bit_cast<std::uint64_t>(q.x) ||
            std::bit_cast<std::uint64_t>(p.y) != std::bit_cast<std::uint64_t>(q.y) ||
            std::bit_cast<std::uint64_t>(p.z) != std::bit_cast<std::uint64_t>(q.z)) {
            return false;
        }
    }
    return true;
}

// The source must not be null. The turned points, the counters and the kept box are not taken
// over: the copy starts without a kept box and computes its own at the first query. It also starts
// with no point lent out, as a pointer got from the source leads to the source's points.
CPolyBIG::CPolyBIG(const CPolyBIG* source) : CBasicItemGeometry(source)
{
    mPoints = source->GetPoints();
    mSubType = source->GetPolySubType();
    mClosed = source->GetPolyCloseFlag();
    mLineThickness = source->GetLineThickness();
    mVisible2D = source->GetPoly2DVisibilityFlag();
}

CPolyBIG::CPolyBIG(CRawBlockReader& raw) : CBasicItemGeometry(raw)
{
    const SInt32 count = raw.ReadInt32();
    // Checked before anything is reserved, so that a damaged count cannot ask for huge memory.
    // Three points, for example, need 3 * 16 = 48 bytes still in the block. On failure the
    // remaining fields keep their defaults.
    if (count < 0 || !raw.CanRead(static_cast<std::size_t>(count), kRawPointSize)) {
        raw.Fail();
        return;
    }
    mPoints.reserve(static_cast<std::size_t>(count));
    for (SInt32 i = 0; i < count; ++i) {
        const double x = raw.ReadDouble();
        const double y = raw.ReadDouble();
        // The block holds only x and y, so z does not survive a round trip through it.
        mPoints.emplace_back(x, y, 0.0);
    }
    mClosed = raw.ReadBool();
    mVisible2D = raw.ReadBool();
    mSubType = raw.ReadInt32();
    TakeReadLineThickness(raw.ReadInt32());
}

// The destination must have room for GetParameterRawSize() bytes. The type code goes first, the
// base class writes the common block behind it and returns where it ended, and the polygon's
// fields follow from there. The constructor that takes a reader expects the same order after the
// type code.
void* CPolyBIG::GetParameterAsRaw(void* destination) const
{
    CRawBlockWriter head(destination);
    head.WriteInt32(kPoly);
    CRawBlockWriter raw(CBasicItemGeometry::GetParameterAsRaw(head.End()));
    raw.WriteInt32(static_cast<SInt32>(mPoints.size()));
    for (const CPoint& p : mPoints) {
        raw.WriteDouble(p.x);
        raw.WriteDouble(p.y);
    }
    raw.WriteBool(mClosed);
    raw.WriteBool(mVisible2D);
    raw.WriteInt32(mSubType);
    raw.WriteInt32(mLineThickness);
    return raw.End();
}

int CPolyBIG::GetParameterRawSize() const
{
    // With three points this is 78 + 3 * 16 = 126 bytes.
    return kRawSizeWithoutPoints + kRawPointSize * static_cast<int>(mPoints.size());
}

// Chooses between the two drawing methods: an open figure, or one of fewer than three points, goes
// to Paint as a line; a closed one without fill goes to Frame; a closed one with fill goes to
// Paint.
void CPolyBIG::Draw(const CPoint& origin, double zoom, double angle, const CDrawingOptions& options)
{
    IDrawPort* port = UDrawPort::Current();
    if (!port || !mVisible2D) {
        return;
    }
    if (!(mClosed && mPoints.size() > 2)) {
        Paint(origin, zoom, angle, options);
        return;
    }
    if (!options.fill) {
        Frame(origin, zoom, angle, options, true);
        return;
    }
    const bool patterned = options.selected && options.selectionPattern;
    if (patterned) {
        port->PenPat(*options.selectionPattern);
    }
    Paint(origin, zoom, angle, options);
    if (patterned) {
        port->PenNormal();
    }
}

void CPolyBIG::Paint(const CPoint& origin, double zoom, double angle, const CDrawingOptions& options)
{
    IDrawPort* port = UDrawPort::Current();
    if (!port || !mVisible2D) {
        return;
    }
    port->RGBForeColor(options.fillColor);
    if (!(mClosed && mPoints.size() > 2)) {
        // An open line is drawn in the fill colour.
        DrawPolyLine(origin, zoom, angle);
        return;
    }
    if (options.selected && options.selectionPattern) {
        port->PenPat(*options.selectionPattern);
    }
    // Between OpenPoly and ClosePoly the line is collected as an outline, which is then filled or
    // framed as a whole. Draw sends unfilled closed polygons to Frame, so the framing branch
    // serves direct calls of Paint.
    port->OpenPoly();
    DrawPolyLine(origin, zoom, angle);
    const SPolygon32 polygon = port->ClosePoly();
    if (options.fill) {
        port->PaintPoly(polygon);
    } else {
        port->FramePoly(polygon);
    }
    port->PenNormal();
}

void CPolyBIG::Frame(const CPoint& origin, double zoom, double angle, const CDrawingOptions& options, bool flag)
{
    IDrawPort* port = UDrawPort::Current();
    // An open figure of the line sub-type gets no frame: Paint already draws it whole in the fill
    // colour, and a frame would cover that with the line colour. Open figures of other sub-types
    // are framed.
    if (!port || !mVisible2D || (mSubType == kPolySubTypeLine && !mClosed)) {
        return;
    }
    port->RGBForeColor(options.selected ? options.selectionColor : options.lineColor);
    DrawPolyLine(origin, zoom, angle);
}

std::string CPolyBIG::ToString(SInt32 lengthUnit) const
{
    return "Polygon";
}

void CPolyBIG::CalcBoundingBox(DRect& box, double zoom, double angle)
{
    // The points are not compared with kept ones (flexible tracks keep theirs for that):
    // that reads twice what turning them does, and a big layout's polygons do not fit the
    // cache. A polygon whose points were lent out computes its box every time.
    const BoxKey key = MakeBoxKey(zoom, angle);
    if (FindKeptBox(key, box)) {
        return;
    }
    box = TurnPoints(mRotatedPoints, zoom, angle);
    KeepBox(key, box, false);
}

bool CPolyBIG::FindKeptBox(const BoxKey& key, DRect& box)
{
    SKeptBox& kept = mKeptBox;
    // The keys are compared as bytes, so a NaN matches the same NaN and a kept box can still be
    // found; 0 and -0 count as different, which costs only a new computation.
    if (!kept.valid || std::memcmp(key.data(), kept.key.data(), sizeof key) != 0) {
        return false;
    }
    // The points are those of the box when none changed since and none is lent out (through
    // GetPoint they may change unseen); else only comparing them with kept ones tells.
    const bool unchanged = !mPointsLent && kept.pointsWrites == mPointsWrites;
    if (!unchanged) {
        if (!kept.withCopies || !SameBits(mPoints, kept.points)) {
            return false;
        }
        // The comparison proved the points equal, so the count is brought up to date. Unless a
        // point is lent out, the next query then passes on the counter alone.
        kept.pointsWrites = mPointsWrites;
    }
    // Another zoom or angle may have turned them since.
    if (mRotatedWrites != kept.rotatedWrites) {
        if (!kept.withCopies) {
            return false;
        }
        mRotatedPoints = kept.rotated;
        kept.rotatedWrites = mRotatedWrites;
    }
    box = kept.box;
    mLastCenter = kept.centre;
    return true;
}

// Must follow the TurnPoints call that gave the box, with no change of the points in between,
// because it records the counters and the centre as they stand now. Without copies, older copies
// may stay in the vectors, but withCopies being false keeps FindKeptBox from using them.
void CPolyBIG::KeepBox(const BoxKey& key, const DRect& box, bool withCopies)
{
    SKeptBox& kept = mKeptBox;
    kept.valid = true;
    kept.key = key;
    kept.pointsWrites = mPointsWrites;
    kept.rotatedWrites = mRotatedWrites;
    kept.withCopies = withCopies;
    if (withCopies) {
        kept.points = mPoints;
        kept.rotated = mRotatedPoints;
    }
    kept.centre = mLastCenter;
    kept.box = box;
}

void CPolyBIG::DefineJoints(const CPoint& elementPos, double angle, const CGradeVector& grade, int mode)
{
}

SInt32 CPolyBIG::GetType() const
{
    return kPoly;
}

void CPolyBIG::GetCenter(CPoint& out, double zoom, double angle)
{
    if (mPoints.empty()) {
        // The centre of the inverted box lies at infinity, and centring the polygon on a
        // point would have moved its offsets there.
        out.SetPos(zoom * mItemXOffset, zoom * mItemYOffset);
        return;
    }
    CBasicItemGeometry::GetCenter(out, zoom, angle);
}

// A thickness of 50 becomes 10 and 50 is remembered; 0 becomes 1 and 0 is remembered; 5 is taken
// as it is and nothing is remembered. The reset comes first so that a value from an earlier read
// does not linger.
void CPolyBIG::TakeReadLineThickness(SInt32 thickness)
{
    mLineThickness = std::clamp(thickness, kMinLineThickness, kMaxLineThickness);
    mUnreadableThickness.reset();
    if (mLineThickness != thickness) {
        mUnreadableThickness = thickness;
    }
}

SInt32 CPolyBIG::GetLineThickness() const
{
    return mLineThickness;
}

void CPolyBIG::SetLineThickness(SInt32 thickness)
{
    // No kept box has to be dropped: the box spans the points alone and leaves out the width of
    // the pen.
    mLineThickness = thickness;
}

bool CPolyBIG::Load(std::FILE* file, SInt32 version)
{
    PointsChanged();
    bool ok = CBasicItemGeometry::Load(file, version);
    // The own part is read even when the common part failed, and the earlier result is joined only
    // at the end. LoadOwnPart gets two readers, one for the tagged form and one for the legacy
    // form.
    ok = LoadOwnPart(
             file, version,
             [this, file](CTaggedFile& tagged) {
                 int count = 0;
                 bool read = tagged.Read(kTagPointCount, count);
                 // A count the rest of the file cannot hold is damage: no point is
                 // read for it (and nothing is reserved).
                 const long left = StreamBytesLeft(file);
                 // With 100 bytes left at most 100 / 24 = 4 points fit, so a count of 5 is
                 // refused. A negative size means that the length is unknown, and then the reading
                 // loop alone stops at the first point that fails.
                 if (count < 0 || (left >= 0 && count > left / kRecordBytesPerPoint)) {
                     read = false;
                     count = 0;
                 }
                 mPoints.clear();
                 for (int i = 0; i < count; ++i) {
                     CPoint p;
                     if (!tagged.Read(kTagPointX, p.x) || !tagged.Read(kTagPointY, p.y)) {
                         read = false;
                         break;
                     }
                     mPoints.push_back(p);
                 }
                 int subType = mSubType;
                 int thickness = mLineThickness;
                 // The read stands to the left of && so that it takes place even after an earlier
                 // failure; the other way round, one bad field would skip the ones behind it.
                 read = tagged.Read(kTagClosed, mClosed) && read;
                 read = tagged.Read(kTagSubType, subType) && read;
                 read = tagged.Read(kTagLineThickness, thickness) && read;
                 mSubType = subType;
                 TakeReadLineThickness(thickness);
                 return read;
             },
             [this](std::FILE* legacy) { return CPolyBIGLegacyImporter(*this).Load(legacy); }) &&
         ok;
    // Save writes no visibility flag, so a loaded polygon is always visible. The raw block does
    // carry the flag.
    mVisible2D = true;
    return ok;
}

bool CPolyBIG::Save(std::FILE* file) const
{
    // Each part is written even if an earlier one failed. The single writes below are not checked
    // one by one, as WriteFailed answers for them together at the end.
    bool ok = CTaggedFile(file).Write(kTagType, static_cast<int>(kPoly));
    ok = CBasicItemGeometry::Save(file) && ok;
    CTaggedFile tagged(file);
    // The count must come before the points, since Load uses it to know how many pairs to read.
    tagged.Write(kTagPointCount, static_cast<int>(mPoints.size()));
    for (const CPoint& p : mPoints) {
        tagged.Write(kTagPointX, p.x);
        tagged.Write(kTagPointY, p.y);
    }
    tagged.Write(kTagClosed, mClosed);
    tagged.Write(kTagSubType, static_cast<int>(mSubType));
    tagged.Write(kTagLineThickness, static_cast<int>(mLineThickness));
    return !tagged.WriteFailed() && ok;
}

void CPolyBIG::Dump(std::FILE* file) const
{
    CBasicItemGeometry::Dump(file);
    std::string text = "\t+ CPolyBIG:\n";
    text += VKUStr::Format("\t\t-pigClosePoly: %d\n", mClosed);
    text += VKUStr::Format("\t\t-pigVisible2D: %d\n", mVisible2D);
    text += VKUStr::Format("\t\t-pigLineThick: %d\n", static_cast<int>(mLineThickness));
    text += VKUStr::Format("\t\t-pigSubType: %d\n", static_cast<int>(mSubType));
    text += "\t\t-pigPoints:";
    for (std::size_t i = 0; i < mPoints.size(); ++i) {
        const CPoint& p = mPoints[i];
        text += VKUStr::Format("\t%d:[%.1f/%.1f/%.1f] ", static_cast<int>(i), p.x, p.y, p.z);
    }
    text += "\n";
    std::fputs(text.c_str(), file);
}

void CPolyBIG::SpecifyPolyGeometry(double x, double y, const std::vector<CPoint>& points, double angle,
                                   SInt32 lineThickness, SInt32 subType)
{
    // Only the points need this call. The offsets and the angle are part of the box key, so a kept
    // box for the old values no longer matches by itself. The close flag is left as it was.
    PointsChanged();
    mItemXOffset = x;
    mItemYOffset = y;
    mGauge = 0.0;
    mAngle = angle;
    mSubType = subType;
    mPoints = points;
    ResetJoint(0, false);
    ResetJoint(1, false);
    mLineThickness = lineThickness;
}

void CPolyBIG::DrawPolyLine(const CPoint& origin, double zoom, double angle)
{
    IDrawPort* port = UDrawPort::Current();
    // Clipped as it is drawn: an open polygon of any sub-type (the editor's curved lines, an
    // SVG polyline) clipped as a closed figure came back with the closing edge added.
    const bool closedForClipping = mClosed;
    if (!port || !mVisible2D) {
        return;
    }
    CalculateRotatedPointPositions(mRotatedPoints, zoom, angle);
    // The pen never gets thinner than one pixel: thickness 3 at zoom 2 asks for 6, while at zoom
    // 0.1 the 0.3 is raised to 1.
    const int pen = VKUNum::d2i(std::max(zoom * mLineThickness, 1.0));
    port->PenSize(pen, pen);
    // The thick pen hangs right and down: centre it on the line.
    const CPoint offset(origin.x - pen / 2, origin.y - pen / 2, origin.z);
    C2DPainterIF* painter = C2DPainterIF::Instance();
    painter->DrawPolyline(mRotatedPoints, offset, closedForClipping);
    // The closing edge from the last point to the first is drawn here, with the same pen offset as
    // the rest. When Paint is collecting an outline, this edge becomes part of it.
    if (mClosed && !mRotatedPoints.empty()) {
        const CPoint& last = mRotatedPoints.back();
        const CPoint& first = mRotatedPoints.front();
        painter->MoveTo(last.x + offset.x, last.y + offset.y);
        painter->LineTo(first.x + offset.x, first.y + offset.y);
    }
    // The pen goes back to one pixel so that the zoomed width does not carry over into whatever is
    // drawn next.
    port->PenSize(1, 1);
}

void CPolyBIG::DrawPointHandles(const CPoint& origin, double zoom, double angle, bool recompute, IDrawPort* port)
{
    if (!mVisible2D) {
        return;
    }
    if (recompute) {
        CalculateRotatedPointPositions(mRotatedPoints, zoom, angle);
    }
    // Only the handles that can be seen are drawn, and of handles that start within the same
    // few pixels only the first: the rest would hardly show beside it. Drawing every handle of
    // a polygon of a million points held the view for minutes.
    const IDrawPort* target = port != nullptr ? port : UDrawPort::Current();
    const SRect32 clip = target != nullptr ? target->GetClipRect() : SRect32{};
    std::unordered_set<std::uint64_t> cells;
    const C2DPainterIF* painter = C2DPainterIF::Instance();
    for (int i = 0; i < static_cast<int>(mRotatedPoints.size()); ++i) {
        const CPoint p = mRotatedPoints[i] + origin;
        SRect32 box;
        painter->MakeRect(box, p.x - 4.0, p.y - 4.0, p.x + 3.0, p.y + 3.0);
        // Hidden handles are dropped before their cell is marked, so one outside the clip cannot
        // suppress a visible one in the same cell. Without any port there is no clip to test
        // against, and this step is passed over.
        if (target != nullptr && !URect32::Intersects(box, clip)) {
            continue;
        }
        // Left edges 100 to 103 all shift to 25, and 104 starts cell 26. The cast to 32 bits
        // unsigned keeps the sign bits of a negative coordinate out of the upper half of the key,
        // where the other coordinate sits.
        const auto cell = [](std::int32_t v) { return std::uint64_t(std::uint32_t(v >> kHandleCellShift)); };
        if (!cells.insert(cell(box.left) << 32 | cell(box.top)).second) {
            continue;
        }
        // The points are already turned, so recompute is false; otherwise each handle would turn
        // the whole polygon again.
        DrawPointHandle(i, false, origin, zoom, angle, false, port);
    }
}

void CPolyBIG::DrawPointHandle(int index, bool selected, const CPoint& origin, double zoom, double angle,
                               bool recompute, IDrawPort* port)
{
    if (recompute) {
        CalculateRotatedPointPositions(mRotatedPoints, zoom, angle);
    }
    // The test is against the turned points, not the stored ones: without recompute they may be
    // from before a point was added or deleted, and their number may differ.
    if (index < 0 || index >= static_cast<int>(mRotatedPoints.size())) {
        CErr::MinorError(paramErr, __PRETTY_FUNCTION__, "A point index out of range was asked for.");
        return;
    }
    const CPoint p = mRotatedPoints[index] + origin;
    SRect32 box;
    C2DPainterIF::Instance()->MakeRect(box, p.x - 4.0, p.y - 4.0, p.x + 3.0, p.y + 3.0);
    IconPlotter::Get().PlotIcon(kHandleIcon, box, selected ? kSelectedTransform : 0, 0, port);
}

// Overriding this changes what is drawn and where the handles lie, but not the box:
// CalcBoundingBox calls TurnPoints directly, which is not virtual.
void CPolyBIG::CalculateRotatedPointPositions(std::vector<CPoint>& out, double zoom, double angle)
{
    TurnPoints(out, zoom, angle);
}

// Take the corners (0, 0) and (10, 4) with no turn, zoom 2 and offsets (3, 1). The centre is (5,
// 2), dx is 6 and dy is 2, so the corners land on (6, 2) and (26, 10), which is also the box
// returned. The turn comes before the scaling, as the centre is in unscaled coordinates.
DRect CPolyBIG::TurnPoints(std::vector<CPoint>& out, double zoom, double angle)
{
    // Only writes of the member count; a turn into a caller's own vector leaves mRotatedPoints
    // valid for the kept box.
    if (&out == &mRotatedPoints) {
        ++mRotatedWrites;
    }
    DRect turned = CCalcBoundingBox::Inverted();
    // The inverted box goes back unchanged and mLastCenter keeps its earlier value, as there is
    // nothing to take a centre from.
    if (mPoints.empty()) {
        out.clear();
        return turned;
    }
    DRect box;
    CCalcBoundingBox calc(box);
    calc.Update(mPoints);
    mLastCenter = CPoint(box.left + (box.right - box.left) * 0.5, box.top + (box.bottom - box.top) * 0.5, 0.0);
    const CTurn turn(mLastCenter, angle + mAngle);
    const double dx = zoom * mItemXOffset;
    const double dy = zoom * mItemYOffset;
    // Point by point from the stored one, so that out may be the stored points themselves.
    // The box grows in the same loop, in the points' order as a second pass would take them.
    out.resize(mPoints.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        double x = mPoints[i].x;
        double y = mPoints[i].y;
        turn.Apply(x, y);
        x = zoom * x + dx;
        y = zoom * y + dy;
        out[i].x = x;
        out[i].y = y;
        out[i].z = mPoints[i].z;
        CCalcBoundingBox::Widen(turned, x, y);
    }
    return turned;
}

void CPolyBIG::GetPoints(std::vector<CPoint>& out) const
{
    out = mPoints;
}

const std::vector<CPoint>& CPolyBIG::GetPoints() const
{
    return mPoints;
}

void CPolyBIG::SetPoints(const std::vector<CPoint>& points)
{
    PointsChanged();
    mPoints = points;
}

// The caller passes its own name so that the error report points to the method that was asked, not
// to this check.
bool CPolyBIG::IsValidPointIndex(int n, const char* function) const
{
    if (n >= 0 && n < static_cast<int>(mPoints.size())) {
        return true;
    }
    CErr::MinorError(paramErr, function, "A point index out of range was asked for.");
    return false;
}

// The pointer leads into the vector itself, so adding, inserting, deleting or replacing points can
// leave it dangling. No method here clears the lent flag again, so from then on a box kept without
// copies is never reused.
CPoint* CPolyBIG::GetPoint(int n)
{
    // The point may be changed through the pointer at any time from now on.
    mPointsLent = true;
    return IsValidPointIndex(n, __PRETTY_FUNCTION__) ? &mPoints[n] : nullptr;
}

// Turns the whole polygon for one point, because the centre depends on all of them; fetching many
// points this way costs the full turn each time. The local vector keeps mRotatedPoints as the last
// drawing left it. For an index out of range, out is not touched.
void CPolyBIG::GetScaledRotatedPoint(CPoint& out, int n, double zoom, double angle)
{
    if (!IsValidPointIndex(n, __PRETTY_FUNCTION__)) {
        return;
    }
    std::vector<CPoint> rotated;
    CalculateRotatedPointPositions(rotated, zoom, angle);
    out = rotated[n];
}

int CPolyBIG::GetNumberOfPoints() const
{
    return static_cast<int>(mPoints.size());
}

void CPolyBIG::AddPoint(const CPoint& p)
{
    PointsChanged();
    mPoints.push_back(p);
}

namespace
{
CPoint Midpoint(const CPoint& a, const CPoint& b)
{
    return CPoint((a.x + b.x) * 0.5, (a.y + b.y) * 0.5, (a.z + b.z) * 0.5);
}
} // namespace

void CPolyBIG::InsertPointBefore(int n)
{
    // Counted even if the index is then refused; the only cost is one needless computation of the
    // box.
    PointsChanged();
    if (!IsValidPointIndex(n, __PRETTY_FUNCTION__)) {
        return;
    }
    // For (0, 0), (10, 0), (10, 10) and n = 0 the predecessor is (10, 10), so (5, 5) becomes the
    // new point 0. A polygon of one point is its own predecessor and gets a duplicate. The
    // midpoint is worked out before the insertion, which may move the points and invalidate this
    // reference.
    const CPoint& previous = n == 0 ? mPoints.back() : mPoints[n - 1];
    const CPoint middle = Midpoint(mPoints[n], previous);
    mPoints.insert(mPoints.begin() + n, middle);
}

void CPolyBIG::InsertPointAfter(int n)
{
    PointsChanged();
    if (!IsValidPointIndex(n, __PRETTY_FUNCTION__)) {
        return;
    }
    const bool last = n == static_cast<int>(mPoints.size()) - 1;
    // After the last of (0, 0), (10, 0), (10, 10) the successor is point 0, so (5, 5) is appended
    // as point 3.
    const CPoint middle = Midpoint(mPoints[n], last ? mPoints.front() : mPoints[n + 1]);
    mPoints.insert(mPoints.begin() + n + 1, middle);
}

void CPolyBIG::InsertPointAtIdx(int n, const CPoint& p)
{
    PointsChanged();
    // IsValidPointIndex does not serve here, since it refuses n equal to the number of points,
    // which is allowed as appending.
    if (n < 0 || n > static_cast<int>(mPoints.size())) {
        CErr::MinorError(paramErr, __PRETTY_FUNCTION__, "A point index out of range was asked for.");
        return;
    }
    mPoints.insert(mPoints.begin() + n, p);
}

void CPolyBIG::DelPoint(int n)
{
    PointsChanged();
    if (IsValidPointIndex(n, __PRETTY_FUNCTION__)) {
        mPoints.erase(mPoints.begin() + n);
    }
}

bool CPolyBIG::RestrictPolyPoint(std::string& message)
{
    return false;
}

// Relies on the turned points of an earlier drawing or query, and origin must be the one used for
// that drawing. The reach is a square: a handle at x = 100 answers from 94 to 106, both included.
// Going backwards, the highest index wins where several handles are in reach.
int CPolyBIG::PointIsCloseToHandle(const CPoint& origin, std::int32_t mouseX, std::int32_t mouseY)
{
    for (int i = static_cast<int>(mRotatedPoints.size()) - 1; i >= 0; --i) {
        const CPoint q = mRotatedPoints[i] + origin;
        if (mouseX >= q.x - kHandleReach && mouseX <= q.x + kHandleReach && mouseY >= q.y - kHandleReach &&
            mouseY <= q.y + kHandleReach) {
            return i;
        }
    }
    return -1;
}

CPoint* CPolyBIG::GetLastCenterPoint()
{
    return &mLastCenter;
}

// Mirrors about the line x = 0 of the polygon's own frame, not about its centre; the offsets and
// the angle stay as they are.
void CPolyBIG::MirrorPointsHorizontally()
{
    PointsChanged();
    for (CPoint& p : mPoints) {
        p.x = -p.x;
    }
}

void CPolyBIG::MirrorPointsVertically()
{
    PointsChanged();
    for (CPoint& p : mPoints) {
        p.y = -p.y;
    }
}

// Without the offsets the figure changes size in its own frame only; with them its distance from
// the element's origin grows by the same factor. z and the line thickness are not scaled.
void CPolyBIG::Scale(double factor, bool withOffsets)
{
    PointsChanged();
    for (CPoint& p : mPoints) {
        p.x *= factor;
        p.y *= factor;
    }
    if (withOffsets) {
        mItemXOffset *= factor;
        mItemYOffset *= factor;
    }
}

void CPolyBIG::Merge(const CPolyBIG* other)
{
    PointsChanged();
    if (!other) {
        return;
    }
    // A copy, not a reference: when a polygon is merged with itself, appending would otherwise
    // invalidate the iterators of the loop.
    const std::vector<CPoint> theirs = other->GetPoints();
    for (auto it = theirs.rbegin(); it != theirs.rend(); ++it) {
        // With the other's offset 20, its point at x = 3 and an offset of 5 here, the new x is 20
        // + 3 - 5 = 18, and 5 + 18 is again 23.
        mPoints.emplace_back(other->GetItemXOffset() + it->x - mItemXOffset,
                             other->GetItemYOffset() + it->y - mItemYOffset, it->z);
    }
}

void CPolyBIG::Normalize()
{
    PointsChanged();
    CPoint candidate(std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), 0.0);
    bool found = false;
    for (const CPoint& p : mPoints) {
        if (p.x < candidate.x || p.y < candidate.y) {
            candidate = p;
            found = true;
        }
    }
    // Nothing is found in a polygon without points; going on would add the huge starting values to
    // the offsets.
    if (!found) {
        return;
    }
    // If the chosen point is at x = 4 and the offset is 10, the offset becomes 14 and a point at x
    // = 9 moves to 5: 10 + 9 equals 14 + 5. The centre of the turn shifts along with the points,
    // so this holds for a turned polygon too.
    mItemXOffset += candidate.x;
    mItemYOffset += candidate.y;
    for (CPoint& p : mPoints) {
        p.MoveBy(-candidate.x, -candidate.y, 0.0);
    }
}

// Only the points are rounded; the offsets may keep fractions, so the drawn positions need not be
// whole numbers.
void CPolyBIG::RoundPointPositions()
{
    PointsChanged();
    for (CPoint& p : mPoints) {
        p.x = VKUNum::d2i(p.x);
        p.y = VKUNum::d2i(p.y);
    }
}

void CPolyBIG::SetPolyCloseFlag(bool closed)
{
    // The box depends on the points and the key fields, not on whether the figure is closed, so a
    // kept box stays valid.
    mClosed = closed;
}

bool CPolyBIG::GetPolyCloseFlag() const
{
    return mClosed;
}

void CPolyBIG::SetPoly2DVisibilityFlag(bool visible)
{
    mVisible2D = visible;
}

bool CPolyBIG::GetPoly2DVisibilityFlag() const
{
    return mVisible2D;
}

SInt32 CPolyBIG::GetPolySubType() const
{
    return mSubType;
}

void CPolyBIG::SetPolySubType(SInt32 subType)
{
    mSubType = subType;
}
