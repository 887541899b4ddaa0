#pragma once

#include "importer/interface/CFUUID.h"

class ITextMeasurer;

// What a host program offers the importer plug-in: C functions the host exports from its
// executable under these names. The plug-in finds them at run time and does without any
// that a host lacks.

// The host's registry of live instances per factory: a plug-in adds each instance it makes
// and removes it when the instance goes.
using CFPlugInInstanceFunction = void (*)(CFUUIDRef factoryID);
inline constexpr char kCFPlugInAddInstanceForFactory[] = "CFPlugInAddInstanceForFactory";
inline constexpr char kCFPlugInRemoveInstanceForFactory[] = "CFPlugInRemoveInstanceForFactory";

// The host's text measurer (fonts of the machine), borrowed for the length of one import;
// null while the host has none.
using QVHostTextMeasurerFunction = ITextMeasurer* (*)();
inline constexpr char kQVHostTextMeasurer[] = "QVHostTextMeasurer";
