#pragma once

#include "Source/BuildingBlocks/BasicGeometries/CBasicItemGeometry.h"

// A circle for scenery and the generic circle element, drawn with radius X and its box's
// top-left corner at zoom x (x offset, y offset). Radius Y is kept and stored only; the angle
// has no effect. A circle has no joints.
class COvalBIG : public CBasicItemGeometry
{
public:
    static constexpr int kRawSize = 84;

    COvalBIG() = default;
    explicit COvalBIG(const COvalBIG* source);
    // From the raw block, positioned after the type code.
    explicit COvalBIG(CRawBlockReader& raw);

    void* GetParameterAsRaw(void* destination) const override;
    int GetParameterRawSize() const override;
    void Paint(const CPoint& origin, double zoom, double angle, const CDrawingOptions& options) override;
    void Frame(const CPoint& origin, double zoom, double angle, const CDrawingOptions& options, bool flag) override;
    std::string ToString(SInt32 lengthUnit) const override;
    void CalcBoundingBox(DRect& box, double zoom, double angle) override;
    void DefineJoints(const CPoint& elementPos, double angle, const CGradeVector& grade, int mode) override;
    SInt32 GetType() const override;
    SInt32 GetLineThickness() const override;
    void SetLineThickness(SInt32 thickness) override;
    bool Load(std::FILE* file, SInt32 version) override;
    bool Save(std::FILE* file) const override;
    void Dump(std::FILE* file) const override;

    // Both radii, gauge 0, both joints not allowed and closed.
    void SpecifyOvalGeometry(double x, double y, double radius, SInt32 lineThickness);
    // Both radii times the factor, and the offsets too when asked.
    void Scale(double factor, bool withOffsets);
    double GetRadX() const { return mRadiusX; }
    // Radius Y stays as it is.
    void SetRadX(double radius) { mRadiusX = radius; }
    double GetRadY() const { return mRadiusY; }

private:
    friend class COvalBIGLegacyImporter;

    SRect32 MakeOvalRect(const CPoint& origin, double zoom) const;

    SInt32 mLineThickness = 1;
    double mRadiusX = 50.0;
    double mRadiusY = 50.0;
};
