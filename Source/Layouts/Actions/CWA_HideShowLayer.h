#pragma once

#include "Source/Layouts/Actions/CWA_LayerFlagAction.h"

// A layer shown or hidden.
class CWA_HideShowLayer : public CWA_LayerFlagAction
{
public:
    CWA_HideShowLayer(CWorksheet* worksheet, CLayer* layer, bool value);
};
