/*
 * Adds a suffix to a path by its text alone; the disk is not consulted and the folder part stays
 * unchanged.
 */
#include "foundation/VKUFiles/VKUPath.h"

bool VKUPath::CheckAppendFileSuffix(std::string& path, std::string_view suffix, bool checkOnly)
{
    std::string::size_type dot = path.rfind('.');
    if (dot != std::string::npos && std::string_view(path).substr(dot + 1) == suffix) {
        return false;
    }
    if (!checkOnly) {
        path += '.';
        path += suffix;
    }
    return true;
}
