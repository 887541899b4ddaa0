#pragma once

#include "foundation/VKUStr/VKUStr.h"

#include <string>
#include <string_view>

// A node of the XML document model. Its string is its key: an element's name, a text's
// text, the target of a processing instruction, "XML_DOCUMENT" for the document node.
// The string is held as Unicode (UTF-8) and handed out as Mac Roman, the model's encoding.
class CXMLNode
{
public:
    virtual ~CXMLNode();
    CXMLNode(const CXMLNode&) = delete;
    CXMLNode& operator=(const CXMLNode&) = delete;

    // The node's string in Mac Roman; a character Mac Roman lacks becomes '?'.
    std::string GetKey() const;
    // True when GetKey() equals the text exactly.
    bool VerifyKey(std::string_view macRoman) const;
    // The node's string as UTF-8, as it goes into a file.
    const std::string& GetUtf8String() const { return mString; }

protected:
    explicit CXMLNode(std::string utf8);
    // A text in the given encoding as UTF-8; invalid UTF-8 becomes the replacement character.
    static std::string ToUtf8(std::string_view text, tTextEncoding encoding);

private:
    std::string mString;
};
