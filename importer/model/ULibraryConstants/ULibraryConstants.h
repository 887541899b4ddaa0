#pragma once

#include <cstdint>
#include <string>

// Texts of the coded fields of a track library.
class ULibraryConstants
{
public:
    // The display text of a library's content type (1 tracks, 2 accessories, 3 slot car,
    // 4 digital and electric, 5 symbols); "???" for any other code.
    static std::string GetContentTypeText(std::int32_t contentType);
};
