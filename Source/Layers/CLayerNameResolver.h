#pragma once

class CLayer;

// Turns the layer name stored in an element record back into a layer. Each program
// installs its own through CLayer::ConfigureLayerNameResolver.
class CLayerNameResolver
{
public:
    virtual ~CLayerNameResolver() = default;
    // The layer of that name (Mac Roman), or null when there is none.
    virtual CLayer* GetLayer(const char* name) = 0;
};
