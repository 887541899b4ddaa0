/*
 * Finds optional host functions by name at each call and calls those that exist.
 */
#include "importer/plugin/HostServiceLookup.h"

#include "importer/interface/HostServices.h"

#include <dlfcn.h>

namespace
{
template <class Function> Function FindHostFunction(const char* name)
{
    // dlsym gives null for an unknown name. The cast checks nothing, so the caller must pair each
    // name with its right function type.
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}
} // namespace

void HostServiceLookup::AddInstanceForFactory(const CFUUID& factoryID)
{
    if (auto add = FindHostFunction<CFPlugInInstanceFunction>(kCFPlugInAddInstanceForFactory)) {
        add(&factoryID);
    }
}

void HostServiceLookup::RemoveInstanceForFactory(const CFUUID& factoryID)
{
    if (auto remove = FindHostFunction<CFPlugInInstanceFunction>(kCFPlugInRemoveInstanceForFactory)) {
        remove(&factoryID);
    }
}

ITextMeasurer* HostServiceLookup::TextMeasurer()
{
    auto measurer = FindHostFunction<QVHostTextMeasurerFunction>(kQVHostTextMeasurer);
    // Null means either no such function or a host that returned none.
    return measurer ? measurer() : nullptr;
}
