/*
 * Text nodes keep their value as a string, even when built from a number, and parse it again
 * whenever an integer is asked for.
 */
#include "foundation/CXMLDocument/CXMLTextNode.h"

#include <climits>
#include <cstdlib>

CXMLTextNode::CXMLTextNode(std::string_view text, tTextEncoding encoding) : CXMLLeafNode(ToUtf8(text, encoding))
{
}

CXMLTextNode::CXMLTextNode(int value) : CXMLLeafNode(VKUStr::Format("%d", value))
{
}

CXMLTextNode::CXMLTextNode(double value) : CXMLLeafNode(VKUStr::Format("%.5f", value))
{
}

CXMLTextNode::~CXMLTextNode() = default;

int CXMLTextNode::GetValueAsInteger() const
{
    std::string text;
    GetValueAsString(text);
    // atoi's reading, but a number too large for an int stops at its limit.
    long value = std::strtol(text.c_str(), nullptr, 10);
    // With a long wider than int, "3000000000" parses whole and is cut to 2147483647 here instead
    // of wrapping in the cast.
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return int(value);
}

bool CXMLTextNode::GetValueAsString(std::string& value) const
{
    value = GetKey();
    return true;
}
