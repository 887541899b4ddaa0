// The plug-in's factory, its instance record and the interface table. Only the factory is
// exported (Exports.map); everything else is reached through the table.

#include "Source/Utilities/StProgramObjects.h"
#include "importer/interface/MDImporterInterface.h"
#include "importer/plugin/GetMetadataForFile.h"
#include "importer/plugin/HostServiceLookup.h"
#include "platform/framework/TNeverDestroyed.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <new>
#include <optional>
#include <type_traits>

namespace
{
HRESULT MetadataImporterQueryInterface(void* thisInstance, REFIID iid, LPVOID* ppv);
ULONG MetadataImporterPluginAddRef(void* thisInstance);
ULONG MetadataImporterPluginRelease(void* thisInstance);

// One table for every instance, never changed.
const MDImporterInterfaceStruct testInterfaceFtbl = {
    nullptr,
    MetadataImporterQueryInterface,
    MetadataImporterPluginAddRef,
    MetadataImporterPluginRelease,
    GetMetadataForFile,
};

// One importer instance. A host reads the table through the first word of the record.
struct MetadataImporterPluginType
{
    const MDImporterInterfaceStruct* conduitInterface;
    CFUUID factoryID;
    // Hosts may share an instance between threads.
    std::atomic<UInt32> refCount;
};
static_assert(std::is_standard_layout_v<MetadataImporterPluginType>);
static_assert(offsetof(MetadataImporterPluginType, conduitInterface) == 0);

// The plug-in's program is the time a host holds an instance: the model's program-wide objects
// are made with the first instance and end with the last release, before the host can
// return from main, never in its exit handlers.
struct SProgram
{
    std::mutex mutex;
    std::size_t instances = 0;
    std::optional<StProgramObjects> objects;
};

SProgram& PluginProgram()
{
    static TNeverDestroyed<SProgram> program;
    return *program;
}

void InstanceMade()
{
    SProgram& program = PluginProgram();
    std::lock_guard lock(program.mutex);
    if (program.instances++ == 0) {
        program.objects.emplace();
    }
}

void InstanceGone()
{
    SProgram& program = PluginProgram();
    std::lock_guard lock(program.mutex);
    if (--program.instances == 0) {
        program.objects.reset();
    }
}

MetadataImporterPluginType* AsInstance(void* thisInstance)
{
    return static_cast<MetadataImporterPluginType*>(thisInstance);
}

// A new instance with count 1, registered with the host for its factory; null when the
// record cannot be allocated (nothing is registered then).
MetadataImporterPluginType* AllocMetadataImporterPluginType(const CFUUID& inFactoryID)
{
    // Owned by its reference count from here on: the last Release deletes it.
    auto* theNewInstance = new (std::nothrow) MetadataImporterPluginType{&testInterfaceFtbl, inFactoryID, 1};
    if (!theNewInstance) {
        return nullptr;
    }
    InstanceMade();
    HostServiceLookup::AddInstanceForFactory(theNewInstance->factoryID);
    return theNewInstance;
}

void DeallocMetadataImporterPluginType(MetadataImporterPluginType* thisInstance)
{
    const CFUUID theFactoryID = thisInstance->factoryID;
    delete thisInstance;
    HostServiceLookup::RemoveInstanceForFactory(theFactoryID);
    InstanceGone();
}

HRESULT MetadataImporterQueryInterface(void* thisInstance, REFIID iid, LPVOID* ppv)
{
    const CFUUID interfaceID(iid);
    if (interfaceID == kMDImporterInterfaceID || interfaceID == IUnknownUUID) {
        AsInstance(thisInstance)->conduitInterface->AddRef(thisInstance);
        *ppv = thisInstance;
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

ULONG MetadataImporterPluginAddRef(void* thisInstance)
{
    return AsInstance(thisInstance)->refCount.fetch_add(1) + 1;
}

ULONG MetadataImporterPluginRelease(void* thisInstance)
{
    MetadataImporterPluginType* instance = AsInstance(thisInstance);
    const UInt32 remaining = instance->refCount.fetch_sub(1) - 1;
    if (remaining == 0) {
        DeallocMetadataImporterPluginType(instance);
    }
    return remaining;
}
} // namespace

extern "C" __attribute__((visibility("default"))) void* MetadataImporterPluginFactory(CFAllocatorRef allocator,
                                                                                      CFUUIDRef typeID)
{
    static_assert(std::is_same_v<decltype(&MetadataImporterPluginFactory), MDImporterFactoryFunction>);
    if (!typeID || *typeID != kMDImporterTypeID) {
        return nullptr;
    }
    const std::optional<CFUUID> factoryID = CFUUID::FromString(kQVImporterFactoryID);
    if (!factoryID) {
        return nullptr;
    }
    return AllocMetadataImporterPluginType(*factoryID);
}
