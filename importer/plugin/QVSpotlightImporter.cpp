#include "importer/plugin/QVSpotlightImporter.h"

bool QVSpotlightImporter::ImportLayout(const std::filesystem::path& path, CFMutableDictionary& attributes)
{
    // SEAM: the one place where a layout is read. Reading needs the worksheet's loader of the
    // model library, which does not exist yet; until it does, no file is imported and the
    // dictionary stays untouched.
    return false;
}
