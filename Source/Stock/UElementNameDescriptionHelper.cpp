#include "Source/Stock/UElementNameDescriptionHelper.h"

#include "Source/BuildingBlocks/BasicGeometries/CTextBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Elements/Utilities/UElementNameGenerator.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUStr/VKUStr.h"

std::string UElementNameDescriptionHelper::GetName(const CCompositeItemGeometry* e, SInt32 lengthUnit)
{
    if (UElementInspector::IsPartListElement(e)) {
        return e->GetName();
    }
    return UElementNameGenerator::GetGenericGraphicElementName(lengthUnit, e);
}

std::string UElementNameDescriptionHelper::GetDescription(const CCompositeItemGeometry* e, SInt32)
{
    if (UElementInspector::IsPartListElement(e)) {
        return e->GetDescription();
    }
    if (UElementInspector::IsTextElement(e)) {
        const auto* text = dynamic_cast<const CTextBIG*>(e->GetBIGAtIndex(0));
        CErr::CheckNull(text, __PRETTY_FUNCTION__, "Not a CTextBIG at index zero");
        std::string shown = text->GetText().substr(0, kMaxTextDescription);
        VKUStr::ReplaceChars(shown, '\r', ' ');
        VKUStr::ReplaceChars(shown, '\n', ' ');
        return shown;
    }
    return e->GetName();
}

void UElementNameDescriptionHelper::GetNameAndDescription(const CCompositeItemGeometry* e, SInt32 lengthUnit,
                                                          std::string& name, std::string& description)
{
    name = GetName(e, lengthUnit);
    description = GetDescription(e, lengthUnit);
}
