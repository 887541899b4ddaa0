#pragma once

#include "foundation/CXMLDocument/CXMLNode.h"

#include <cstddef>

// A node without children, with a value.
class CXMLLeafNode : public CXMLNode
{
public:
    ~CXMLLeafNode() override;

    virtual int GetValueAsInteger() const = 0;
    // The value in Mac Roman; false when the node has none.
    virtual bool GetValueAsString(std::string& value) const = 0;
    // The same, cut to size - 1 characters and terminated in a buffer of the caller's.
    bool GetValueAsString(char* buffer, size_t size) const;

protected:
    using CXMLNode::CXMLNode;
};
