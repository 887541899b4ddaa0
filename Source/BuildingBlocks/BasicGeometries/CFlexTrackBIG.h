#pragma once

#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"

#include <array>

class CCalcBoundingBox;

// A piece of flexible track: a polygon whose points (2 to 5, usually 3 or 4) are the control
// points of a Bezier curve, the track's centre line, sampled at 26 points. It draws, measures
// and connects like the other track components. Each piece keeps its own sampled curve
// (pieces are built on the connect search's worker thread too).
class CFlexTrackBIG : public CPolyBIG
{
public:
    static constexpr int kCurvePoints = 26;
    static constexpr int kMinControlPoints = 2;
    static constexpr int kMaxControlPoints = 5;

    CFlexTrackBIG() = default;
    explicit CFlexTrackBIG(const CFlexTrackBIG* source);
    // From the raw block, positioned after the type code 6 (a polygon block with its own type
    // code follows). A number of control points outside 2-5 marks the reader failed.
    explicit CFlexTrackBIG(CRawBlockReader& raw);

    void* GetParameterAsRaw(void* destination) const override;
    int GetParameterRawSize() const override;
    // The track area by the style; when selected also the control polygon.
    void Paint(const CPoint& origin, double zoom, double angle, const CDrawingOptions& options) override;
    // Rails, trackbed edges, centre line, marks and joints by the track style.
    void Frame(const CPoint& origin, double zoom, double angle, const CDrawingOptions& options, bool flag) override;
    void DefineTrackItemArea(double zoom, double angle, double width, std::vector<CPoint>& out) override;
    void DefineTrackItemOutline(double zoom, double angle, double offset, std::vector<CPoint>& out) override;
    std::string ToString(SInt32 lengthUnit) const override;
    void CalcBoundingBox(DRect& box, double zoom, double angle) override;
    void DefineJoints(const CPoint& elementPos, double angle, const CGradeVector& grade, int mode) override;
    SInt32 GetType() const override;
    void SetLineThickness(SInt32 thickness) override;
    // A record with fewer than 2 or more than 5 control points is refused (false).
    bool Load(std::FILE* file, SInt32 version) override;
    bool Save(std::FILE* file) const override;
    void Dump(std::FILE* file) const override;
    void DrawPointHandle(int index, bool selected, const CPoint& origin, double zoom, double angle, bool recompute,
                         IDrawPort* port) override;
    void SetPoints(const std::vector<CPoint>& points) override;
    // -1 for a handle next to a connected end: those cannot be picked.
    int PointIsCloseToHandle(const CPoint& origin, std::int32_t mouseX, std::int32_t mouseY) override;
    void SetPolyCloseFlag(bool closed) override;

    // Offsets (x, y), angle 0, and the control points start, their midpoint and end.
    void SpecifyFlexGeometry(double x, double y, const CPoint& start, const CPoint& end, double maxLength, double gauge,
                             double trackbedWidth, bool joint0Allowed, bool joint1Allowed);
    // Samples the curve of the rotated points (as the last CalculateRotatedPointPositions at
    // zoom left them) and measures the rail length in millimetres.
    void CalcBezierCurve(double zoom);
    // Appends each curve point moved by d across the curve's direction there.
    void AddBezierCurveWithOffset(std::vector<CPoint>& out, double d, CCalcBoundingBox* box) const;
    // The box of the last area polygon.
    DRect GetMostCurrentFlexBoundingBox() const { return mMostCurrentBox; }
    // The control polygon as a highlight.
    void DrawControlPolygon(const CPoint& origin);

    double GetMaxLength() const { return mMaxLength; }
    void SetMaxLength(double maxLength) { mMaxLength = maxLength; }

private:
    friend class CFlextrackBIGLegacyImporter;

    bool IsHandleLocked(int index) const;
    static bool HasValidControlPointCount(std::size_t count);

    double mMaxLength = 500.0;
    DRect mMostCurrentBox;
    std::array<CPoint, kCurvePoints> mCurvePoints;
    std::array<double, kCurvePoints> mCurvePointAngles{};
    // Their cosines and sines: every outline and side turns the curve's points by them.
    std::array<double, kCurvePoints> mCurvePointCosines{};
    std::array<double, kCurvePoints> mCurvePointSines{};
    // What the curve was last worked out from, and its rail length then: a paint works the
    // curve out for the area and again for each outline, from the same points.
    std::vector<CPoint> mCurveFrom;
    double mCurveZoom = 0.0;
    double mCurveRailLength = 0.0;
};
