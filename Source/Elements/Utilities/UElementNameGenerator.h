#pragma once

#include "platform/system/MacTypes.h"

#include <string>

class CCompositeItemGeometry;

// The names under which elements appear in lists and labels (Mac Roman): generic shapes with
// their dimensions in the user's length unit, the generic flexible track with its maximum
// length, and library pieces with their product prefix.
class UElementNameGenerator
{
public:
    // "Text", the circle with its radius, the rectangle with its width and height, the
    // polygon or line with its number of points; "???" for any other element.
    static std::string GetGenericGraphicElementName(SInt32 lengthUnit, const CCompositeItemGeometry* e);
    static std::string GetGenericFlexElementName(SInt32 lengthUnit, double maxLength);
    // The name, led by the prefix and the separator when prefixes are shown: as the open
    // worksheet's settings say (display flag 2, infix character), else as the preferences do
    // (QVDefaultWSShowPrefix, QVDefaultElmNameInfixChar).
    static std::string GetPrefixedElementName(const CCompositeItemGeometry* e);
    // The same with the settings given.
    static std::string GetPrefixedElementName(const CCompositeItemGeometry* e, bool showPrefix, char separator);
};
