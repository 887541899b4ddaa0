#pragma once

#include "foundation/CXMLDocument/CXMLDocumentNode.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

class CXMLElementNode;

// An XML document built element by element and written in one call, or read from a file
// into the same kind of nodes. Every node added is indexed by its key (Mac Roman), in the
// order of adding. Only elements, texts and the XML declaration are kept; attributes only
// when a read asks for them, and they are never written. Files are UTF-8; texts are
// escaped once when written and their entities are resolved when read (nothing external
// is ever fetched).
class CXMLDocument
{
public:
    // A document node indexed under "XML_DOCUMENT" with the XML declaration below it.
    CXMLDocument();
    virtual ~CXMLDocument();
    CXMLDocument(const CXMLDocument&) = delete;
    CXMLDocument& operator=(const CXMLDocument&) = delete;

    // Appends the child to the parent and indexes it; the parent must be an element or the
    // document node (anything else is fatal). A child with an empty key is not added.
    // Returns the child, or null (the child is then destroyed) when it was not added.
    CXMLNode* AddNode(CXMLNode* parent, std::unique_ptr<CXMLNode> child);
    // The same under the node with that key, only when exactly one node has the key.
    CXMLNode* AddNode(std::string_view parentKey, std::unique_ptr<CXMLNode> child);
    // The first node added with that key, or null.
    CXMLNode* GetNodeByKey(std::string_view key) const;

    // The whole document as XML (UTF-8), without whitespace between nodes.
    std::string WriteData() const;
    // Saves the document safely (CSafeFileWriter): an empty code on success; otherwise why it
    // failed, and an existing file is left as it was.
    std::error_code WriteToFile(const std::filesystem::path& file) const;

    // Whether a read keeps the attributes of the elements (SVG needs them; the control
    // files have none).
    enum class EAttributes
    {
        Drop,
        Keep
    };

    // Reads the XML and mirrors its elements and non-blank texts under the document node.
    // A document that cannot be parsed changes nothing and gives false.
    bool ReadData(std::string_view data, EAttributes attributes = EAttributes::Drop);
    bool Read(const std::filesystem::path& file, EAttributes attributes = EAttributes::Drop);

    // Elements nested deeper than this make a read fail.
    static constexpr int kMaxDepth = 256;

    enum class EChildren
    {
        kRead,
        // Parsed, but no element of the parent's key comes first among the nodes of that key.
        kNoParent,
        // Missing, unreadable, or not a document that can be parsed: nothing was handed over.
        kUnreadable
    };
    // Reads the file as Read does, without keeping the document: the children of the parent,
    // the first node with that key, are built one at a time (an element with its texts and
    // elements, or a text), handed to the visitor in order and dropped, so however long the
    // list only one child is held. The visitor returns false to stop. The whole file is
    // parsed once before the first child is handed over.
    static EChildren ReadChildren(const std::filesystem::path& file, std::string_view parentKey,
                                  const std::function<bool(const CXMLNode&)>& visit);

    // Where a streamed read takes its bytes: it puts up to size of them into the buffer and
    // says how many; 0 ends the data.
    using ByteSource = std::function<std::size_t(char* buffer, std::size_t size)>;
    // What a streamed read hands over: each element at its start tag, with its attributes,
    // and again at its end tag, when its descendants were handed over before it and it holds
    // its first child if that is a text (no other child). Depth 1 is the root element. Either
    // returns false to end the read at once.
    struct SElementVisitor
    {
        std::function<bool(const CXMLElementNode& element, int depth)> start;
        std::function<bool(const CXMLElementNode& element, int depth)> end;
    };
    enum class EStreamed
    {
        kRead,
        // A visitor ended the read; what followed was not read.
        kStopped,
        // Not a document that can be parsed, as far as it was read.
        kNotWellFormed
    };
    // Parses as ReadData does, while the source gives its bytes, and keeps only the elements
    // open at the moment: a document costs no more than its nesting, and a visitor that has
    // seen enough ends the read without the rest being read at all.
    static EStreamed StreamElements(const ByteSource& source, const SElementVisitor& visitor);

private:
    std::unique_ptr<CXMLDocumentNode> mDocumentNode;
    std::multimap<std::string, CXMLNode*, std::less<>> mIndex;
};
