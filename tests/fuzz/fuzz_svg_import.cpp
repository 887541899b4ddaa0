// Arbitrary bytes as an SVG file: nothing crashes, hangs or grows without bound, a failed
// conversion leaves no component, and what is built is sound.
#include "SVGFuzzSupport.h"
#include "editor/model/SVGImport/CSVGConverter.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CCompositeItemGeometry element;
    const CSVGConverter converter(&element, std::string_view(reinterpret_cast<const char*>(data), size));
    RequireSoundImport(element, false);
    const bool success = converter.GetResult() == CSVGConverter::kSuccess;
    if (success != (element.GetNumberOfBIGs() > 0) && converter.GetResult() != CSVGConverter::kTooManyComponents) {
        std::abort();
    }
    return 0;
}
