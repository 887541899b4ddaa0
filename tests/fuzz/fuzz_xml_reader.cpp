// Any bytes read as an XML document: nothing crashes, hangs or grows without bound, whatever
// was read writes out as a document that reads back to the same, and a streamed read of the
// same bytes in small pieces parses them alike.
#include "foundation/CXMLDocument/CXMLDocument.h"
#include "foundation/CXMLDocument/CXMLElementNode.h"
#include "foundation/CXMLDocument/UXML.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
int CountElements(const CXMLTreeNode& node)
{
    int count = 0;
    for (const auto& child : node.Children()) {
        if (const auto* tree = dynamic_cast<const CXMLTreeNode*>(child.get())) {
            count += (dynamic_cast<const CXMLElementNode*>(tree) != nullptr ? 1 : 0) + CountElements(*tree);
        }
    }
    return count;
}

// The elements a streamed read hands over, in pieces of 1 to 7 bytes; -1 when it finds the
// bytes no document.
int StreamedElements(std::string_view bytes)
{
    const std::size_t piece = bytes.empty() ? 1 : 1 + std::size_t(std::uint8_t(bytes[0]) % 7);
    int started = 0;
    int ended = 0;
    const CXMLDocument::EStreamed read = CXMLDocument::StreamElements(
        [&](char* buffer, std::size_t size) {
            const std::size_t taken = std::min({size, piece, bytes.size()});
            std::copy_n(bytes.data(), taken, buffer);
            bytes.remove_prefix(taken);
            return taken;
        },
        {[&](const CXMLElementNode&, int) { return ++started > 0; },
         [&](const CXMLElementNode&, int) { return ++ended > 0; }});
    if (read == CXMLDocument::EStreamed::kStopped || started < ended) {
        std::abort();
    }
    return read == CXMLDocument::EStreamed::kRead && started == ended ? started : -1;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CXMLDocument document;
    const bool read = document.ReadData(bytes);
    const auto* top = dynamic_cast<const CXMLTreeNode*>(document.GetNodeByKey("XML_DOCUMENT"));
    if (StreamedElements(bytes) != (read && top ? CountElements(*top) : -1)) {
        std::abort();
    }
    if (!read) {
        return 0;
    }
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
