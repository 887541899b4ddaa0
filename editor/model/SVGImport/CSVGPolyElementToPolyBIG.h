#pragma once

#include "editor/model/SVGImport/CSVGElementParser.h"

#include <string_view>

// An SVG polyline (open) or polygon (closed) from its "points": numbers separated by blanks
// and commas, taken in pairs; a last number without partner is dropped. Without the
// attribute nothing is built; with it the polygon is appended even when it has no point.
class CSVGPolyElementToPolyBIG : public CSVGElementParser
{
public:
    enum EVariant
    {
        kPolyline = 0,
        kPolygon = 1
    };

    CSVGPolyElementToPolyBIG(const CXMLElementNode& node, CCompositeItemGeometry* element, EVariant variant);
    ~CSVGPolyElementToPolyBIG() override;

private:
    void ParsePolyPoints(std::string_view points);

    EVariant mVariant;
};
