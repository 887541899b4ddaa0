/*
 * Builds layers whose names are cut to the stored width, and passes lookups by name to one
 * resolver shared by all layers.
 */
#include "Source/Layers/CLayer.h"

#include "Source/Layers/CLayerNameResolver.h"
#include "foundation/CErr/CErr.h"

#include <cstring>

std::atomic<CLayerNameResolver*> CLayer::mLayerNameResolver = nullptr;

CLayer::CLayer(const char* name) : mName(FitName(name))
{
}

void CLayer::SetName(const char* name)
{
    mName = FitName(name);
}

std::string CLayer::FitName(const char* name)
{
    if (!name) {
        return std::string();
    }
    // strnlen stops at the limit, so a buffer without a NUL in its first 63 bytes is read no
    // further.
    return std::string(name, strnlen(name, kMaxNameLength));
}

CLayer* CLayer::GetLayerByName(const char* name)
{
    CLayerNameResolver* resolver = mLayerNameResolver.load();
    CErr::CheckNull(resolver, __PRETTY_FUNCTION__, "No layer name resolver configured.");
    return resolver->GetLayer(name);
}

void CLayer::ConfigureLayerNameResolver(CLayerNameResolver* resolver)
{
    mLayerNameResolver.store(resolver);
}
