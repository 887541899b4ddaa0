#pragma once

#include "platform/system/MacTypes.h"

#include <string>

// The descriptions (Mac Roman) under which generic elements are listed.
class UElementDescriptionGenerator
{
public:
    // The generic flex track with its maximum length (millimetres) in the length unit.
    static std::string GetGenericFlexElementDescription(SInt32 lengthUnit, double maxLength);
};
