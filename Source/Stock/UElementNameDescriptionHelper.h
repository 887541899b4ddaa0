#pragma once

#include "platform/system/MacTypes.h"

#include <string>

class CCompositeItemGeometry;

// The texts (Mac Roman) by which lists show an element: catalogue pieces and flexible tracks
// by product number and description, generic shapes by a name that describes them.
class UElementNameDescriptionHelper
{
public:
    // A catalogue piece or an element whose component 0 is a flexible track: its name (the
    // product number); another generic element: its shape with its dimensions in the unit.
    static std::string GetName(const CCompositeItemGeometry* e, SInt32 lengthUnit);
    // A catalogue piece or flexible track: its description; a generic text: the first 31
    // characters of its text with line breaks shown as blanks; another generic element: its
    // name. Component 0 of a generic text that is not a text component is fatal.
    static std::string GetDescription(const CCompositeItemGeometry* e, SInt32 lengthUnit);
    static void GetNameAndDescription(const CCompositeItemGeometry* e, SInt32 lengthUnit, std::string& name,
                                      std::string& description);

    // The most characters of a text element that a description shows.
    static constexpr size_t kMaxTextDescription = 31;
};
