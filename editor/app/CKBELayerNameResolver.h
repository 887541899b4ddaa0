#pragma once

#include "Source/Layers/CLayerNameResolver.h"

// The editor has no worksheet and so no layers; the element code it shares with the planner
// still resolves layer names through an installed resolver, and here every name is none.
class CKBELayerNameResolver : public CLayerNameResolver
{
public:
    CLayer* GetLayer(const char*) override { return nullptr; }
};
