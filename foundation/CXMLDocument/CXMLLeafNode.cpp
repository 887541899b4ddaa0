#include "foundation/CXMLDocument/CXMLLeafNode.h"

CXMLLeafNode::~CXMLLeafNode() = default;

bool CXMLLeafNode::GetValueAsString(char* buffer, size_t size) const
{
    std::string value;
    if (!GetValueAsString(value)) {
        return false;
    }
    VKUStr::strncpy(buffer, value.c_str(), size);
    return true;
}
