#pragma once

#include "Source/Elements/Utilities/URailConstants.h"

#include <memory>

class CCompositeItemGeometry;
class CRailSet;

// The generic flexible track the application offers for a track library: its length by the
// library's model scale and the element with the library's track dimensions.
class UGenericFlexTrack
{
public:
    // Millimetres: the larger the scale, the longer the piece (1000 for an unknown scale).
    static double LengthForScale(tModelScale scale);
    // A straight flex track of that length from (0, 0), gauge and trackbed width of the
    // library, both ends free to connect, named and described for the length unit.
    static std::unique_ptr<CCompositeItemGeometry> MakeElement(const CRailSet& library);
    // The element becomes the canvas's held element, placed by the next click (a temporary
    // tool mode), and the status line says so with the scale and the gauge.
    static void OfferForPlacing(const CRailSet& library);
};
