#pragma once

#include "Source/Layers/CLayerNameResolver.h"

// The layout planner's resolver: a layer name names a layer of the open worksheet's list.
class CQVLayerNameResolver : public CLayerNameResolver
{
public:
    // Null when no worksheet is open or its list has no layer of that name.
    CLayer* GetLayer(const char* name) override;
};
