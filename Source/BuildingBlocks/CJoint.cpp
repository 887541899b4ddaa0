/*
 * Keeps the link between two track joints symmetrical and draws the marks shown at a joint.
 * Connecting first releases both joints from earlier partners and then writes both ends, and
 * disconnecting or destroying a joint clears the pointer its partner holds. Two program-wide
 * atomic counters follow the joints: one rises and falls as flags are set and cleared, the other
 * only grows as registered joints move. The drawing methods scale the absolute position by the
 * zoom, while mark widths and marker sizes are taken as drawing units.
 */
#include "Source/BuildingBlocks/CJoint.h"

#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "Source/Utilities/Geometry/CTurn.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUNum/VKUNum.h"
#include "platform/framework/IDrawPort.h"

#include <atomic>
#include <cmath>
#include <limits>

namespace
{
// The colours of the operation flags 1-5.
constexpr RGBColor kFlagColours[CJoint::kMaxFlag + 1] = {
    {0, 0, 0},
    {0x6600, 0xFF00, 0x6600}, // green
    {0xFF00, 0xFF00, 0x6600}, // yellow
    {0x6600, 0x6600, 0xFF00}, // blue
    {0xFF00, 0x6600, 0x6600}, // red
    {0x6600, 0xFF00, 0xFF00}, // cyan
};

constexpr RGBColor kMarkerBlend{0x8800, 0x8800, 0x8800};
constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};

// The connect search builds joints on its worker thread too.
std::atomic<int> sFlaggedJoints{0};
// Relaxed order is enough for this counter: its value is only compared or read, and no other data
// is published through it.
std::atomic<std::uint64_t> sRegisteredMoves{0};
} // namespace

CJoint::~CJoint()
{
    // The peer must be released while this object still exists, or it would keep a dangling
    // pointer.
    DisconnectJoint();
    if (mFlag != kNoFlag) {
        --sFlaggedJoints;
    }
}

void CJoint::ConnectToJoint(CJoint* other)
{
    if (!other || other == this) {
        CErr::MinorError(paramErr, __PRETTY_FUNCTION__, "A joint cannot be connected to itself or to nothing.");
        return;
    }
    // The old code overwrote the peers and left their former partners pointing here.
    DisconnectJoint();
    // With pairs A-B and C-D, connecting A to C opens B and D here. If the two are already
    // partners, the first call opens both and this one finds no peer.
    other->DisconnectJoint();
    mPeer = other;
    mActive = false;
    other->mPeer = this;
    other->mActive = false;
}

void CJoint::DisconnectJoint()
{
    if (mPeer) {
        // The peer is opened only if it points back, so a link it has to another joint is left
        // alone.
        if (mPeer->mPeer == this) {
            mPeer->mPeer = nullptr;
            mPeer->mActive = true;
        }
        mPeer = nullptr;
    }
    // Runs without a peer too, so a joint closed through SetActiveTo is opened as well.
    mActive = true;
}

bool CJoint::AppropriateAngleForConnection(const CJoint* other) const
{
    return other && AppropriateAnglesForConnection(mAngle, other->mAngle);
}

bool CJoint::AppropriateAnglesForConnection(double angle, double otherAngle)
{
    const double d = std::fabs(std::fmod(angle - (180.0 + otherAngle), 360.0));
    // fmod keeps the sign and can land just short of a full turn: 0.005 against 180 gives d =
    // 359.995, which only the second test accepts.
    return d < kAngleTolerance || 360.0 - d < kAngleTolerance;
}

double CJoint::DistanceToJoint(const CJoint* other) const
{
    if (!other) {
        return std::numeric_limits<double>::max();
    }
    return mAbsolutePos.CalcDistance2D(other->mAbsolutePos);
}

void CJoint::SetFlag(tJointOpFlag flag)
{
    // Only a change between no flag and some flag counts; going from 2 to 4 leaves the total as it
    // is.
    if (mFlag == kNoFlag && flag != kNoFlag) {
        ++sFlaggedJoints;
    } else if (mFlag != kNoFlag && flag == kNoFlag) {
        --sFlaggedJoints;
    }
    mFlag = flag;
}

void CJoint::ClearFlag()
{
    SetFlag(kNoFlag);
}

int CJoint::GetFlaggedJointCount()
{
    return sFlaggedJoints;
}

std::uint64_t CJoint::GetRegisteredMoveCount()
{
    return sRegisteredMoves.load(std::memory_order_relaxed);
}

void CJoint::NoteRegisteredMove()
{
    sRegisteredMoves.fetch_add(1, std::memory_order_relaxed);
}

void CJoint::CalculateTrackMarkEndpoints(const CPoint& p, double angle, double width, CPoint& a, CPoint& b)
{
    a = CPoint(p.x, p.y - width, p.z);
    b = CPoint(p.x, p.y + width, p.z);
    const CTurn turn(p, angle);
    turn.Apply(a);
    turn.Apply(b);
}

void CJoint::CalculateTrackMarkEndpoints(int mode, double zoom, double width, CPoint& a, CPoint& b) const
{
    const CPoint& pos = mode == 2 ? mLocalPos : mAbsolutePos;
    CalculateTrackMarkEndpoints(pos * zoom, mAngle, width, a, b);
}

void CJoint::DrawTrackMark(double zoom, double width) const
{
    CPoint a;
    CPoint b;
    CalculateTrackMarkEndpoints(1, zoom, width, a, b);
    C2DPainterIF* painter = C2DPainterIF::Instance();
    painter->MoveTo(a.x, a.y);
    painter->LineTo(b.x, b.y);
}

SRect32 CJoint::MarkerRect(double zoom, double size) const
{
    const CPoint p = mAbsolutePos * zoom;
    // The size is the full diameter: size 8 around x = 100 spans 96 to 104.
    const double r = size * 0.5;
    SRect32 rect;
    C2DPainterIF::Instance()->MakeRect(rect, VKUNum::d2i(p.x - r), VKUNum::d2i(p.y - r), VKUNum::d2i(p.x + r),
                                       VKUNum::d2i(p.y + r));
    return rect;
}

void CJoint::FrameJointCircle(double zoom, double size) const
{
    IDrawPort* port = UDrawPort::Current();
    if (!port) {
        return;
    }
    port->FrameOval(MarkerRect(zoom, size));
}

void CJoint::DrawJointMarker(double zoom, double size, const RGBColor* colour) const
{
    IDrawPort* port = UDrawPort::Current();
    if (!port) {
        return;
    }
    const SRect32 rect = MarkerRect(zoom, size);
    port->OpColor(kMarkerBlend);
    port->PenMode(EPenMode::Blend);
    port->RGBBackColor(kWhite);
    port->RGBForeColor(kBlack);
    port->FrameOval(rect);
    // Without a colour the oval is painted in the black already set for the frame.
    if (colour) {
        port->RGBForeColor(*colour);
    }
    port->PaintOval(rect);
    port->PenMode(EPenMode::Copy);
}

void CJoint::DrawFlagMarker(double zoom, double size) const
{
    if (mFlag == kNoFlag || mFlag > kMaxFlag) {
        return;
    }
    // The range check above keeps the index inside the table, whose unused entry 0 lets the flag
    // index it directly.
    DrawJointMarker(zoom, 1.5 * size, &kFlagColours[mFlag]);
}
