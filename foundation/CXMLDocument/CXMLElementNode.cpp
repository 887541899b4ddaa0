#include "foundation/CXMLDocument/CXMLElementNode.h"

CXMLElementNode::CXMLElementNode(std::string_view name, tTextEncoding encoding) : CXMLTreeNode(ToUtf8(name, encoding))
{
}

CXMLElementNode::~CXMLElementNode() = default;

const std::string* CXMLElementNode::GetAttribute(std::string_view name) const
{
    if (!mAttributes) {
        return nullptr;
    }
    for (const SAttribute& attribute : *mAttributes) {
        if (attribute.name == name) {
            return &attribute.value;
        }
    }
    return nullptr;
}
