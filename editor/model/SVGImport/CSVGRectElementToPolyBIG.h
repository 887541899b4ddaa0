#pragma once

#include "editor/model/SVGImport/CSVGElementParser.h"

// An SVG rect: a rectangle, with rounded corners of the larger of rx and ry when either is
// given, placed at (x, y).
class CSVGRectElementToPolyBIG : public CSVGElementParser
{
public:
    CSVGRectElementToPolyBIG(const CXMLElementNode& node, CCompositeItemGeometry* element);
    ~CSVGRectElementToPolyBIG() override;

private:
    double mX = 0.0;
    double mY = 0.0;
    double mWidth = 0.0;
    double mHeight = 0.0;
    double mRx = 0.0;
    double mRy = 0.0;
    bool mRounded = false;
};
