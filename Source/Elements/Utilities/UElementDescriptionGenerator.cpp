/*
 * Fills a format from the text lists with the length converted out of millimetres, then the unit's
 * text; the format must take them in that order.
 */
#include "Source/Elements/Utilities/UElementDescriptionGenerator.h"

#include "Source/Layouts/LayoutIds.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"

std::string UElementDescriptionGenerator::GetGenericFlexElementDescription(SInt32 lengthUnit, double maxLength)
{
    return VKUStr::FormatIndString(kFlexDescription, UUnits::MM2Unit(lengthUnit, maxLength),
                                   UUnits::GetUnitStr(lengthUnit, true).c_str());
}
