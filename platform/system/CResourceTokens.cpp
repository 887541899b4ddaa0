#include "platform/system/CResourceTokens.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QXmlStreamReader>

#include <bit>
#include <cstring>
#include <limits>
#include <utility>

namespace
{
// The compiled form: this tag and version, the size and hash of the text it was made from,
// then each token (type, whitespace flag, line, name, text, attributes). Numbers are
// little-endian; a text is its byte count and its bytes.
constexpr std::string_view kTag = "QVTK";
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHeaderSize = 4 + 4 + 8 + 8;

// Enough to tell a changed text from the one the tokens were made of (not a guard against
// deliberate tampering: the text beside them is the program's own).
std::uint64_t Hash(std::string_view text)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL ^ text.size();
    constexpr std::uint64_t kPrime = 0x100000001b3ULL;
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, 8);
        hash = (hash ^ word) * kPrime;
        hash ^= hash >> 29;
    }
    for (; at < text.size(); ++at) {
        hash = (hash ^ std::uint8_t(text[at])) * kPrime;
    }
    return hash ^ (hash >> 32);
}

void PutNumber(std::string& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(char(std::uint8_t(value >> (8 * i))));
    }
}

void PutText(std::string& out, std::string_view text)
{
    PutNumber(out, text.size(), 4);
    out.append(text);
}

void PutText(std::string& out, QStringView text)
{
    PutText(out, std::string_view(text.toUtf8().toStdString()));
}

CResourceTokens::EType TypeOf(QXmlStreamReader::TokenType token)
{
    using EType = CResourceTokens::EType;
    switch (token) {
    case QXmlStreamReader::StartDocument:
        return EType::StartDocument;
    case QXmlStreamReader::EndDocument:
        return EType::EndDocument;
    case QXmlStreamReader::StartElement:
        return EType::StartElement;
    case QXmlStreamReader::EndElement:
        return EType::EndElement;
    case QXmlStreamReader::Characters:
        return EType::Characters;
    case QXmlStreamReader::EntityReference:
        return EType::EntityReference;
    case QXmlStreamReader::Comment:
        return EType::Comment;
    case QXmlStreamReader::ProcessingInstruction:
        return EType::ProcessingInstruction;
    case QXmlStreamReader::DTD:
        return EType::DTD;
    case QXmlStreamReader::Invalid:
        return EType::Error;
    case QXmlStreamReader::NoToken:
        break;
    }
    return EType::Other;
}

// Reads the compiled form, checking every count against the bytes there.
class CDecoder
{
public:
    CDecoder(std::string_view bytes, std::size_t start) : mBytes(bytes), mAt(start) {}

    bool Number(std::uint64_t& value, int bytes)
    {
        if (mBytes.size() - mAt < std::size_t(bytes)) {
            return false;
        }
        value = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&value, mBytes.data() + mAt, std::size_t(bytes));
        } else {
            for (int i = 0; i < bytes; ++i) {
                value |= std::uint64_t(std::uint8_t(mBytes[mAt + std::size_t(i)])) << (8 * i);
            }
        }
        mAt += std::size_t(bytes);
        return true;
    }

    template <class Span> bool Text(Span& span)
    {
        std::uint64_t size = 0;
        if (!Number(size, 4) || mBytes.size() - mAt < size) {
            return false;
        }
        span.offset = std::uint32_t(mAt);
        span.size = std::uint32_t(size);
        mAt += std::size_t(size);
        return true;
    }

    bool AtEnd() const { return mAt == mBytes.size(); }
    std::size_t Left() const { return mBytes.size() - mAt; }

private:
    std::string_view mBytes;
    std::size_t mAt;
};
} // namespace

std::string CResourceTokens::Compile(std::string_view xml)
{
    std::string out;
    out.reserve(xml.size() + xml.size() / 2);
    out.append(kTag);
    PutNumber(out, kVersion, 4);
    PutNumber(out, xml.size(), 8);
    PutNumber(out, Hash(xml), 8);
    QXmlStreamReader reader(QByteArray::fromRawData(xml.data(), qsizetype(xml.size())));
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        const EType type = TypeOf(token);
        out.push_back(char(type));
        out.push_back(char(token == QXmlStreamReader::Characters && reader.isWhitespace() ? 1 : 0));
        PutNumber(out, std::uint32_t(reader.lineNumber()), 4);
        PutText(out, reader.name());
        if (type == EType::Error) {
            PutText(out, std::string_view(reader.errorString().toStdString()));
        } else if (type == EType::Characters || type == EType::EntityReference) {
            PutText(out, reader.text());
        } else {
            PutText(out, std::string_view());
        }
        const QXmlStreamAttributes attributes =
            type == EType::StartElement ? reader.attributes() : QXmlStreamAttributes();
        PutNumber(out, std::uint32_t(attributes.size()), 4);
        for (const QXmlStreamAttribute& attribute : attributes) {
            PutText(out, attribute.qualifiedName());
            PutText(out, attribute.value());
        }
        if (type == EType::Error) {
            break;
        }
    }
    return out;
}

std::optional<CResourceTokens> CResourceTokens::Decode(std::string bytes)
{
    if (bytes.size() < kHeaderSize || bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
    }
    CResourceTokens tokens;
    tokens.mBytes = std::move(bytes);
    CDecoder decoder(tokens.mBytes, kHeaderSize);
    // Every token takes at least this many bytes, so the counts stay bounded by the bytes.
    constexpr std::size_t kLeastToken = 1 + 1 + 4 + 4 + 4 + 4;
    tokens.mTokens.reserve(decoder.Left() / kLeastToken);
    tokens.mAttributes.reserve(tokens.mTokens.capacity());
    while (!decoder.AtEnd()) {
        SToken& token = tokens.mTokens.emplace_back();
        std::uint64_t type = 0;
        std::uint64_t whitespace = 0;
        std::uint64_t line = 0;
        std::uint64_t count = 0;
        if (!decoder.Number(type, 1) || type > std::uint64_t(EType::Other) || !decoder.Number(whitespace, 1) ||
            whitespace > 1 || !decoder.Number(line, 4) || !decoder.Text(token.name) || !decoder.Text(token.text) ||
            !decoder.Number(count, 4) || count > decoder.Left() / 8) {
            return std::nullopt;
        }
        token.type = EType(type);
        token.whitespace = whitespace != 0;
        token.line = std::int32_t(std::uint32_t(line));
        token.firstAttribute = std::uint32_t(tokens.mAttributes.size());
        token.attributeCount = std::uint32_t(count);
        for (std::uint64_t i = 0; i < count; ++i) {
            SStoredAttribute& attribute = tokens.mAttributes.emplace_back();
            if (!decoder.Text(attribute.name) || !decoder.Text(attribute.value)) {
                return std::nullopt;
            }
        }
    }
    return tokens;
}

CResourceTokens CResourceTokens::FromXml(std::string_view xml)
{
    std::optional<CResourceTokens> tokens = Decode(Compile(xml));
    // What Compile writes always decodes.
    return tokens ? std::move(*tokens) : CResourceTokens();
}

std::optional<CResourceTokens> CResourceTokens::FromCompiled(std::string compiled, std::string_view xml)
{
    CDecoder header(compiled, 0);
    std::uint64_t version = 0;
    std::uint64_t size = 0;
    std::uint64_t hash = 0;
    if (compiled.size() < kHeaderSize || std::string_view(compiled).substr(0, kTag.size()) != kTag) {
        return std::nullopt;
    }
    std::uint64_t tag = 0;
    header.Number(tag, 4);
    header.Number(version, 4);
    header.Number(size, 8);
    header.Number(hash, 8);
    if (version != kVersion || size != xml.size() || hash != Hash(xml)) {
        return std::nullopt;
    }
    return Decode(std::move(compiled));
}

std::filesystem::path CResourceTokens::CompiledPath(const std::filesystem::path& file)
{
    std::filesystem::path compiled = file;
    compiled += ".tokens";
    return compiled;
}

CResourceTokens CResourceTokens::ForFile(const std::filesystem::path& file, std::string_view xml)
{
    QFile in(QFile::decodeName(QByteArray(CompiledPath(file).c_str())));
    if (in.open(QIODevice::ReadOnly)) {
        const QByteArray data = in.readAll();
        if (in.error() == QFileDevice::NoError) {
            if (std::optional<CResourceTokens> tokens =
                    FromCompiled(std::string(data.constData(), std::size_t(data.size())), xml)) {
                return std::move(*tokens);
            }
        }
    }
    return FromXml(xml);
}

// --- The reader

CResourceTokens::EType CResourceTokenReader::ReadNext()
{
    if (HasError()) {
        return EType::Error;
    }
    if (mAt >= mTokens.Size()) {
        mEnded = true;
        mAt = mTokens.Size() + 1;
        return EType::EndDocument;
    }
    const std::size_t at = mAt++;
    mLine = mTokens.Line(at);
    const EType type = mTokens.Type(at);
    if (type == EType::Error) {
        mError = std::string(mTokens.Text(at));
    } else if (type == EType::EndDocument) {
        mEnded = true;
    }
    return type;
}

void CResourceTokenReader::RaiseError(std::string message)
{
    mError = message.empty() ? std::string("Invalid document.") : std::move(message);
}

CResourceTokens::EType CResourceTokenReader::Type() const
{
    if (HasError()) {
        return EType::Error;
    }
    return HasToken() ? mTokens.Type(mAt - 1) : EType::Other;
}

bool CResourceTokenReader::IsWhitespace() const
{
    return Type() == EType::Characters && mTokens.IsWhitespace(mAt - 1);
}

std::string_view CResourceTokenReader::Name() const
{
    return HasToken() ? mTokens.Name(mAt - 1) : std::string_view();
}

std::size_t CResourceTokenReader::AttributeCount() const
{
    return Type() == EType::StartElement ? mTokens.AttributeCount(mAt - 1) : 0;
}

CResourceTokens::SAttribute CResourceTokenReader::Attribute(std::size_t index) const
{
    return mTokens.Attribute(mAt - 1, index);
}

std::optional<std::string_view> CResourceTokenReader::Value(std::string_view name) const
{
    for (std::size_t i = 0; i < AttributeCount(); ++i) {
        const CResourceTokens::SAttribute attribute = Attribute(i);
        if (attribute.name == name) {
            return attribute.value;
        }
    }
    return std::nullopt;
}

bool CResourceTokenReader::ReadNextStartElement()
{
    for (;;) {
        const EType type = ReadNext();
        if (type == EType::Error || type == EType::EndElement || type == EType::EndDocument) {
            return false;
        }
        if (type == EType::StartElement) {
            return true;
        }
    }
}

void CResourceTokenReader::SkipCurrentElement()
{
    int depth = 1;
    while (depth > 0 && ReadNext() != EType::Error) {
        if (IsEndElement()) {
            --depth;
        } else if (IsStartElement()) {
            ++depth;
        } else if (mEnded) {
            return;
        }
    }
}

std::string CResourceTokenReader::ReadElementText()
{
    if (!IsStartElement()) {
        return std::string();
    }
    std::string text;
    for (;;) {
        switch (ReadNext()) {
        case EType::Characters:
        case EType::EntityReference:
            text += mTokens.Text(mAt - 1);
            break;
        case EType::EndElement:
            return text;
        case EType::ProcessingInstruction:
        case EType::Comment:
            break;
        default:
            // The words of the XML reader's own error for it.
            if (!HasError()) {
                RaiseError("Expected character data.");
            }
            return text;
        }
    }
}
