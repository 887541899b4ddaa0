#include "Source/Layouts/Actions/UActionSteps.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/CWSOpUpdateElementNameBuffers.h"
#include "foundation/CErr/CErr.h"

namespace
{
constexpr std::size_t kNameLength = 31;
}

std::string UActionSteps::KeptName(const std::string& name)
{
    return name.substr(0, kNameLength);
}

void UActionSteps::SetElementName(CDDItem* item, const std::string& name)
{
    item->GetElement()->SetName(KeptName(name));
}

void UActionSteps::RedrawResized(CDDItem* item)
{
    item->Refresh();
    item->ResizeFrameToGeometry();
    item->UpdateNameBuffer();
    item->Refresh();
}

void UActionSteps::UpdateNameBuffers(CWorksheet* worksheet)
{
    CWSOpUpdateElementNameBuffers(worksheet).Execute();
}

CLayerList* UActionSteps::LayerList(CWorksheet* worksheet, const char* function)
{
    CLayerList* layers = worksheet ? worksheet->GetLayerList() : nullptr;
    CErr::CheckNull(layers, function, "Can't get layer list reference");
    return layers;
}
