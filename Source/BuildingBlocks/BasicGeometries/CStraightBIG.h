#pragma once

#include "Source/BuildingBlocks/BasicGeometries/CBasicItemGeometry.h"
#include "Source/Utilities/Geometry/TSharedInputMemo.h"
#include "Source/Utilities/Geometry/TSharedOutlines.h"

// A straight piece of track. Its centre line runs from (x offset, y offset + gauge) to
// (x offset + length, y offset + gauge) and turns about its midpoint.
class CStraightBIG : public CBasicItemGeometry
{
public:
    static constexpr int kRawSize = 72;

    CStraightBIG() = default;
    explicit CStraightBIG(const CStraightBIG* source);
    // From the raw block, positioned after the type code.
    explicit CStraightBIG(CRawBlockReader& raw);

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

    void SpecifyStraightGeometry(double x, double y, double length, double angle, double gauge, double trackbedWidth,
                                 bool joint0Allowed, bool joint1Allowed);
    double GetLength() const { return mLength; }
    // The rail length follows.
    void SetLength(double length);

protected:
    SharedOutlines::SKept* KeptPoints(EKeptShape shape, double zoom, double angle, double offsetOrWidth) override;

private:
    friend class CStraightBIGLegacyImporter;

    // Outlines and areas of straights, shared by the copies of a piece: the kind, the zoom,
    // the angle, the offset or width, and every field the points are computed from.
    using SharedStraights = TSharedOutlines<9>;

    // The outline (kind 0) or the area (kind 1), shared with the copies of the piece.
    void DefineShared(double kind, double zoom, double angle, double offsetOrWidth, std::vector<CPoint>& out);
    // The slot holding the kept outline or area, worked out when none did.
    SharedStraights::SSlot& SharedSlot(double kind, double zoom, double angle, double offsetOrWidth);
    // The outline or the area as worked out.
    void Compute(double kind, double zoom, double angle, double offsetOrWidth, std::vector<CPoint>& out);
    // The outline and the area as worked out, without the kept ones.
    void ComputeTrackItemOutline(double zoom, double angle, double offset, std::vector<CPoint>& out);
    void ComputeTrackItemArea(double zoom, double angle, double width, std::vector<CPoint>& out);

    double mLength = 0.0;
    // The last box, with the zoom, the angle and every field it depends on; copies share it.
    using BoxMemo = TSharedInputMemo<8, DRect>;
    BoxMemo mBoxMemo;
};
