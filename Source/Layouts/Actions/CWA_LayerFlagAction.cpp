/*
 * Sets a flag on one layer through a stored CLayer member function, so that locking and visibility
 * share the same steps.
 */
#include "Source/Layouts/Actions/CWA_LayerFlagAction.h"

#include "Source/Layers/CLayer.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/UElementSelection.h"

CWA_LayerFlagAction::CWA_LayerFlagAction(CWorksheet* worksheet, std::int16_t description, CLayer* layer, bool oldValue,
                                         bool newValue, Setter setter)
    : CWA_SettingAction<bool>(worksheet, description, oldValue, newValue), mLayer(layer), mSetter(setter)
{
}

void CWA_LayerFlagAction::Apply(const bool& value)
{
    (mLayer->*mSetter)(value);
    // The layer's elements are deselected whichever value is set, before the palette is rebuilt.
    UElementSelection::UnselectAllInLayer(mWorksheet->GetElements(), mLayer, false);
    ActionWindows::Get().RebuildLayerPalette(mWorksheet->GetLayerList());
}
