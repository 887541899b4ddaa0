#include "foundation/CXMLDocument/CXMLProcInstNode.h"

CXMLProcInstNode::CXMLProcInstNode() : CXMLLeafNode("xml"), mData("version=\"1.0\"")
{
}

CXMLProcInstNode::~CXMLProcInstNode() = default;
