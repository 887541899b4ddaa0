#pragma once

#include "Source/BuildingBlocks/CJoint.h"
#include "foundation/CPoint/CPoint.h"
#include "foundation/CRect/DRect.h"
#include "foundation/CTaggedFile/CTaggedFile.h"
#include "platform/system/MacTypes.h"

#include <cstdio>
#include <string>
#include <vector>

class CDrawingOptions;
class CGradeVector;
class CRawBlockReader;
namespace SharedOutlines
{
struct SKept;
}

// The abstract component of an element: straight, curve, flexible track, circle, polygon or
// text. It holds what all components share (place inside the element, gauge, trackbed and
// rail width, angle, track length, mid-rail flag, a fixed colour and two joints, which it
// owns), draws track components through the 2-D painter into the current port, answers the
// geometric questions (joints, centre, box, outline and area polygons, track marks), and
// reads and writes the common part of the component record and of the raw block.
//
// Lengths are millimetres, angles degrees, coordinates local to the element. In the drawing
// operations origin is added to every drawn point (the element's position on screen, already
// scaled), zoom scales millimetres to pixels and angle is the element angle to which the
// component's own angle is added. Joint indices are 0 and 1; any other index is answered with
// a safe default and reported as a minor error.
//
// The virtual operations are declared in their fixed order; subclasses keep it.
class CBasicItemGeometry
{
public:
    // Type codes: GetType, tag 300 of the record, first word of the raw block.
    enum : SInt32
    {
        kStraight = 1,
        kCurve = 2,
        kPoly = 3,
        kText = 4,
        kOval = 5,
        kFlexTrack = 6
    };
    // Size of the common raw block (without the type code that each subclass puts in front).
    static constexpr int kCommonRawSize = 60;

    CBasicItemGeometry() = default;
    // Takes the common fields through the source's getters; the joints take their active
    // flags from the source's allowed flags, not its connections or positions. A null source
    // ends the program.
    explicit CBasicItemGeometry(const CBasicItemGeometry* source);
    // Reads the 60-byte common block; the joints stay active, the rail length 0.
    explicit CBasicItemGeometry(CRawBlockReader& raw);
    CBasicItemGeometry(const CBasicItemGeometry&) = delete;
    CBasicItemGeometry& operator=(const CBasicItemGeometry&) = delete;

    // Destroys both joints; a connected joint releases its peer.
    virtual ~CBasicItemGeometry();
    // Writes the block and returns its end; the caller sized the destination with
    // GetParameterRawSize.
    virtual void* GetParameterAsRaw(void* destination) const;
    // 60 here; subclasses count their own fields and the 4-byte type code too.
    virtual int GetParameterRawSize() const;
    // Fill flag on: Paint; off: Frame.
    virtual void Draw(const CPoint& origin, double zoom, double angle, const CDrawingOptions& options);
    // The fill pass by the track style.
    virtual void Paint(const CPoint& origin, double zoom, double angle, const CDrawingOptions& options);
    // The outline pass by the track style; the flag is not used here.
    virtual void Frame(const CPoint& origin, double zoom, double angle, const CDrawingOptions& options, bool flag);
    virtual void FrameJoints(const CPoint& origin, double zoom, double angle);
    virtual void PaintOpenJoints(const CPoint& origin, double zoom, double angle);
    virtual void DrawJointFlags(double zoom);
    virtual void DrawTrackMarks(const CPoint& origin, double zoom, double angle);
    // The line at the lateral offset, not closed.
    virtual void FrameItemOutline(const CPoint& origin, double zoom, double angle, double offset);
    // The band of the width, painted with the current pen.
    virtual void PaintItemArea(const CPoint& origin, double zoom, double angle, double width);
    // Appends the closed polygon of the track band of this width, scaled by zoom; nothing
    // for components without a track.
    virtual void DefineTrackItemArea(double zoom, double angle, double width, std::vector<CPoint>& out);
    // The outline at the offset, its points given the heights of the grade.
    virtual void DefineTrackItemOutlineAndHeight(double zoom, double angle, double offset, const CGradeVector& grade,
                                                 std::vector<CPoint>& out);
    // Appends the line parallel to the centre line at the signed lateral offset, scaled by
    // zoom; nothing for components without a track.
    virtual void DefineTrackItemOutline(double zoom, double angle, double offset, std::vector<CPoint>& out);
    // A short description in the length unit ("Circle", a length, ...).
    virtual std::string ToString(SInt32 lengthUnit) const = 0;
    // The ends of both track marks at the zoom and angle (joint 0: a0, b0; joint 1: a1, b1).
    // The joints are left as they were.
    virtual void CalcTrackMarks(double zoom, double angle, CPoint& a0, CPoint& b0, CPoint& a1, CPoint& b1);
    // The same, the four points given the heights of the grade.
    virtual void CalcTrackMarks(double zoom, double angle, const CGradeVector& grade, CPoint& a0, CPoint& b0,
                                CPoint& a1, CPoint& b1);
    // Half the trackbed width at the zoom.
    virtual double CalcTrackMarkerWidth(double zoom) const;
    virtual void CalcBoundingBox(DRect& box, double zoom, double angle) = 0;
    // Computes both joints' angles and local positions; mode 1 also their absolute ones
    // (local plus the element position).
    virtual void DefineJoints(const CPoint& elementPos, double angle, const CGradeVector& grade, int mode) = 0;
    virtual CJoint* GetJoint(int n);
    // Both joints, allowed or not; define: computed first (mode 1).
    virtual void GetJoints(const CPoint& elementPos, double angle, const CGradeVector& grade, std::vector<CJoint*>& out,
                           bool define);
    // GetJoints with define, then the joints' absolute x and y multiplied by zoom.
    virtual void GetScaledJoints(const CPoint& elementPos, double zoom, double angle, const CGradeVector& grade,
                                 std::vector<CJoint*>& out);
    // Moves the component so that joint n (at angle 0) lies at (x, y).
    virtual void SetJointPos(int n, double x, double y);
    virtual void GetJointPos(int n, double& x, double& y);
    virtual CJoint* GetJointConnection(int n);
    virtual bool IsJointAllowed(int n) const;
    // The allowed flag only; the joint's active flag is untouched.
    virtual void DisableJoint(int n);
    virtual void EnableJoint(int n);
    virtual SInt32 GetType() const = 0;
    // The centre of the box at the zoom and angle (x and y; z stays).
    virtual void GetCenter(CPoint& out, double zoom, double angle);
    // Moves the component so that the centre of its box (zoom 1, angle 0) lies at p.
    virtual void SetCenter(const CPoint& p);
    virtual void SetCenter(double x, double y);
    virtual void MoveItemBy(double dx, double dy);
    virtual double GetRailWidth() const;
    virtual void SetRailWidth(double width);
    virtual double GetGauge() const;
    virtual void SetGauge(double gauge);
    virtual double GetTrackbedWidth() const;
    virtual void SetTrackbedWidth(double width);
    virtual double GetItemXOffset() const;
    virtual double GetItemYOffset() const;
    // x and y of the offsets; z stays.
    virtual void GetItemOffset(CPoint& out) const;
    virtual void SetItemXOffset(double x);
    virtual void SetItemYOffset(double y);
    virtual SInt32 GetMidRailFlag() const;
    virtual void SetMidRailFlag(SInt32 flag);
    virtual void GetFixedColor(RGBColor& out) const;
    virtual void SetFixedColor(const RGBColor& colour);
    // 0 here; circles and polygons keep their own.
    virtual SInt32 GetLineThickness() const;
    virtual void SetLineThickness(SInt32 thickness);
    // Not normalised.
    virtual void SetAngle(double angle);
    virtual double GetAngle() const;
    // fmod keeps the sign of negative angles.
    virtual void RotateBy(double d);
    virtual void RotateBackBy(double d);
    virtual void RotateBy90();
    virtual void RotateBy270();
    virtual double GetTrackLength() const;
    // Reads the record after its type code (which the element reads). Versions 3 and 4 are
    // tagged; 1 and 2 are the untagged blocks of the first versions, read by the legacy
    // importers; newer ones raise an alert and keep the defaults. False when the record is
    // damaged or refused: the reader above treats that as damage. Joints come out open where
    // allowed.
    virtual bool Load(std::FILE* file, SInt32 version);
    // Tags 301-310 (the subclass writes tag 300 first); false when a record was not written.
    virtual bool Save(std::FILE* file) const;
    // A debug listing.
    virtual void Dump(std::FILE* file) const;
    // What a reader of element or component records says when it cannot read one: of a
    // version or a kind this program does not know, or damaged or cut short.
    static void ShowUnreadableVersionAlert();
    static void ShowDamagedRecordAlert();

protected:
    friend class CBIGLegacyImporter;

    enum class EKeptShape
    {
        Outline, // the line at a lateral offset
        Area     // the band of a width
    };
    // The outline or area as kept across the copies of a piece while the thread keeps
    // outlines: the drawing draws these points themselves and then releases them. Null here,
    // and from components that keep none: their points are worked out for each drawing.
    virtual SharedOutlines::SKept* KeptPoints(EKeptShape shape, double zoom, double angle, double offsetOrWidth);

    enum class ERecordVersion
    {
        Tagged, // 3 and 4
        Legacy, // 2 and below: untagged (1 and 2 are read, older ones refused)
        Unknown // newer than this program
    };
    static ERecordVersion ClassifyVersion(SInt32 version);
    // A subclass's own part of the record: readTags (bool(CTaggedFile&)) reads it from a
    // tagged record, readLegacy (bool(std::FILE*)) from an untagged one of version 1 or 2
    // (another old version was refused by the common part already); a newer one raises the
    // alert once more and keeps the defaults.
    template <typename ReadTags, typename ReadLegacy>
    static bool LoadOwnPart(std::FILE* file, SInt32 version, ReadTags readTags, ReadLegacy readLegacy);
    // Bytes between the stream's position and its end; -1 when the stream cannot tell.
    static long StreamBytesLeft(std::FILE* file);

    // False (a minor error) for indices other than 0 and 1.
    static bool IsValidJointIndex(int n, const char* function);
    // The geometry of the joints (positions, angles, continuation), to put back after a
    // computation that defines them on the way.
    struct SJointGeometry
    {
        CPoint absolute[2];
        CPoint local[2];
        double angle[2] = {0.0, 0.0};
        bool continuation[2] = {true, true};
    };
    SJointGeometry SaveJointGeometry() const;
    void RestoreJointGeometry(const SJointGeometry& saved);
    // Sets allowed flag n and leaves the joint unconnected, open exactly when allowed.
    void ResetJoint(int n, bool allowed);

    double mItemXOffset = 0.0;
    double mItemYOffset = 0.0;
    double mGauge = 0.0;
    double mTrackbedWidth = 0.0;
    double mRailWidth = 0.0;
    double mAngle = 0.0;
    double mRailLength = 0.0;
    SInt32 mMidRailFlag = 1;
    RGBColor mFixedColor{0, 0, 0};
    CJoint mJoints[2];
    bool mJointAllowed[2] = {true, true};
};

template <typename ReadTags, typename ReadLegacy>
bool CBasicItemGeometry::LoadOwnPart(std::FILE* file, SInt32 version, ReadTags readTags, ReadLegacy readLegacy)
{
    switch (ClassifyVersion(version)) {
    case ERecordVersion::Tagged: {
        CTaggedFile tagged(file);
        return readTags(tagged);
    }
    case ERecordVersion::Legacy:
        return (version == 1 || version == 2) && readLegacy(file);
    case ERecordVersion::Unknown:
        ShowUnreadableVersionAlert();
        return true;
    }
    return false;
}
