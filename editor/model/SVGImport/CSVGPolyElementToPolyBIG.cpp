/*
 * Builds one polygon from the "points" text while the object is constructed. The base class
 * constructor runs first, and an element it has refused is left alone. The polygon is handed to
 * Append only after the whole text was read, so an early return appends nothing.
 */
#include "editor/model/SVGImport/CSVGPolyElementToPolyBIG.h"

#include <algorithm>

CSVGPolyElementToPolyBIG::CSVGPolyElementToPolyBIG(const CXMLElementNode& node, CCompositeItemGeometry* element,
                                                   EVariant variant)
    : CSVGElementParser(node, element), mVariant(variant)
{
    if (IsRefused()) {
        return;
    }
    if (std::optional<std::string> points = GetAttributeText("points")) {
        ParsePolyPoints(*points);
    }
}

CSVGPolyElementToPolyBIG::~CSVGPolyElementToPolyBIG() = default;

void CSVGPolyElementToPolyBIG::ParsePolyPoints(std::string_view points)
{
    std::unique_ptr<CPolyBIG> polygon = NewPolygon(mVariant == kPolygon);
    double x = 0.0;
    bool haveX = false;
    size_t at = 0;
    while (at < points.size()) {
        // After the last separator find_first_of gives npos; min turns that into the text's end,
        // so the last number is still read and the loop then stops.
        const size_t end = std::min(points.find_first_of(" ,", at), points.size());
        if (end > at) {
            std::optional<double> value = ReadNumber(points.substr(at, end - at));
            if (!value) {
                Refuse();
                return;
            }
            if (!haveX) {
                x = *value;
            } else {
                // Counted as the points come: a huge list stops at once.
                if (!HasRoomForPoints(std::size_t(polygon->GetNumberOfPoints()) + 1)) {
                    MarkTooManyPoints();
                    return;
                }
                polygon->AddPoint(CPoint(x, *value, 0.0));
            }
            // For "1,2 3" the 1 is kept as x, the 2 completes the point (1, 2), and the 3 only
            // waits for a partner.
            haveX = !haveX;
        }
        at = end + 1;
    }
    Append(std::move(polygon));
}
