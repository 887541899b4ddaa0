#pragma once

#include <string>

// Stands where the programs format a text of their string lists: the importer has no
// language file, so the text is its key, and the values are not used.
class LocalizationStub
{
public:
    template <class... Values> static std::string ResStrSprintf(const char* key, const Values&...)
    {
        return key ? key : "";
    }
};
