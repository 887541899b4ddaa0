#pragma once

#include "importer/interface/CFUUID.h"

// The registry a plug-in host keeps of the live instances of each factory, for the whole
// process. Every program that loads the importer links it and exports the two C functions
// (HostExports.list), through which the plug-in registers its instances.
extern "C" {
void CFPlugInAddInstanceForFactory(CFUUIDRef factoryID);
void CFPlugInRemoveInstanceForFactory(CFUUIDRef factoryID);
}

namespace CFPlugInHost
{
// How many instances of the factory are registered now.
int InstanceCount(const CFUUID& factoryID);
} // namespace CFPlugInHost
