/*
 * Returns the text's key as the description; length and unit are passed along, but the formatting
 * stub ignores them.
 */
#include "importer/model/UElementDescriptionGenerator/UElementDescriptionGenerator.h"

#include "importer/model/LocalizationStub/LocalizationStub.h"

namespace Importer
{
std::string UElementDescriptionGenerator::GetGenericFlexElementDescription(SInt32 lengthUnit, double maxLength)
{
    return LocalizationStub::ResStrSprintf("kLocStrIdx_GenericFlexDescMaxLen", maxLength, lengthUnit);
}
} // namespace Importer
