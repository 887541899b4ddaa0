// Any bytes read as the compiled tokens of a resource file (after a header that fits the
// empty text): nothing crashes, hangs or reads past the bytes, whether the tokens are
// refused, walked, or read as a language file.
#include "platform/system/CLanguageResources.h"
#include "platform/system/CResourceTokens.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The header of the empty text's tokens: size, hash and version that fit "".
    static const std::string header = CResourceTokens::Compile("").substr(0, 24);
    std::string compiled = header;
    compiled.append(reinterpret_cast<const char*>(data), size);
    std::optional<CResourceTokens> tokens = CResourceTokens::FromCompiled(std::move(compiled), "");
    if (!tokens) {
        return 0;
    }
    CResourceTokenReader reader(*tokens);
    std::size_t steps = 0;
    while (!reader.AtEnd()) {
        reader.ReadNext();
        // Every name and value lies within the bytes (the sanitizers would say otherwise).
        std::size_t seen = reader.Name().size();
        for (std::size_t i = 0; i < reader.AttributeCount(); ++i) {
            seen += reader.Attribute(i).name.size() + reader.Attribute(i).value.size();
        }
        if (seen > size) {
            std::abort();
        }
        // The reader moves on with every call, and no token is smaller than a byte.
        if (++steps > size + 2) {
            std::abort();
        }
    }
    CLanguageResources resources;
    std::string error;
    if (!resources.LoadTokens(*tokens, &error) && (!resources.IsEmpty() || error.empty())) {
        std::abort();
    }
    return 0;
}
