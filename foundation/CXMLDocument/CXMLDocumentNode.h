#pragma once

#include "foundation/CXMLDocument/CXMLTreeNode.h"

// The document node, named "XML_DOCUMENT"; the document's files are UTF-8.
class CXMLDocumentNode : public CXMLTreeNode
{
public:
    static constexpr const char* kName = "XML_DOCUMENT";

    CXMLDocumentNode();
    ~CXMLDocumentNode() override;
};
