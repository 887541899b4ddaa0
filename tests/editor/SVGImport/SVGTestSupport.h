#pragma once

#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "editor/model/SVGImport/CSVGConverter.h"
#include "support/PointCompare.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// One SVG text converted into a fresh element.
struct SImported
{
    std::unique_ptr<CCompositeItemGeometry> element = std::make_unique<CCompositeItemGeometry>();
    std::unique_ptr<CSVGConverter> converter;

    explicit SImported(const std::string& svg) : converter(std::make_unique<CSVGConverter>(element.get(), svg)) {}

    CSVGConverter::EResult Result() const { return converter->GetResult(); }
    int Components() const { return element->GetNumberOfBIGs(); }
    // Component i as a polygon; the test fails when it is none.
    CPolyBIG& Polygon(int i) const
    {
        auto* poly = dynamic_cast<CPolyBIG*>(element->GetBIGAtIndex(i));
        if (!poly) {
            ADD_FAILURE() << "component " << i << " is not a polygon";
            static CPolyBIG none;
            return none;
        }
        return *poly;
    }
};

inline std::string SvgWith(const std::string& body)
{
    return "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\">" + body + "</svg>";
}

inline std::string PathSvg(const std::string& d)
{
    return SvgWith("<path d=\"" + d + "\"/>");
}
