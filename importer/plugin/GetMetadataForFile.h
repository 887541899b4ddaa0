#pragma once

#include "importer/interface/MDImporterInterface.h"

// The importer slot of the interface table: imports a file of the layout type, refuses
// every other type without touching the file.
Boolean GetMetadataForFile(void* thisInstance, CFMutableDictionaryRef attributes, const std::string& contentTypeUTI,
                           const std::filesystem::path& pathToFile);
