/*
 * Holds the shared state of one track component and turns it into drawing, joint geometry and
 * stored records. Draw picks Paint or Frame, which break the track style down into outlines and
 * areas whose points come from the virtual Define methods; the base versions of these add no
 * points. Joint positions are a cache inside the two joints: DefineJoints fills it, and most joint
 * methods read or shift what it last left there. Tagged files and raw blocks carry the same ten
 * fields, so a new stored field has to be added to both pairs of reader and writer.
 */
#include "Source/BuildingBlocks/BasicGeometries/CBasicItemGeometry.h"

#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "Source/BuildingBlocks/CGradeVector.h"
#include "Source/BuildingBlocks/CRawBlockReader.h"
#include "Source/BuildingBlocks/CRawBlockWriter.h"
#include "Source/BuildingBlocks/Legacy/CBIGLegacyImporter.h"
#include "Source/Layouts/LayoutIds.h"
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "Source/Utilities/Geometry/StScratchPoints.h"
#include "Source/Utilities/Geometry/TSharedOutlines.h"
#include "Source/Utilities/Geometry/UGrades.h"
#include "Source/Utilities/Geometry/UPointVec.h"
#include "foundation/CErr/CErr.h"
#include "foundation/CTaggedFile/CTaggedFile.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUByteOrdering/VKUByteOrdering.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/IDrawPort.h"

#include <cmath>

namespace
{
// These numbers are stored in saved records and shared by Load and Save. Renumbering one would
// make existing records unreadable, so a new field needs a new number.
enum : UInt16
{
    kTagItemXOffset = 301,
    kTagItemYOffset = 302,
    kTagGauge = 303,
    kTagAngle = 304,
    kTagJoint0Allowed = 305,
    kTagJoint1Allowed = 306,
    kTagTrackbedWidth = 307,
    kTagRailWidth = 308,
    kTagMidRailFlag = 309,
    kTagFixedColor = 310
};

// Three colour channels of 16 bits, two bytes each.
constexpr int kColorBytes = 6;
// Equal 16-bit channels give a neutral grey: 0x8800 of 0xFFFF is about 53 percent brightness.
constexpr RGBColor kOpenJointGrey{0x8800, 0x8800, 0x8800};
} // namespace

CBasicItemGeometry::CBasicItemGeometry(const CBasicItemGeometry* source)
{
    // Has to stay ahead of the first getter, which would already dereference the source.
    CErr::CheckNull(source, "CBasicItemGeometry::CBasicItemGeometry(CBasicItemGeometry*)",
                    "Invalid input parameter for copy constructor");
    // The getters are virtual, so where a subclass overrides one, its answer is copied here and
    // not the source's raw field.
    mItemXOffset = source->GetItemXOffset();
    mItemYOffset = source->GetItemYOffset();
    mGauge = source->GetGauge();
    mTrackbedWidth = source->GetTrackbedWidth();
    mAngle = source->GetAngle();
    mRailLength = source->GetTrackLength();
    mRailWidth = source->GetRailWidth();
    mMidRailFlag = source->GetMidRailFlag();
    source->GetFixedColor(mFixedColor);
    // ResetJoint is used instead of copying the joints because a connection belongs to the source;
    // the copy starts unconnected.
    ResetJoint(0, source->IsJointAllowed(0));
    ResetJoint(1, source->IsJointAllowed(1));
}

// The block has no tags or lengths, so fields are known by position alone. This order must match
// GetParameterAsRaw exactly; a swap of two doubles would go unnoticed and exchange their values.
CBasicItemGeometry::CBasicItemGeometry(CRawBlockReader& raw)
{
    mItemXOffset = raw.ReadDouble();
    mItemYOffset = raw.ReadDouble();
    mGauge = raw.ReadDouble();
    mAngle = raw.ReadDouble();
    mJointAllowed[0] = raw.ReadBool();
    mJointAllowed[1] = raw.ReadBool();
    mTrackbedWidth = raw.ReadDouble();
    mRailWidth = raw.ReadDouble();
    mMidRailFlag = raw.ReadInt32();
    mFixedColor = raw.ReadColor();
}

CBasicItemGeometry::~CBasicItemGeometry() = default;

// Mirror of the raw constructor, field for field. The rail length is not written, so a component
// rebuilt from the block does not get it from here.
void* CBasicItemGeometry::GetParameterAsRaw(void* destination) const
{
    CRawBlockWriter raw(destination);
    raw.WriteDouble(mItemXOffset);
    raw.WriteDouble(mItemYOffset);
    raw.WriteDouble(mGauge);
    raw.WriteDouble(mAngle);
    raw.WriteBool(mJointAllowed[0]);
    raw.WriteBool(mJointAllowed[1]);
    raw.WriteDouble(mTrackbedWidth);
    raw.WriteDouble(mRailWidth);
    raw.WriteInt32(mMidRailFlag);
    raw.WriteColor(mFixedColor);
    return raw.End();
}

int CBasicItemGeometry::GetParameterRawSize() const
{
    // Six doubles of 8 bytes make 48, two one-byte flags 2, the mid-rail flag 4 and the colour 6:
    // 60 in all. The constant must grow with any field added to GetParameterAsRaw, or the write
    // runs past the caller's buffer.
    return kCommonRawSize;
}

// One call makes one pass only, so a piece that is both filled and outlined takes two calls with
// different options.
void CBasicItemGeometry::Draw(const CPoint& origin, double zoom, double angle, const CDrawingOptions& options)
{
    if (options.fill) {
        Paint(origin, zoom, angle, options);
    } else {
        Frame(origin, zoom, angle, options, true);
    }
}

void CBasicItemGeometry::Paint(const CPoint& origin, double zoom, double angle, const CDrawingOptions& options)
{
    const SInt32 style = options.trackStyle;
    // Only these style bits mean something to the fill pass. With none of them set, the method
    // leaves before it touches the port's pen or colour.
    constexpr SInt32 kFillBits =
        CDrawingOptions::kTrackbedArea | CDrawingOptions::kTrackArea | CDrawingOptions::kOutlineOnly;
    IDrawPort* port = UDrawPort::Current();
    if (!port || !options.fill || (style & kFillBits) == 0) {
        return;
    }
    // A selected piece without a pattern is filled with the pen as it stands.
    if (options.selected && options.selectionPattern) {
        port->PenPat(*options.selectionPattern);
    }
    port->RGBForeColor(options.fillColor);
    // The order of the tests is a priority: with both area bits set, only the narrower gauge band
    // is painted. The last branch is reached with the outline-only bit alone and draws the centre
    // line in the fill colour.
    if (style & CDrawingOptions::kTrackArea) {
        PaintItemArea(origin, zoom, angle, mGauge);
    } else if (style & CDrawingOptions::kTrackbedArea) {
        PaintItemArea(origin, zoom, angle, mTrackbedWidth);
    } else {
        FrameItemOutline(origin, zoom, angle, 0.0);
    }
    // Undoes the selection pattern, which would otherwise carry over into whatever is drawn next
    // in this port.
    port->PenNormal();
}

void CBasicItemGeometry::Frame(const CPoint& origin, double zoom, double angle, const CDrawingOptions& options,
                               bool flag)
{
    IDrawPort* port = UDrawPort::Current();
    if (!port) {
        return;
    }
    const SInt32 style = options.trackStyle;
    // Set once for the whole pass; the outlines below are drawn without choosing a colour of their
    // own.
    port->RGBForeColor(options.selected ? options.selectionColor : options.lineColor);
    if (style & CDrawingOptions::kRails) {
        // Offsets are measured from the centre line, so a gauge of 16.5 gives lines at -8.25 and
        // 8.25.
        FrameItemOutline(origin, zoom, angle, -0.5 * mGauge);
        FrameItemOutline(origin, zoom, angle, 0.5 * mGauge);
    }
    // A mid-rail flag of 2 forces the centre line even when the style does not ask for it, but the
    // outline-only bit suppresses it in both cases.
    if (!(style & CDrawingOptions::kOutlineOnly) && ((style & CDrawingOptions::kCentreLine) || mMidRailFlag == 2)) {
        FrameItemOutline(origin, zoom, angle, 0.0);
    }
    if (style & CDrawingOptions::kTrackbedEdges) {
        FrameItemOutline(origin, zoom, angle, -0.5 * mTrackbedWidth);
        FrameItemOutline(origin, zoom, angle, 0.5 * mTrackbedWidth);
    }
    if (style & CDrawingOptions::kTrackMarks) {
        DrawTrackMarks(origin, zoom, angle);
    }
    if (style & CDrawingOptions::kJointCircles) {
        FrameJoints(origin, zoom, angle);
    }
    if (style & CDrawingOptions::kOpenJoints) {
        PaintOpenJoints(origin, zoom, angle);
    }
}

void CBasicItemGeometry::FrameJoints(const CPoint& origin, double zoom, double angle)
{
    // Origin and angle are not passed on and nothing here defines the joints, so their geometry
    // must have been set with DefineJoints before drawing. The same holds for the other joint
    // drawing methods below.
    for (int n = 0; n < 2; ++n) {
        if (mJointAllowed[n]) {
            mJoints[n].FrameJointCircle(zoom, zoom * mGauge);
        }
    }
}

void CBasicItemGeometry::PaintOpenJoints(const CPoint& origin, double zoom, double angle)
{
    for (int n = 0; n < 2; ++n) {
        // Both tests are needed: DisableJoint clears the allowed flag but leaves the joint active,
        // and an allowed joint can be inactive.
        if (mJointAllowed[n] && mJoints[n].IsActive()) {
            mJoints[n].DrawJointMarker(zoom, zoom * mGauge, &kOpenJointGrey);
        }
    }
}

void CBasicItemGeometry::DrawJointFlags(double zoom)
{
    for (int n = 0; n < 2; ++n) {
        if (mJointAllowed[n]) {
            mJoints[n].DrawFlagMarker(zoom, zoom * mTrackbedWidth);
        }
    }
}

void CBasicItemGeometry::DrawTrackMarks(const CPoint& origin, double zoom, double angle)
{
    for (int n = 0; n < 2; ++n) {
        if (mJointAllowed[n]) {
            mJoints[n].DrawTrackMark(zoom, CalcTrackMarkerWidth(zoom));
        }
    }
}

void CBasicItemGeometry::FrameItemOutline(const CPoint& origin, double zoom, double angle, double offset)
{
    // KeptPoints is asked only while keeping is enabled. Any record it returns must be released on
    // this path, even when it holds no points, and only after the painter has finished with them.
    if (SharedOutlines::SKept* kept =
            SharedOutlines::Enabled() ? KeptPoints(EKeptShape::Outline, zoom, angle, offset) : nullptr) {
        // Drawn from the kept points themselves, not a copy of them.
        if (!kept->points.empty()) {
            C2DPainterIF::Instance()->DrawPolyline(kept->points, origin, false);
        }
        SharedOutlines::Release(*kept);
        return;
    }
    // Without a kept record the points are worked out into a scratch vector for this one drawing.
    StScratchPoints scratch;
    std::vector<CPoint>& outline = scratch.Points();
    DefineTrackItemOutline(zoom, angle, offset, outline);
    if (!outline.empty()) {
        C2DPainterIF::Instance()->DrawPolyline(outline, origin, false);
    }
}

void CBasicItemGeometry::PaintItemArea(const CPoint& origin, double zoom, double angle, double width)
{
    // Checked before any points are worked out, since without a current port there is nothing to
    // paint into.
    IDrawPort* port = UDrawPort::Current();
    if (!port) {
        return;
    }
    if (SharedOutlines::SKept* kept =
            SharedOutlines::Enabled() ? KeptPoints(EKeptShape::Area, zoom, angle, width) : nullptr) {
        if (!kept->points.empty()) {
            C2DPainterIF::Instance()->PaintPolygon(kept->points, origin);
        }
        SharedOutlines::Release(*kept);
        return;
    }
    StScratchPoints scratch;
    std::vector<CPoint>& area = scratch.Points();
    DefineTrackItemArea(zoom, angle, width, area);
    // Components whose DefineTrackItemArea adds nothing end here without a call to the painter.
    if (area.empty()) {
        return;
    }
    C2DPainterIF::Instance()->PaintPolygon(area, origin);
}

SharedOutlines::SKept* CBasicItemGeometry::KeptPoints(EKeptShape shape, double zoom, double angle, double offsetOrWidth)
{
    // Null sends FrameItemOutline and PaintItemArea down their scratch path. An override that
    // returns a record relies on those two to release it.
    return nullptr;
}

void CBasicItemGeometry::DefineTrackItemArea(double zoom, double angle, double width, std::vector<CPoint>& out)
{
}

void CBasicItemGeometry::DefineTrackItemOutlineAndHeight(double zoom, double angle, double offset,
                                                         const CGradeVector& grade, std::vector<CPoint>& out)
{
    // The outline is appended, so points already in the vector belong to the caller and must keep
    // their heights. With 4 points present and 3 added, first is 4 and only entries 4 to 6 are
    // changed.
    const std::size_t first = out.size();
    DefineTrackItemOutline(zoom, angle, offset, out);
    if (!grade.IsGraded()) {
        return;
    }
    // The rotations work on a copy because they also move x and y, while the result must keep its
    // flat plan position. Turning back by the angle to the X axis lines the slope up with that
    // axis; the turn about Y then yields the height. Both turn about the grade's start point, and
    // their order matters.
    std::vector<CPoint> turned(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
    UPointVec::RotatePointVecZ(turned, -grade.GetAngleToXAxis(), grade.GetStartPoint());
    UPointVec::RotatePointVecY(turned, grade.GetGradeAngle(), grade.GetStartPoint());
    for (std::size_t i = 0; i < turned.size(); ++i) {
        out[first + i].z = turned[i].z;
    }
}

void CBasicItemGeometry::DefineTrackItemOutline(double zoom, double angle, double offset, std::vector<CPoint>& out)
{
}

void CBasicItemGeometry::CalcTrackMarks(double zoom, double angle, CPoint& a0, CPoint& b0, CPoint& a1, CPoint& b1)
{
    // Defining the joints here is only a way to their geometry: the joints are put back, so
    // asking for a box or marks never moves them.
    const SJointGeometry saved = SaveJointGeometry();
    // Mode 2 is enough, as the absolute positions are not asked for. Passing the zero position
    // leaves the element's own place out of the result.
    DefineJoints(CPoint::ZeroPos, angle, CGradeVector::ZeroGrade, 2);
    const double width = CalcTrackMarkerWidth(zoom);
    mJoints[0].CalculateTrackMarkEndpoints(2, zoom, width, a0, b0);
    mJoints[1].CalculateTrackMarkEndpoints(2, zoom, width, a1, b1);
    // Must follow both endpoint calculations, which read the temporary geometry, and any return
    // added above would have to restore it too.
    RestoreJointGeometry(saved);
}

void CBasicItemGeometry::CalcTrackMarks(double zoom, double angle, const CGradeVector& grade, CPoint& a0, CPoint& b0,
                                        CPoint& a1, CPoint& b1)
{
    // Works out the flat marks first, then changes the four points in place, so the joints are
    // again left as they were.
    CalcTrackMarks(zoom, angle, a0, b0, a1, b1);
    UGrades::ApplyGradeToPoint(a0, grade);
    UGrades::ApplyGradeToPoint(b0, grade);
    UGrades::ApplyGradeToPoint(a1, grade);
    UGrades::ApplyGradeToPoint(b1, grade);
}

double CBasicItemGeometry::CalcTrackMarkerWidth(double zoom) const
{
    // A trackbed of 40 at zoom 0.5 gives a mark width of 10.
    return 0.5 * mTrackbedWidth * zoom;
}

// The pointer leads into this component, which keeps ownership; it must not be deleted or used
// after the component is gone.
CJoint* CBasicItemGeometry::GetJoint(int n)
{
    return IsValidJointIndex(n, __PRETTY_FUNCTION__) ? &mJoints[n] : nullptr;
}

void CBasicItemGeometry::GetJoints(const CPoint& elementPos, double angle, const CGradeVector& grade,
                                   std::vector<CJoint*>& out, bool define)
{
    // The caller's vector is emptied first, so entry n is always joint n. Without define, the
    // joints come with whatever geometry was last computed.
    out.clear();
    if (define) {
        DefineJoints(elementPos, angle, grade, 1);
    }
    out.push_back(&mJoints[0]);
    out.push_back(&mJoints[1]);
}

void CBasicItemGeometry::GetScaledJoints(const CPoint& elementPos, double zoom, double angle, const CGradeVector& grade,
                                         std::vector<CJoint*>& out)
{
    // Defining afresh on each call keeps the scaling from piling up. At zoom 2 a joint at (100,
    // 50) ends at (200, 100), and a second call gives the same. The scaled values stay in the
    // joints until they are defined again.
    GetJoints(elementPos, angle, grade, out, true);
    for (CJoint* joint : out) {
        CPoint p = joint->GetAbsolutePos();
        p.x *= zoom;
        p.y *= zoom;
        joint->SetAbsolutePos(p);
    }
}

void CBasicItemGeometry::SetJointPos(int n, double x, double y)
{
    if (!IsValidJointIndex(n, __PRETTY_FUNCTION__)) {
        return;
    }
    // Mode 1 is needed because the absolute position is read next. At the zero position and angle
    // 0 it is the joint's place inside the element.
    DefineJoints(CPoint::ZeroPos, 0.0, CGradeVector::ZeroGrade, 1);
    const CPoint& p = mJoints[n].GetAbsolutePos();
    // Shifts by the difference: a joint at 30 wanted at 50 adds 20 to the offset. The joints still
    // hold their positions from before the shift and need defining again before they are read.
    mItemXOffset += x - p.x;
    mItemYOffset += y - p.y;
}

// Returns the position last stored in the joint without computing it, so DefineJoints has to run
// first. A bad index gives 0, 0.
void CBasicItemGeometry::GetJointPos(int n, double& x, double& y)
{
    if (!IsValidJointIndex(n, __PRETTY_FUNCTION__)) {
        x = 0.0;
        y = 0.0;
        return;
    }
    x = mJoints[n].GetAbsolutePos().x;
    y = mJoints[n].GetAbsolutePos().y;
}

CJoint* CBasicItemGeometry::GetJointConnection(int n)
{
    return IsValidJointIndex(n, __PRETTY_FUNCTION__) ? mJoints[n].GetConnection() : nullptr;
}

bool CBasicItemGeometry::IsJointAllowed(int n) const
{
    // The index test comes first so that a bad index never reaches the array.
    return IsValidJointIndex(n, __PRETTY_FUNCTION__) && mJointAllowed[n];
}

void CBasicItemGeometry::DisableJoint(int n)
{
    if (IsValidJointIndex(n, __PRETTY_FUNCTION__)) {
        mJointAllowed[n] = false;
    }
}

void CBasicItemGeometry::EnableJoint(int n)
{
    if (IsValidJointIndex(n, __PRETTY_FUNCTION__)) {
        mJointAllowed[n] = true;
    }
}

void CBasicItemGeometry::GetCenter(CPoint& out, double zoom, double angle)
{
    DRect box;
    CalcBoundingBox(box, zoom, angle);
    // Half the extent is added to the near edge: left 10 and right 50 give 30.
    out.SetPos(box.left + (box.right - box.left) * 0.5, box.top + (box.bottom - box.top) * 0.5);
}

void CBasicItemGeometry::SetCenter(const CPoint& p)
{
    CPoint centre;
    GetCenter(centre, 1.0, 0.0);
    // Adding the difference lands on p as long as the subclass's box follows the offsets one for
    // one.
    mItemXOffset += p.x - centre.x;
    mItemYOffset += p.y - centre.y;
}

void CBasicItemGeometry::SetCenter(double x, double y)
{
    // The z of 0 is only a filler; the other overload uses x and y alone.
    SetCenter(CPoint(x, y, 0.0));
}

void CBasicItemGeometry::MoveItemBy(double dx, double dy)
{
    mItemXOffset += dx;
    mItemYOffset += dy;
}

double CBasicItemGeometry::GetRailWidth() const
{
    return mRailWidth;
}

void CBasicItemGeometry::SetRailWidth(double width)
{
    mRailWidth = width;
}

double CBasicItemGeometry::GetGauge() const
{
    return mGauge;
}

void CBasicItemGeometry::SetGauge(double gauge)
{
    // Load's widening of a too narrow trackbed is not done here. A gauge of 16.5 with a trackbed
    // of 10 stands for now, but comes back from a saved record with a trackbed of 33.
    mGauge = gauge;
}

double CBasicItemGeometry::GetTrackbedWidth() const
{
    return mTrackbedWidth;
}

void CBasicItemGeometry::SetTrackbedWidth(double width)
{
    mTrackbedWidth = width;
}

double CBasicItemGeometry::GetItemXOffset() const
{
    return mItemXOffset;
}

double CBasicItemGeometry::GetItemYOffset() const
{
    return mItemYOffset;
}

void CBasicItemGeometry::GetItemOffset(CPoint& out) const
{
    out.SetPos(mItemXOffset, mItemYOffset);
}

void CBasicItemGeometry::SetItemXOffset(double x)
{
    mItemXOffset = x;
}

void CBasicItemGeometry::SetItemYOffset(double y)
{
    mItemYOffset = y;
}

SInt32 CBasicItemGeometry::GetMidRailFlag() const
{
    return mMidRailFlag;
}

void CBasicItemGeometry::SetMidRailFlag(SInt32 flag)
{
    mMidRailFlag = flag;
}

void CBasicItemGeometry::GetFixedColor(RGBColor& out) const
{
    out = mFixedColor;
}

void CBasicItemGeometry::SetFixedColor(const RGBColor& colour)
{
    mFixedColor = colour;
}

SInt32 CBasicItemGeometry::GetLineThickness() const
{
    return 0;
}

void CBasicItemGeometry::SetLineThickness(SInt32 thickness)
{
}

void CBasicItemGeometry::SetAngle(double angle)
{
    mAngle = angle;
}

double CBasicItemGeometry::GetAngle() const
{
    return mAngle;
}

void CBasicItemGeometry::RotateBy(double d)
{
    // A full turn drops out: 350 turned by 20 gives 370 and so 10. A negative sum stays negative:
    // -30 turned by 10 is -20.
    mAngle = std::fmod(mAngle + d, 360.0);
}

void CBasicItemGeometry::RotateBackBy(double d)
{
    // The added full turn keeps the result from going negative in the usual range: 30 turned back
    // by 50 gives 340, not -20.
    mAngle = std::fmod(mAngle + 360.0 - d, 360.0);
}

void CBasicItemGeometry::RotateBy90()
{
    mAngle = std::fmod(mAngle + 90.0, 360.0);
}

void CBasicItemGeometry::RotateBy270()
{
    // The same as a quarter turn back, but without passing below zero: 30 becomes 300.
    mAngle = std::fmod(mAngle + 270.0, 360.0);
}

double CBasicItemGeometry::GetTrackLength() const
{
    // Neither Save nor GetParameterAsRaw writes this value.
    return mRailLength;
}

bool CBasicItemGeometry::Load(std::FILE* file, SInt32 version)
{
    bool ok = true;
    switch (ClassifyVersion(version)) {
    case ERecordVersion::Tagged: {
        CTaggedFile tagged(file);
        // The read stands left of the && so that it runs even after an earlier one failed. Written
        // the other way round, one missing field would skip all those after it.
        ok = tagged.Read(kTagItemXOffset, mItemXOffset) && ok;
        ok = tagged.Read(kTagItemYOffset, mItemYOffset) && ok;
        ok = tagged.Read(kTagGauge, mGauge) && ok;
        ok = tagged.Read(kTagAngle, mAngle) && ok;
        ok = tagged.Read(kTagJoint0Allowed, mJointAllowed[0]) && ok;
        ok = tagged.Read(kTagJoint1Allowed, mJointAllowed[1]) && ok;
        ok = tagged.Read(kTagTrackbedWidth, mTrackbedWidth) && ok;
        ok = tagged.Read(kTagRailWidth, mRailWidth) && ok;
        ok = tagged.Read(kTagMidRailFlag, mMidRailFlag) && ok;
        UInt8 colour[kColorBytes] = {};
        if (tagged.Read(kTagFixedColor, static_cast<void*>(colour), kColorBytes)) {
            // The channels are stored high byte first, so bytes 0x12 0x34 give 0x1234 on any
            // machine. If the read fails, the previous colour stays.
            mFixedColor = {VKUByteOrdering::GetBig16(colour), VKUByteOrdering::GetBig16(colour + 2),
                           VKUByteOrdering::GetBig16(colour + 4)};
        } else {
            ok = false;
        }
        break;
    }
    case ERecordVersion::Legacy:
        // The importer is a friend and works on this object directly, so the steps after the
        // switch apply to old records as well.
        ok = CBIGLegacyImporter(*this).Load(file, version);
        break;
    case ERecordVersion::Unknown:
        // The result stays true on purpose of the contract: false would make the reader above
        // treat a merely newer record as damaged.
        ShowUnreadableVersionAlert();
        break;
    }
    // A freshly loaded component has no connections.
    ResetJoint(0, mJointAllowed[0]);
    ResetJoint(1, mJointAllowed[1]);
    // Runs for every version. A gauge of 16.5 with a trackbed of 10 widens the trackbed to 33;
    // equal values, such as the defaults of 0, are left alone.
    if (mGauge > mTrackbedWidth) {
        mTrackbedWidth = 2.0 * mGauge;
    }
    return ok;
}

bool CBasicItemGeometry::Save(std::FILE* file) const
{
    // Single writes are not checked; the tagged file is asked once at the end whether any of them
    // failed.
    CTaggedFile tagged(file);
    tagged.Write(kTagItemXOffset, mItemXOffset);
    tagged.Write(kTagItemYOffset, mItemYOffset);
    tagged.Write(kTagGauge, mGauge);
    tagged.Write(kTagAngle, mAngle);
    tagged.Write(kTagJoint0Allowed, mJointAllowed[0]);
    tagged.Write(kTagJoint1Allowed, mJointAllowed[1]);
    tagged.Write(kTagTrackbedWidth, mTrackbedWidth);
    tagged.Write(kTagRailWidth, mRailWidth);
    tagged.Write(kTagMidRailFlag, static_cast<int>(mMidRailFlag));
    UInt8 colour[kColorBytes];
    // Byte order and offsets must match the colour read in Load.
    VKUByteOrdering::PutBig16(colour, mFixedColor.red);
    VKUByteOrdering::PutBig16(colour + 2, mFixedColor.green);
    VKUByteOrdering::PutBig16(colour + 4, mFixedColor.blue);
    tagged.Write(kTagFixedColor, colour, kColorBytes);
    return !tagged.WriteFailed();
}

void CBasicItemGeometry::Dump(std::FILE* file) const
{
    std::string text = " + CBasicItemGeometry:\n";
    text += VKUStr::Format("\t-igOffX:\t%f\n", mItemXOffset);
    text += VKUStr::Format("\t-igOffY:\t%f\n", mItemYOffset);
    text += VKUStr::Format("\t-igRailLen:\t%f\n", mRailLength);
    text += VKUStr::Format("\t-igRailWidth:\t%f\n", mRailWidth);
    // The cast makes the argument fit %d whatever integer type lies behind SInt32.
    text += VKUStr::Format("\t-igMidRail:\t%d\n", static_cast<int>(mMidRailFlag));
    text += VKUStr::Format("\t-igGauge:\t%f\n", mGauge);
    text += VKUStr::Format("\t-igAngle:\t%f\n", mAngle);
    for (int n = 0; n < 2; ++n) {
        const CPoint& p = mJoints[n].GetAbsolutePos();
        text += VKUStr::Format("\t-igJoints[%d].mPos:\t%f/%f\t(X/Y)\n", n, p.x, p.y);
    }
    text += VKUStr::Format("\t-igJoints[0].mActive:\t%d\t\t\tigJoints[1].mActive:\t%d\n", mJoints[0].IsActive(),
                           mJoints[1].IsActive());
    text +=
        VKUStr::Format("\t-igJointAllowed[0]:\t%d\t\t\tigJointAllowed[1]:\t%d\n", mJointAllowed[0], mJointAllowed[1]);
    std::fputs(text.c_str(), file);
}

CBasicItemGeometry::ERecordVersion CBasicItemGeometry::ClassifyVersion(SInt32 version)
{
    // Load and LoadOwnPart both decide by this result, so a new tagged version has to be admitted
    // here. At present 5 is Unknown, while 0 and negative numbers count as Legacy.
    if (version == 3 || version == 4) {
        return ERecordVersion::Tagged;
    }
    return version < 3 ? ERecordVersion::Legacy : ERecordVersion::Unknown;
}

void CBasicItemGeometry::ShowUnreadableVersionAlert()
{
    VKUAlerts::ShowAlertStr(kElementNotReadTitle, kElementUnknownText);
}

void CBasicItemGeometry::ShowDamagedRecordAlert()
{
    VKUAlerts::ShowAlertStr(kElementNotReadTitle, kElementDamagedText);
}

// Measures by seeking to the end and back: position 120 in a stream of 300 bytes gives 180. A
// result of 0 means the end is reached, so failures need the distinct -1.
long CBasicItemGeometry::StreamBytesLeft(std::FILE* file)
{
    const long position = std::ftell(file);
    if (position < 0 || std::fseek(file, 0, SEEK_END) != 0) {
        return -1;
    }
    const long end = std::ftell(file);
    // The position is put back before the end is judged, so the caller can go on reading where it
    // was. The comparison also catches a failed second ftell, whose -1 lies below any valid
    // position.
    if (std::fseek(file, position, SEEK_SET) != 0 || end < position) {
        return -1;
    }
    return end - position;
}

// Callers pass their own function name, so the error report names the method that was given the
// bad index and not this check.
bool CBasicItemGeometry::IsValidJointIndex(int n, const char* function)
{
    if (n == 0 || n == 1) {
        return true;
    }
    CErr::MinorError(paramErr, function, "A joint index other than 0 or 1 was asked for.");
    return false;
}

// Active flags and connections are left out, so putting the geometry back cannot disturb a link
// between pieces. Anything more that DefineJoints changes in a joint must be added here and in
// RestoreJointGeometry.
CBasicItemGeometry::SJointGeometry CBasicItemGeometry::SaveJointGeometry() const
{
    SJointGeometry saved;
    for (int n = 0; n < 2; ++n) {
        saved.absolute[n] = mJoints[n].GetAbsolutePos();
        saved.local[n] = mJoints[n].GetLocalPos();
        saved.angle[n] = mJoints[n].GetAngle();
        saved.continuation[n] = mJoints[n].GetContinuationFlag();
    }
    return saved;
}

void CBasicItemGeometry::RestoreJointGeometry(const SJointGeometry& saved)
{
    for (int n = 0; n < 2; ++n) {
        mJoints[n].SetAbsolutePos(saved.absolute[n]);
        mJoints[n].SetLocalPos(saved.local[n]);
        mJoints[n].SetAngle(saved.angle[n]);
        mJoints[n].SetContinuationFlag(saved.continuation[n]);
    }
}

void CBasicItemGeometry::ResetJoint(int n, bool allowed)
{
    // The index is not checked here; callers must pass 0 or 1.
    mJointAllowed[n] = allowed;
    mJoints[n].DisconnectJoint();
    // Comes after the disconnect so that the allowed flag has the last word on whether the joint
    // is active.
    mJoints[n].SetActiveTo(allowed);
}
