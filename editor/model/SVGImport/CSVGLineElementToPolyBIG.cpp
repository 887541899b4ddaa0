/*
 * Reads two end points and appends them as one two-point polygon; a missing coordinate stays at 0,
 * and one refused number drops the whole line.
 */
#include "editor/model/SVGImport/CSVGLineElementToPolyBIG.h"

CSVGLineElementToPolyBIG::CSVGLineElementToPolyBIG(const CXMLElementNode& node, CCompositeItemGeometry* element)
    : CSVGElementParser(node, element)
{
    ReadAttribute("x1", mX1);
    ReadAttribute("y1", mY1);
    ReadAttribute("x2", mX2);
    ReadAttribute("y2", mY2);
    if (IsRefused()) {
        return;
    }
    std::unique_ptr<CPolyBIG> line = NewPolygon(false);
    line->AddPoint(CPoint(mX1, mY1, 0.0));
    line->AddPoint(CPoint(mX2, mY2, 0.0));
    Append(std::move(line));
}

CSVGLineElementToPolyBIG::~CSVGLineElementToPolyBIG() = default;
