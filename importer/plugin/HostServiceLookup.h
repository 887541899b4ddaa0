#pragma once

#include "importer/interface/CFUUID.h"

class ITextMeasurer;

// The plug-in's side of the services of the program that loaded it (see
// importer/interface/HostServices.h): each is looked up among the program's exported
// functions when it is needed, and a host without it is simply not asked.
namespace HostServiceLookup
{
void AddInstanceForFactory(const CFUUID& factoryID);
void RemoveInstanceForFactory(const CFUUID& factoryID);
// The host's measurer of texts, or null.
ITextMeasurer* TextMeasurer();
} // namespace HostServiceLookup
