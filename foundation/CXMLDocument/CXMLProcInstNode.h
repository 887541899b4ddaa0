#pragma once

#include "foundation/CXMLDocument/CXMLLeafNode.h"

// The XML declaration: the processing instruction "xml" with the data 'version="1.0"'.
class CXMLProcInstNode : public CXMLLeafNode
{
public:
    CXMLProcInstNode();
    ~CXMLProcInstNode() override;

    const std::string& GetData() const { return mData; }

    using CXMLLeafNode::GetValueAsString;
    int GetValueAsInteger() const override { return 0; }
    bool GetValueAsString(std::string&) const override { return false; }

private:
    std::string mData;
};
