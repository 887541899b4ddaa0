#pragma once

// The layer utilities of the importer's build of the model. The import resolves layers
// through the layer-name resolver and needs nothing of its own here yet, so the class holds
// nothing and does nothing.
class ULayers
{
public:
    ULayers();
    ~ULayers();
};
