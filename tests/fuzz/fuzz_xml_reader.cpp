// Any bytes read as an XML document: nothing crashes, hangs or grows without bound, and
// whatever was read writes out as a document that reads back to the same.
#include "foundation/CXMLDocument/CXMLDocument.h"
#include "foundation/CXMLDocument/UXML.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CXMLDocument document;
    if (!document.ReadData(std::string_view(reinterpret_cast<const char*>(data), size))) {
        return 0;
    }
    const CXMLNode* top = document.GetNodeByKey("XML_DOCUMENT");
    std::string value;
    char buffer[8];
    UXML::GetValueAsStringForElementChildNode(top, "a", value);
    UXML::GetValueAsStringForElementChildNode(document.GetNodeByKey("a"), "b", buffer, sizeof buffer);
    UXML::GetValueAsIntegerForElementChildNode(document.GetNodeByKey("a"), "b");

    std::string written = document.WriteData();
    CXMLDocument again;
    if (!again.ReadData(written) || again.WriteData() != written) {
        std::abort();
    }
    return 0;
}
