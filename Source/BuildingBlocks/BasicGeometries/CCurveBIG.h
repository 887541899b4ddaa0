#pragma once

#include "Source/BuildingBlocks/BasicGeometries/CBasicItemGeometry.h"
#include "Source/Utilities/Geometry/TSharedInputMemo.h"
#include "Source/Utilities/Geometry/TSharedOutlines.h"

// A curved piece of track of constant radius. It sits so that the box of its two track ends
// (each taken across the full gauge) has its top-left corner at zoom x (x offset, y offset).
// Joint 0 lies at the curve's start, straight above the arc's centre before turning; the
// curve sweeps clockwise on the worksheet (y points down) by the arc angle.
class CCurveBIG : public CBasicItemGeometry
{
public:
    static constexpr int kRawSize = 80;

    CCurveBIG();
    explicit CCurveBIG(const CCurveBIG* source);
    // From the raw block, positioned after the type code.
    explicit CCurveBIG(CRawBlockReader& raw);

    void* GetParameterAsRaw(void* destination) const override;
    int GetParameterRawSize() const override;
    void DefineTrackItemArea(double zoom, double angle, double width, std::vector<CPoint>& out) override;
    void DefineTrackItemOutline(double zoom, double angle, double offset, std::vector<CPoint>& out) override;
    std::string ToString(SInt32 lengthUnit) const override;
    void CalcBoundingBox(DRect& box, double zoom, double angle) override;
    void DefineJoints(const CPoint& elementPos, double angle, const CGradeVector& grade, int mode) override;
    SInt32 GetType() const override;
    bool Load(std::FILE* file, SInt32 version) override;
    bool Save(std::FILE* file) const override;
    void Dump(std::FILE* file) const override;

    void SpecifyCurveGeometry(double x, double y, double radius, double arcAngle, double angle, double gauge,
                              double trackbedWidth, bool joint0Allowed, bool joint1Allowed);
    // Places the two ends (the work points) for a frame whose arc centre is at zoom x
    // (d, d), and returns in box the box of both track ends across the full gauge and in
    // (xOffset, yOffset) its top-left corner; the work points are then moved by
    // (zoom x x offset - xOffset, zoom x y offset - yOffset). The joints are not touched.
    void GetOffsetForLeftTopAlignedCurve(double& xOffset, double& yOffset, double d, double angle, double zoom,
                                         DRect& box);
    // The joints from the work points of the last GetOffsetForLeftTopAlignedCurve at zoom.
    void CurveInternalDefJoints(const CPoint& elementPos, double zoom, double angle, const CGradeVector& grade,
                                int mode);
    // The arc's centre relative to the element's origin, at the zoom.
    CPoint GetCenterPoint(double zoom, double angle);
    void GetCenterPoint(CPoint& out, double zoom, double angle) { out = GetCenterPoint(zoom, angle); }

    double GetRadius() const { return mRadius; }
    double GetArcAngle() const { return mArcAngle; }
    // The rail length follows.
    void SetRadius(double radius);
    void SetArcAngle(double arcAngle);

protected:
    SharedOutlines::SKept* KeptPoints(EKeptShape shape, double zoom, double angle, double offsetOrWidth) override;

private:
    friend class CCurveBIGLegacyImporter;

    // Outlines and areas of curves, shared by the copies of a piece: the kind, the zoom, the
    // angle, the offset or width, and every field the points are computed from.
    using SharedCurves = TSharedOutlines<10>;

    void UpdateRailLength();
    // The slot holding the kept outline (kind 0) or area (kind 1), worked out when none did;
    // the start and end points as the working out leaves them.
    SharedCurves::SSlot& SharedSlot(double kind, double zoom, double angle, double offsetOrWidth);
    // The outline and the area as worked out, without the kept ones.
    void ComputeTrackItemOutline(double zoom, double angle, double offset, std::vector<CPoint>& out);
    void ComputeTrackItemArea(double zoom, double angle, double width, std::vector<CPoint>& out);
    // The arc centre at the zoom for the frame of d (with its shift into place).
    CPoint AlignedCentre(double frameCentre, double zoom, double xOffset, double yOffset) const;

    double mRadius = 360.0;
    double mArcAngle = 15.0;
    // The curve's two ends as last computed, at the zoom of that computation.
    CPoint mStartPoint;
    CPoint mEndPoint;
    // The last box and the work points it left, with the zoom, the angle and every field it
    // depends on; copies share it.
    struct SKeptBox
    {
        DRect box;
        CPoint start;
        CPoint end;
    };
    using BoxMemo = TSharedInputMemo<9, SKeptBox>;
    BoxMemo mBoxMemo;
};
