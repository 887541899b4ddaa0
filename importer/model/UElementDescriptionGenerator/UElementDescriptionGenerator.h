#pragma once

#include "platform/system/MacTypes.h"

#include <string>

namespace Importer
{
// The descriptions the importer's build gives generated elements.
class UElementDescriptionGenerator
{
public:
    // The programs describe a generic flex track by its maximum length in the unit; the
    // importer has no language file, so the description is the key of that text.
    static std::string GetGenericFlexElementDescription(SInt32 lengthUnit, double maxLength);
};
} // namespace Importer
