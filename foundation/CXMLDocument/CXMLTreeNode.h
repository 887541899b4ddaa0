#pragma once

#include "foundation/CXMLDocument/CXMLNode.h"

#include <memory>
#include <vector>

// A node that owns child nodes, in order.
class CXMLTreeNode : public CXMLNode
{
public:
    ~CXMLTreeNode() override;

    // Appends the node to the children (it is not indexed by a document); returns it.
    CXMLNode* AddChild(std::unique_ptr<CXMLNode> node);
    // Replaces the vector's contents by the children, in order; returns their number.
    size_t GetChildren(std::vector<CXMLNode*>& children) const;
    // The children themselves, in order.
    const std::vector<std::unique_ptr<CXMLNode>>& Children() const { return mChildren; }

protected:
    using CXMLNode::CXMLNode;

private:
    std::vector<std::unique_ptr<CXMLNode>> mChildren;
};
