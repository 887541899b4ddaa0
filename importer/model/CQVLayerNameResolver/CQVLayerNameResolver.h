#pragma once

#include "Source/Layers/CLayerNameResolver.h"

namespace Importer
{
class CWorksheet;

// The importer's resolver: a layer name names a layer of one worksheet's list, the
// worksheet of the import under way (the planner's resolver asks the open worksheet, and
// an importer has none).
class CQVLayerNameResolver : public CLayerNameResolver
{
public:
    explicit CQVLayerNameResolver(const CWorksheet& worksheet) : mWorksheet(worksheet) {}

    // Null when the list has no layer of that name.
    CLayer* GetLayer(const char* name) override;

private:
    const CWorksheet& mWorksheet;
};
} // namespace Importer
