#pragma once

#include "foundation/CXMLDocument/CXMLLeafNode.h"

// A text. It holds the text itself; escaping for XML happens once, when it is written.
class CXMLTextNode : public CXMLLeafNode
{
public:
    CXMLTextNode(std::string_view text, tTextEncoding encoding);
    // "%d"
    explicit CXMLTextNode(int value);
    // "%.5f", in the C locale
    explicit CXMLTextNode(double value);
    ~CXMLTextNode() override;

    using CXMLLeafNode::GetValueAsString;
    // The leading integer of the text as atoi reads it ("12abc" is 12); 0 when there is none.
    int GetValueAsInteger() const override;
    bool GetValueAsString(std::string& value) const override;
};
