/*
 * Children sit in a vector of owning pointers, so growing it moves the pointers but not the nodes,
 * and raw pointers handed out stay valid.
 */
#include "foundation/CXMLDocument/CXMLTreeNode.h"

CXMLTreeNode::~CXMLTreeNode() = default;

CXMLNode* CXMLTreeNode::AddChild(std::unique_ptr<CXMLNode> node)
{
    mChildren.push_back(std::move(node));
    return mChildren.back().get();
}

size_t CXMLTreeNode::GetChildren(std::vector<CXMLNode*>& children) const
{
    children.clear();
    children.reserve(mChildren.size());
    for (const auto& child : mChildren) {
        children.push_back(child.get());
    }
    return children.size();
}
