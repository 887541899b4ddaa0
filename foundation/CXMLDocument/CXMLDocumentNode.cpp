#include "foundation/CXMLDocument/CXMLDocumentNode.h"

CXMLDocumentNode::CXMLDocumentNode() : CXMLTreeNode(kName)
{
}

CXMLDocumentNode::~CXMLDocumentNode() = default;
