/*
 * Turns a centre and a radius into one component, built in the constructor and appended unless a
 * number was refused.
 */
#include "editor/model/SVGImport/CSVGCircleElementToOvalBIG.h"

#include "Source/BuildingBlocks/BasicGeometries/COvalBIG.h"

CSVGCircleElementToOvalBIG::CSVGCircleElementToOvalBIG(const CXMLElementNode& node, CCompositeItemGeometry* element)
    : CSVGElementParser(node, element)
{
    ReadAttribute("cx", mCx);
    ReadAttribute("cy", mCy);
    ReadAttribute("r", mR);
    if (IsRefused()) {
        return;
    }
    auto circle = std::make_unique<COvalBIG>();
    // With cx 50, cy 40 and r 10 the corner is (40, 30).
    circle->SpecifyOvalGeometry(mCx - mR, mCy - mR, mR, GetLineThickness());
    Append(std::move(circle));
}

CSVGCircleElementToOvalBIG::~CSVGCircleElementToOvalBIG() = default;
