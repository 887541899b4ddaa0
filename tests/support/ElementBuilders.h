#pragma once

#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/COvalBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CTextBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"

#include <memory>
#include <string>
#include <vector>

// A component of a type code (9) the program does not know.
class CUnknownComponent : public CBasicItemGeometry
{
public:
    std::string ToString(SInt32) const override { return "?"; }
    void CalcBoundingBox(DRect& box, double, double) override { box = {}; }
    void DefineJoints(const CPoint&, double, const CGradeVector&, int) override {}
    SInt32 GetType() const override { return 9; }
};

// Elements built in code, in H0 (gauge 16.5, trackbed 33) unless said otherwise, each
// aligned so that its box starts at its origin.
namespace ElementBuilders
{
constexpr double kGauge = 16.5;
constexpr double kTrackbed = 33.0;

inline void Append(CCompositeItemGeometry& e, std::unique_ptr<CBasicItemGeometry> component)
{
    e.AppendBIG(component);
}

inline std::unique_ptr<CStraightBIG> Straight(double x, double y, double length, double angle = 0.0)
{
    auto s = std::make_unique<CStraightBIG>();
    s->SpecifyStraightGeometry(x, y, length, angle, kGauge, kTrackbed, true, true);
    return s;
}

inline std::unique_ptr<CCurveBIG> Curve(double x, double y, double radius, double arc, double angle = 0.0)
{
    auto c = std::make_unique<CCurveBIG>();
    c->SpecifyCurveGeometry(x, y, radius, arc, angle, kGauge, kTrackbed, true, true);
    return c;
}

inline std::unique_ptr<CCompositeItemGeometry> Library(const std::string& name, const std::string& railset = "H0 Test")
{
    auto e = std::make_unique<CCompositeItemGeometry>();
    e->SetName(name);
    e->SetRailsetName(railset);
    e->SetDescription(name);
    return e;
}

inline std::unique_ptr<CCompositeItemGeometry> StraightElement(double length, const std::string& name = "G1")
{
    auto e = Library(name);
    Append(*e, Straight(0.0, 0.0, length));
    e->AlignComponentsLeftTop(nullptr);
    return e;
}

// A straight of 188 and a curve of radius 437.5 over 15 degrees from the same end.
inline std::unique_ptr<CCompositeItemGeometry> Turnout(const std::string& name = "WL 15")
{
    auto e = Library(name);
    Append(*e, Straight(0.0, 0.0, 188.0));
    Append(*e, Curve(0.0, 0.0, 437.5, 15.0));
    e->AlignComponentsLeftTop(nullptr);
    return e;
}

inline std::unique_ptr<CCompositeItemGeometry> Generic(const std::string& description)
{
    auto e = std::make_unique<CCompositeItemGeometry>();
    e->SetDescription(description);
    return e;
}

inline std::unique_ptr<CCompositeItemGeometry> Polygon(const std::vector<CPoint>& points,
                                                       SInt32 subType = kPolySubTypePolygon, SInt32 thickness = 1)
{
    auto e = Generic(subType == kPolySubTypeRectangle ? "Rectangle" : subType == kPolySubTypeLine ? "Line" : "Polygon");
    auto p = std::make_unique<CPolyBIG>();
    p->SpecifyPolyGeometry(0.0, 0.0, points, 0.0, thickness, subType);
    if (subType == kPolySubTypeLine) {
        p->SetPolyCloseFlag(false);
    }
    Append(*e, std::move(p));
    e->AlignComponentsLeftTop(nullptr);
    return e;
}

inline std::unique_ptr<CCompositeItemGeometry> Rectangle(double width, double height, SInt32 thickness = 1)
{
    return Polygon({{0, 0, 0}, {width, 0, 0}, {width, height, 0}, {0, height, 0}}, kPolySubTypeRectangle, thickness);
}

inline std::unique_ptr<CCompositeItemGeometry> Circle(double radius, SInt32 thickness = 1)
{
    auto e = Generic("Circle");
    auto o = std::make_unique<COvalBIG>();
    o->SpecifyOvalGeometry(0.0, 0.0, radius, thickness);
    Append(*e, std::move(o));
    return e;
}

// A generic text element, 18-point by default.
inline std::unique_ptr<CCompositeItemGeometry> Text(const char* text, SInt32 size = CTextBIG::kDefaultTextSize)
{
    auto e = Generic("Text");
    auto t = std::make_unique<CTextBIG>();
    t->SetText(text);
    t->SetTextSize(size);
    Append(*e, std::move(t));
    return e;
}

// A generic flex track through the control points (2 to 5).
inline std::unique_ptr<CCompositeItemGeometry> Flex(const std::vector<CPoint>& points)
{
    auto e = Generic("Flex Track");
    auto f = std::make_unique<CFlexTrackBIG>();
    f->SpecifyFlexGeometry(0.0, 0.0, points.front(), points.back(), 500.0, kGauge, kTrackbed, true, true);
    f->SetPoints(points);
    Append(*e, std::move(f));
    e->AlignComponentsLeftTop(nullptr);
    return e;
}
} // namespace ElementBuilders
