/*
 * Renames a layer and rebuilds the palette from the list. Both names are kept as strings, and the
 * new one passes through CLayer::FitName first, so redo sets the fitted name.
 */
#include "Source/Layouts/Actions/CWA_RenameLayer.h"

#include "Source/Layers/CLayer.h"
#include "Source/Layouts/Actions/IActionWindows.h"
#include "Source/Layouts/CWorksheet.h"

CWA_RenameLayer::CWA_RenameLayer(CWorksheet* worksheet, CLayer* layer, const std::string& name)
    : CWAction(worksheet, 46), mLayer(layer), mOldName(layer->GetName()), mNewName(CLayer::FitName(name.c_str()))
{
}

void CWA_RenameLayer::RedoSelf()
{
    Apply(mNewName);
}

void CWA_RenameLayer::UndoSelf()
{
    Apply(mOldName);
}

void CWA_RenameLayer::Apply(const std::string& name)
{
    mLayer->SetName(name.c_str());
    ActionWindows::Get().RebuildLayerPalette(mWorksheet->GetLayerList());
}
