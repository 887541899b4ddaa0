#pragma once

#include "editor/model/SVGImport/CSVGElementParser.h"

// An SVG line: an open polygon of its two ends.
class CSVGLineElementToPolyBIG : public CSVGElementParser
{
public:
    CSVGLineElementToPolyBIG(const CXMLElementNode& node, CCompositeItemGeometry* element);
    ~CSVGLineElementToPolyBIG() override;

private:
    double mX1 = 0.0;
    double mY1 = 0.0;
    double mX2 = 0.0;
    double mY2 = 0.0;
};
