#pragma once

#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "editor/model/SVGImport/CSVGElementParser.h"
#include "foundation/CRect/DRect.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>

// What every imported element keeps, whatever the SVG said: at most as many components and
// polygon points as an element takes, polygons of at least two points from paths, every
// number finite and every component within the coordinates a piece may have.
inline void RequireSoundImport(const CCompositeItemGeometry& element, bool onlyPaths)
{
    auto require = [](bool condition) {
        if (!condition) {
            std::abort();
        }
    };
    require(element.GetNumberOfBIGs() <= CCompositeItemGeometry::kMaxComponents);
    std::size_t points = 0;
    for (int i = 0; i < element.GetNumberOfBIGs(); ++i) {
        CBasicItemGeometry* component = element.GetBIGAtIndex(i);
        require(std::isfinite(component->GetItemXOffset()) && std::isfinite(component->GetItemYOffset()));
        if (auto* poly = dynamic_cast<CPolyBIG*>(component)) {
            require(!onlyPaths || poly->GetNumberOfPoints() >= 2);
            for (const CPoint& p : poly->GetPoints()) {
                require(std::isfinite(p.x) && std::isfinite(p.y) && p.z == 0.0);
            }
            points += poly->GetPoints().size();
        } else {
            require(!onlyPaths);
        }
        DRect box;
        component->CalcBoundingBox(box, 1.0, 0.0);
        if (box.left <= box.right) {
            const double most = CSVGElementParser::kMaxCoordinate;
            require(std::fabs(box.left) <= most && std::fabs(box.right) <= most && std::fabs(box.top) <= most &&
                    std::fabs(box.bottom) <= most);
        }
    }
    require(points <= CSVGElementParser::kMaxPoints);
}
