#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class CXMLDocument;
class CXMLElementNode;
class CXMLNode;
class CXMLTextNode;

// Helpers for building and reading documents of elements holding one text each.
// Keys and values are Mac Roman. A node that is not an element or the document node has
// no children: the lookups then find nothing.
class UXML
{
public:
    // A new element under the parent; an element that cannot be added is fatal.
    static CXMLElementNode* CreateCXMLElementNodeForParentNode(CXMLDocument& document, CXMLNode* parent,
                                                               std::string_view name);
    // A new element under the parent holding the text node: the writing side of
    // GetValueAsStringForElementChildNode.
    static void AddTextElementForParentNode(CXMLDocument& document, CXMLNode* parent, std::string_view name,
                                            std::unique_ptr<CXMLNode> text);
    // The first child whose key is the given one, or null.
    static CXMLNode* GetChildNodeWithKey(const CXMLNode* treeNode, std::string_view key);
    // The first child when it is a text, else null.
    static CXMLTextNode* GetTextChildNodeOfElement(const CXMLNode* treeNode);
    // The text of the child element with that key; false (and the target unchanged) when
    // there is no such element or its first child is not a text. The buffer form cuts the
    // text to size - 1 characters and terminates it.
    static bool GetValueAsStringForElementChildNode(const CXMLNode* treeNode, std::string_view key, std::string& value);
    static bool GetValueAsStringForElementChildNode(const CXMLNode* treeNode, std::string_view key, char* buffer,
                                                    size_t size);
    // The same text read as atoi reads it; 0 when anything is missing.
    static int GetValueAsIntegerForElementChildNode(const CXMLNode* treeNode, std::string_view key);

private:
    static const CXMLTextNode* GetElementChildText(const CXMLNode* treeNode, std::string_view key);
};
