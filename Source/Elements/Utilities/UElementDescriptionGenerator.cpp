#include "Source/Elements/Utilities/UElementDescriptionGenerator.h"

#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"

namespace
{
constexpr int kFlexDescriptionItem = 103;
} // namespace

std::string UElementDescriptionGenerator::GetGenericFlexElementDescription(SInt32 lengthUnit, double maxLength)
{
    return VKUStr::FormatIndString(kProgramTexts, kFlexDescriptionItem, UUnits::MM2Unit(lengthUnit, maxLength),
                                   UUnits::GetUnitStr(lengthUnit, true).c_str());
}
