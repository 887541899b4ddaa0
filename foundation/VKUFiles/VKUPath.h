#pragma once

#include <string>
#include <string_view>

// Suffixes of file names and paths.
class VKUPath
{
public:
    // False, leaving the path alone, when the text after the path's last '.' is the suffix
    // exactly (case matters). Otherwise true, and unless checkOnly "." and the suffix are
    // appended.
    static bool CheckAppendFileSuffix(std::string& path, std::string_view suffix, bool checkOnly);
};
