#include "Source/Elements/Utilities/UElementDescriptionGenerator.h"

#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"

namespace
{
constexpr STextKey kFlexDescriptionItem = ProgramText(103);
} // namespace

std::string UElementDescriptionGenerator::GetGenericFlexElementDescription(SInt32 lengthUnit, double maxLength)
{
    return VKUStr::FormatIndString(kFlexDescriptionItem, UUnits::MM2Unit(lengthUnit, maxLength),
                                   UUnits::GetUnitStr(lengthUnit, true).c_str());
}
