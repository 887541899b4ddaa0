#pragma once

#include "foundation/CXMLDocument/CXMLTreeNode.h"

// An element without attributes.
class CXMLElementNode : public CXMLTreeNode
{
public:
    explicit CXMLElementNode(std::string_view name, tTextEncoding encoding = kTextEncodingMacRoman);
    ~CXMLElementNode() override;
};
