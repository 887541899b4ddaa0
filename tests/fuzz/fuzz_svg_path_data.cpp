// Arbitrary bytes as the "d" text of an SVG path (each byte a Mac Roman character):
// nothing crashes or hangs, and what is built is sound.
#include "SVGFuzzSupport.h"
#include "editor/model/SVGImport/CSVGPathElementToPolyBIG.h"
#include "foundation/CXMLDocument/CXMLElementNode.h"
#include "platform/system/MacRoman.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CXMLElementNode path("path");
    const std::string_view d(reinterpret_cast<const char*>(data), size);
    path.SetAttributes({{"d", MacRoman::ToUtf8(d)}, {"stroke-width", "2"}});
    CCompositeItemGeometry element;
    const CSVGPathElementToPolyBIG parser(path, &element);
    RequireSoundImport(element, true);
    return 0;
}
