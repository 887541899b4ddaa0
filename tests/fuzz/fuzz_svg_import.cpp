// Arbitrary bytes as an SVG file: nothing crashes, hangs or grows without bound, a file that
// gives no element leaves no component, and what is built is sound.
#include "SVGFuzzSupport.h"
#include "editor/model/SVGImport/CSVGConverter.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CCompositeItemGeometry element;
    const CSVGConverter converter(&element, std::string_view(reinterpret_cast<const char*>(data), size));
    RequireSoundImport(element, false);
    // A file refused for a shape that did not fit may have built shapes before it (the caller
    // discards the element); any other failure builds nothing.
    const CSVGConverter::EResult result = converter.GetResult();
    const bool refusedShape = result == CSVGConverter::kTooManyComponents || result == CSVGConverter::kOutOfRange ||
                              result == CSVGConverter::kTooManyPoints;
    if (!refusedShape && (result == CSVGConverter::kSuccess) != (element.GetNumberOfBIGs() > 0)) {
        std::abort();
    }
    return 0;
}
