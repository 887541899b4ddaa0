/*
 * Counts live plug-in instances per factory in one mutex-guarded map keyed by the identifier's
 * sixteen bytes. Adding raises a count, removing lowers it and drops the entry at zero, and
 * InstanceCount reads it under the same lock, so an absent entry stands for zero.
 */
#include "importer/host/CFPlugInHost.h"

#include "importer/interface/HostServices.h"

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <type_traits>

static_assert(std::is_same_v<decltype(&CFPlugInAddInstanceForFactory), CFPlugInInstanceFunction>);
static_assert(std::is_same_v<decltype(&CFPlugInRemoveInstanceForFactory), CFPlugInInstanceFunction>);

namespace
{
struct SRegistry
{
    std::mutex lock;
    std::map<std::array<std::uint8_t, 16>, int> instances; // by the factory's identifier
};

SRegistry& Registry()
{
    // Built on first use; the language initialises it once even when threads arrive together.
    static SRegistry registry;
    return registry;
}
} // namespace

void CFPlugInAddInstanceForFactory(CFUUIDRef factoryID)
{
    if (!factoryID) {
        return;
    }
    SRegistry& registry = Registry();
    std::lock_guard guard(registry.lock);
    ++registry.instances[factoryID->GetBytes().bytes];
}

void CFPlugInRemoveInstanceForFactory(CFUUIDRef factoryID)
{
    if (!factoryID) {
        return;
    }
    SRegistry& registry = Registry();
    std::lock_guard guard(registry.lock);
    auto found = registry.instances.find(factoryID->GetBytes().bytes);
    // A count of 2 becomes 1 and stays; a count of 1 becomes 0 and is erased. Removing an
    // unregistered factory changes nothing.
    if (found != registry.instances.end() && --found->second <= 0) {
        registry.instances.erase(found);
    }
}

int CFPlugInHost::InstanceCount(const CFUUID& factoryID)
{
    SRegistry& registry = Registry();
    std::lock_guard guard(registry.lock);
    auto found = registry.instances.find(factoryID.GetBytes().bytes);
    return found == registry.instances.end() ? 0 : found->second;
}
