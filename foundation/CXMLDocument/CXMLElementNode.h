#pragma once

#include "foundation/CXMLDocument/CXMLTreeNode.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An element. Elements built in code and elements read without their attributes carry no
// attribute dictionary; an element read with its attributes carries one (maybe empty).
class CXMLElementNode : public CXMLTreeNode
{
public:
    // Name and value as UTF-8, the value with its entities resolved.
    struct SAttribute
    {
        std::string name;
        std::string value;
    };

    explicit CXMLElementNode(std::string_view name, tTextEncoding encoding = kTextEncodingMacRoman);
    ~CXMLElementNode() override;

    // The attributes in document order, or null when the element carries no dictionary.
    const std::vector<SAttribute>* GetAttributes() const { return mAttributes ? &*mAttributes : nullptr; }
    // The value (UTF-8) of the attribute of that (UTF-8) name, or null.
    const std::string* GetAttribute(std::string_view name) const;
    void SetAttributes(std::vector<SAttribute> attributes) { mAttributes = std::move(attributes); }

private:
    std::optional<std::vector<SAttribute>> mAttributes;
};
