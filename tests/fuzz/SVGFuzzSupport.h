#pragma once

#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"

#include <cmath>
#include <cstdlib>

// What every imported element keeps, whatever the SVG said: at most as many components as
// an element takes, polygons of at least two points from paths, every number finite.
inline void RequireSoundImport(const CCompositeItemGeometry& element, bool onlyPaths)
{
    auto require = [](bool condition) {
        if (!condition) {
            std::abort();
        }
    };
    require(element.GetNumberOfBIGs() <= CCompositeItemGeometry::kMaxComponents);
    for (int i = 0; i < element.GetNumberOfBIGs(); ++i) {
        CBasicItemGeometry* component = element.GetBIGAtIndex(i);
        require(std::isfinite(component->GetItemXOffset()) && std::isfinite(component->GetItemYOffset()));
        if (auto* poly = dynamic_cast<CPolyBIG*>(component)) {
            require(!onlyPaths || poly->GetNumberOfPoints() >= 2);
            for (const CPoint& p : poly->GetPoints()) {
                require(std::isfinite(p.x) && std::isfinite(p.y) && p.z == 0.0);
            }
        } else {
            require(!onlyPaths);
        }
    }
}
