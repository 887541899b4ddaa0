#pragma once

#include "foundation/CPoint/CPoint.h"
#include "platform/framework/FrameworkTypes.h"
#include "platform/system/MacTypes.h"

#include <cstdint>

class CDDItem;

// The highlight a tool puts on a joint: 0 none, 1-5 a highlight kind (a colour each).
using tJointOpFlag = UInt16;

// One connection point of a track component: where the track ends and another piece can be
// attached. Its positions and angle are computed by its component; it owns nothing (its peer
// and its owner pane are borrowed). Two joints are connected exactly when each is the
// other's peer and both are inactive; every operation keeps that so, and a joint never keeps
// a pointer to a joint that has gone. Not copyable: a copy would be a second, one-sided
// holder of the connection.
class CJoint
{
public:
    enum : tJointOpFlag
    {
        kNoFlag = 0,
        kMaxFlag = 5
    };
    // Degrees by which directions may miss a limit and still count as meeting it: joint
    // angles carry the rounding of every turn the layout has had.
    static constexpr double kAngleTolerance = 0.01;

    CJoint() = default;
    // A connected joint leaves its peer open.
    ~CJoint();
    CJoint(const CJoint&) = delete;
    CJoint& operator=(const CJoint&) = delete;

    // Direction in degrees on the worksheet, from the joint into its own piece.
    double GetAngle() const { return mAngle; }
    void SetAngle(double angle) { mAngle = angle; }
    // Which joint of a copy attaches when a piece is appended here: true joint 0, false joint 1.
    bool GetContinuationFlag() const { return mContinuation; }
    void SetContinuationFlag(bool flag) { mContinuation = flag; }
    // Worksheet position: local position plus the element position.
    const CPoint& GetAbsolutePos() const { return mAbsolutePos; }
    void SetAbsolutePos(const CPoint& p)
    {
        if (mRegistered && (p.x != mAbsolutePos.x || p.y != mAbsolutePos.y)) {
            NoteRegisteredMove();
        }
        mAbsolutePos = p;
    }
    // Relative to the element's position, turned and with the height of the element's grade.
    const CPoint& GetLocalPos() const { return mLocalPos; }
    void SetLocalPos(const CPoint& p) { mLocalPos = p; }
    CDDItem* GetOwner() const { return mOwner; }
    void SetOwner(CDDItem* owner) { mOwner = owner; }
    // The joint this one is connected to, or null.
    CJoint* GetConnection() const { return mPeer; }

    // True while open.
    bool IsActive() const { return mActive; }
    void SetActiveTo(bool active) { mActive = active; }

    // Connects both joints (neither angle nor distance is tested). Earlier connections of
    // either joint are released first, so no joint is left pointing at a joint that has moved
    // on. A null other or the joint itself changes nothing (a minor error).
    void ConnectToJoint(CJoint* other);
    // Releases the peer (when there is one) and opens this joint.
    void DisconnectJoint();
    // The angles differ by 180 degrees within 0.01, across the 0/360 wrap.
    bool AppropriateAngleForConnection(const CJoint* other) const;
    // The same test on the joints' angles.
    static bool AppropriateAnglesForConnection(double angle, double otherAngle);
    // In the x-y plane, between the absolute positions.
    double DistanceToJoint(const CJoint* other) const;

    tJointOpFlag GetFlag() const { return mFlag; }
    void SetFlag(tJointOpFlag flag);
    void ClearFlag();
    // How many joints of the program carry a flag now (the overlay draws flags only then).
    static int GetFlaggedJointCount();

    // Marked by the joint registry while the joint is in it: a registered joint that moves
    // counts a move, so that the registry's index of positions knows when it is stale.
    bool IsRegistered() const { return mRegistered; }
    void SetRegistered(bool registered) { mRegistered = registered; }
    // How often a registered joint has moved in the program's life.
    static std::uint64_t GetRegisteredMoveCount();

    // The ends of the short line across the track end: p is the local position (mode 2) or
    // the absolute one (any other mode) times zoom; the ends lie width to either side of p
    // across the joint's direction.
    void CalculateTrackMarkEndpoints(int mode, double zoom, double width, CPoint& a, CPoint& b) const;
    // The same for a point p already in drawing units and a direction.
    static void CalculateTrackMarkEndpoints(const CPoint& p, double angle, double width, CPoint& a, CPoint& b);

    // Drawing through the 2-D painter into the current port, at the absolute position.
    void DrawTrackMark(double zoom, double width) const;
    void FrameJointCircle(double zoom, double size) const;
    // Framed in black, then painted in the colour, blended half-transparent.
    void DrawJointMarker(double zoom, double size, const RGBColor* colour) const;
    // The marker of the operation flag, in the flag's colour; nothing for 0 or above 5.
    void DrawFlagMarker(double zoom, double size) const;

private:
    SRect32 MarkerRect(double zoom, double size) const;
    static void NoteRegisteredMove();

    double mAngle = 0.0;
    bool mContinuation = true;
    CPoint mAbsolutePos;
    CPoint mLocalPos;
    CDDItem* mOwner = nullptr;
    CJoint* mPeer = nullptr;
    bool mActive = true;
    bool mRegistered = false;
    tJointOpFlag mFlag = kNoFlag;
};
