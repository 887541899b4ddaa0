// Any bytes read as a language resource file: nothing crashes, and a file that is refused
// leaves no strings.
#include "platform/system/CLanguageResources.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLanguageResources resources;
    std::string error;
    bool loaded = resources.LoadData(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!loaded && (!resources.IsEmpty() || error.empty())) {
        std::abort();
    }
    for (int item = 1; item <= 3; ++item) {
        if (auto text = resources.GetString(300, item); text && text->size() > CLanguageResources::kMaxItemLength) {
            std::abort();
        }
    }
    return 0;
}
