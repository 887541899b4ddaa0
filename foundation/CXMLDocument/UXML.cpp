/*
 * Builds and reads the pattern of a named element whose first child is its text. Writing adds the
 * element to the document first and then the text below it. Reading finds the first child with the
 * key, requires it to be an element and takes its first child as the text, and the string and
 * integer getters share that path.
 */
#include "foundation/CXMLDocument/UXML.h"

#include "foundation/CErr/CErr.h"
#include "foundation/CXMLDocument/CXMLDocument.h"
#include "foundation/CXMLDocument/CXMLElementNode.h"
#include "foundation/CXMLDocument/CXMLTextNode.h"

#include <vector>

CXMLElementNode* UXML::CreateCXMLElementNodeForParentNode(CXMLDocument& document, CXMLNode* parent,
                                                          std::string_view name)
{
    CXMLNode* added = document.AddNode(parent, std::make_unique<CXMLElementNode>(name, kTextEncodingMacRoman));
    CErr::CheckNull(added, __PRETTY_FUNCTION__, "Failed to create CXMLElementNode instance");
    return static_cast<CXMLElementNode*>(added);
}

void UXML::AddTextElementForParentNode(CXMLDocument& document, CXMLNode* parent, std::string_view name,
                                       std::unique_ptr<CXMLNode> text)
{
    CXMLElementNode* element = CreateCXMLElementNodeForParentNode(document, parent, name);
    document.AddNode(element, std::move(text));
}

CXMLNode* UXML::GetChildNodeWithKey(const CXMLNode* treeNode, std::string_view key)
{
    // The cast also yields null for a null node, so lookups can be chained without checks between
    // them.
    const auto* tree = dynamic_cast<const CXMLTreeNode*>(treeNode);
    if (!tree) {
        return nullptr;
    }
    std::vector<CXMLNode*> children;
    tree->GetChildren(children);
    // A linear scan over a fresh copy of the child list, so each lookup costs time in proportion
    // to the number of children.
    for (CXMLNode* child : children) {
        if (child->VerifyKey(key)) {
            return child;
        }
    }
    return nullptr;
}

CXMLTextNode* UXML::GetTextChildNodeOfElement(const CXMLNode* treeNode)
{
    const auto* tree = dynamic_cast<const CXMLTreeNode*>(treeNode);
    if (!tree) {
        return nullptr;
    }
    std::vector<CXMLNode*> children;
    if (tree->GetChildren(children) == 0) {
        return nullptr;
    }
    // Only the first child counts: a text that follows another node is not found.
    return dynamic_cast<CXMLTextNode*>(children.front());
}

const CXMLTextNode* UXML::GetElementChildText(const CXMLNode* treeNode, std::string_view key)
{
    // Only the first match is examined; if it is not an element, a later element with the same key
    // is not tried.
    const auto* element = dynamic_cast<const CXMLElementNode*>(GetChildNodeWithKey(treeNode, key));
    return element ? GetTextChildNodeOfElement(element) : nullptr;
}

bool UXML::GetValueAsStringForElementChildNode(const CXMLNode* treeNode, std::string_view key, std::string& value)
{
    const CXMLTextNode* text = GetElementChildText(treeNode, key);
    return text && text->GetValueAsString(value);
}

bool UXML::GetValueAsStringForElementChildNode(const CXMLNode* treeNode, std::string_view key, char* buffer,
                                               size_t size)
{
    const CXMLTextNode* text = GetElementChildText(treeNode, key);
    return text && text->GetValueAsString(buffer, size);
}

int UXML::GetValueAsIntegerForElementChildNode(const CXMLNode* treeNode, std::string_view key)
{
    const CXMLTextNode* text = GetElementChildText(treeNode, key);
    // A missing text and a text of "0" give the same result; use the string form to tell them
    // apart.
    return text ? text->GetValueAsInteger() : 0;
}
