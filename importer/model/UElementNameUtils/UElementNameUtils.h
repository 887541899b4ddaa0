#pragma once

#include "foundation/CPoint/CPoint.h"

class CCompositeItemGeometry;

namespace Importer
{
class CWorksheet;
}

// Where an element's name label goes.
class UElementNameUtils
{
public:
    // The offset that centres a label of width by height on the element's box (millimetres,
    // zoom 1): x = (box width - width) / 2 - box centre x, likewise y; z 0. The worksheet is
    // not consulted.
    static CPoint GetElementNamePosition(CCompositeItemGeometry& element, const Importer::CWorksheet* worksheet,
                                         double width, double height);
};
