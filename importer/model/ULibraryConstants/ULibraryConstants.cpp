/*
 * Maps codes 1 to 5 to fixed English texts; zero, negative and larger codes share the default.
 */
#include "importer/model/ULibraryConstants/ULibraryConstants.h"

std::string ULibraryConstants::GetContentTypeText(std::int32_t contentType)
{
    switch (contentType) {
    case 1:
        return "Tracks";
    case 2:
        return "Accessories";
    case 3:
        return "Slot Car";
    case 4:
        return "Digital/Electric";
    case 5:
        return "Symbols";
    default:
        return "???";
    }
}
