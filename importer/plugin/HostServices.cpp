/*
 * Forwards instance registration and the text measurer request to functions looked up by name in
 * the running process.
 */
#include "importer/plugin/HostServices.h"

#include "importer/interface/HostServices.h"

#include <dlfcn.h>

namespace
{
template <class Function> Function FindHostFunction(const char* name)
{
    // The result is not cached, so each call searches again; a missing symbol yields null, which
    // callers test before calling.
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}
} // namespace

void HostServices::AddInstanceForFactory(const CFUUID& factoryID)
{
    if (auto add = FindHostFunction<CFPlugInInstanceFunction>(kCFPlugInAddInstanceForFactory)) {
        add(&factoryID);
    }
}

void HostServices::RemoveInstanceForFactory(const CFUUID& factoryID)
{
    if (auto remove = FindHostFunction<CFPlugInInstanceFunction>(kCFPlugInRemoveInstanceForFactory)) {
        remove(&factoryID);
    }
}

ITextMeasurer* HostServices::TextMeasurer()
{
    auto measurer = FindHostFunction<QVHostTextMeasurerFunction>(kQVHostTextMeasurer);
    // A missing function and a null measurer look the same to the caller.
    return measurer ? measurer() : nullptr;
}
