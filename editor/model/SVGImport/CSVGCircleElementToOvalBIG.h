#pragma once

#include "editor/model/SVGImport/CSVGElementParser.h"

// An SVG circle: a circle component whose box's top left lies at (cx - r, cy - r).
class CSVGCircleElementToOvalBIG : public CSVGElementParser
{
public:
    CSVGCircleElementToOvalBIG(const CXMLElementNode& node, CCompositeItemGeometry* element);
    ~CSVGCircleElementToOvalBIG() override;

private:
    double mCx = 0.0;
    double mCy = 0.0;
    double mR = 0.0;
};
