#include "foundation/CXMLDocument/CXMLNode.h"

#include "platform/system/MacRoman.h"

#include <QByteArrayView>
#include <QString>

CXMLNode::CXMLNode(std::string utf8) : mString(std::move(utf8))
{
}

CXMLNode::~CXMLNode() = default;

std::string CXMLNode::GetKey() const
{
    return MacRoman::FromUtf8(mString);
}

bool CXMLNode::VerifyKey(std::string_view macRoman) const
{
    return GetKey() == macRoman;
}

std::string CXMLNode::ToUtf8(std::string_view text, tTextEncoding encoding)
{
    if (encoding == kTextEncodingMacRoman) {
        return MacRoman::ToUtf8(text);
    }
    if (QByteArrayView(text.data(), qsizetype(text.size())).isValidUtf8()) {
        return std::string(text);
    }
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toStdString();
}
