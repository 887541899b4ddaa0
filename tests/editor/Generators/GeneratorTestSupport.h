#pragma once

#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "editor/EditorTestSupport.h"
#include "editor/model/CKBEPrefs.h"
#include "editor/model/Generators/UGeneratorSupport.h"

#include <cmath>
#include <memory>

// An open H0 library (gauge 16.5, trackbed 33) and the editor's preferences, whose option
// to keep generator values a test may switch on.
class GeneratorTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        mLibrary = std::make_unique<CRailSet>(std::filesystem::path("Test.rset"));
        mLibrary->SetTrackGauge(16.5);
        mLibrary->SetTrackbedWidth(33.0);
        mPrefs = std::make_unique<CKBEPrefs>();
        mPrefs->rememberGeneratorValues = false;
        CGlobalEdData::gdRailSet = mLibrary.get();
        CGlobalEdData::gdPrefs = mPrefs.get();
    }

    // Joint n of component i where the element lies (its position, angle, no grade).
    static CPoint JointPos(CCompositeItemGeometry& e, int i, int n)
    {
        std::vector<CJoint*> joints;
        e.GetBIGAtIndex(i)->GetJoints(e.GetPosition(), e.GetAngle(), e.GetGrade(), joints, true);
        return joints[static_cast<std::size_t>(n)]->GetAbsolutePos();
    }
    static double JointAngle(CCompositeItemGeometry& e, int i, int n)
    {
        std::vector<CJoint*> joints;
        e.GetBIGAtIndex(i)->GetJoints(e.GetPosition(), e.GetAngle(), e.GetGrade(), joints, true);
        return joints[static_cast<std::size_t>(n)]->GetAngle();
    }
    // "10" for component 1 with joint 0 allowed and joint 1 not, one such pair per component.
    static std::string JointStates(const CCompositeItemGeometry& e)
    {
        std::string out;
        for (int i = 0; i < e.GetNumberOfBIGs(); ++i) {
            out += out.empty() ? "" : " ";
            out += e.GetBIGAtIndex(i)->IsJointAllowed(0) ? "1" : "0";
            out += e.GetBIGAtIndex(i)->IsJointAllowed(1) ? "1" : "0";
        }
        return out;
    }
    // Type codes in component order, "1 2" for a straight and a curve.
    static std::string Types(const CCompositeItemGeometry& e)
    {
        std::string out;
        for (int i = 0; i < e.GetNumberOfBIGs(); ++i) {
            out += (out.empty() ? "" : " ") + std::to_string(e.GetBIGAtIndex(i)->GetType());
        }
        return out;
    }
    static DRect Box(CCompositeItemGeometry& e)
    {
        DRect box;
        e.CalcBoundingBox(box, 1.0);
        return box;
    }

    std::unique_ptr<CRailSet> mLibrary;
    std::unique_ptr<CKBEPrefs> mPrefs;
};

// Where point p lies seen from an origin looking along a direction (degrees on the
// worksheet, y down): forward along it and to its left.
struct tAlongLeft
{
    double along;
    double left;
};
inline tAlongLeft Relative(const CPoint& origin, const CPoint& towards, const CPoint& p)
{
    const double len = std::hypot(towards.x - origin.x, towards.y - origin.y);
    const double ux = (towards.x - origin.x) / len;
    const double uy = (towards.y - origin.y) / len;
    const double dx = p.x - origin.x;
    const double dy = p.y - origin.y;
    // With y down, the left of (ux, uy) is (uy, -ux).
    return {dx * ux + dy * uy, dx * uy - dy * ux};
}
