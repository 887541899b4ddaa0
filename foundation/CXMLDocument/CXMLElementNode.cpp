#include "foundation/CXMLDocument/CXMLElementNode.h"

CXMLElementNode::CXMLElementNode(std::string_view name, tTextEncoding encoding) : CXMLTreeNode(ToUtf8(name, encoding))
{
}

CXMLElementNode::~CXMLElementNode() = default;
