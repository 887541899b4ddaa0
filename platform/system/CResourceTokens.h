#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An XML resource file (a language or a layout file) as its readers take it in: the tokens
// of the XML reader, each with its line, its name, its text and its attributes in UTF-8,
// and the reader's error where the XML is not well-formed. Parsing XML is most of what a
// program's start-up would spend on its resource files, so the build writes the tokens of
// each bundled file beside it in a compact form ("en.qv" -> "en.qv.tokens"); the program
// takes them from there when they were made from the very text the file holds, and from
// the text otherwise. The tokens are everything the readers look at, so a file is read
// alike either way, faults and their lines included.
class CResourceTokens
{
public:
    enum class EType : std::uint8_t
    {
        StartDocument,
        EndDocument,
        StartElement,
        EndElement,
        Characters,
        EntityReference,
        Comment,
        ProcessingInstruction,
        DTD,
        // The XML is not well-formed here: the token's text says why; nothing follows.
        Error,
        Other,
    };

    struct SAttribute
    {
        std::string_view name;
        std::string_view value;
    };

    // The tokens of an XML text.
    static CResourceTokens FromXml(std::string_view xml);
    // The compiled form of an XML text, to be written beside its file.
    static std::string Compile(std::string_view xml);
    // The tokens of a compiled form; nothing when it was not made from this XML text or is
    // damaged.
    static std::optional<CResourceTokens> FromCompiled(std::string compiled, std::string_view xml);
    // The tokens of a file whose text is given: from the compiled form beside it when that
    // fits the text, else from the text.
    static CResourceTokens ForFile(const std::filesystem::path& file, std::string_view xml);
    // Where the compiled form of a file lies.
    static std::filesystem::path CompiledPath(const std::filesystem::path& file);

    std::size_t Size() const { return mTokens.size(); }
    EType Type(std::size_t at) const { return mTokens[at].type; }
    bool IsWhitespace(std::size_t at) const { return mTokens[at].whitespace; }
    std::int32_t Line(std::size_t at) const { return mTokens[at].line; }
    std::string_view Name(std::size_t at) const { return View(mTokens[at].name); }
    std::string_view Text(std::size_t at) const { return View(mTokens[at].text); }
    std::size_t AttributeCount(std::size_t at) const { return mTokens[at].attributeCount; }
    SAttribute Attribute(std::size_t at, std::size_t index) const
    {
        const SStoredAttribute& stored = mAttributes[mTokens[at].firstAttribute + index];
        return SAttribute{View(stored.name), View(stored.value)};
    }

private:
    struct SSpan
    {
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
    };
    struct SToken
    {
        EType type = EType::Other;
        bool whitespace = false;
        std::int32_t line = 0;
        SSpan name;
        SSpan text;
        std::uint32_t firstAttribute = 0;
        std::uint32_t attributeCount = 0;
    };
    struct SStoredAttribute
    {
        SSpan name;
        SSpan value;
    };

    static std::optional<CResourceTokens> Decode(std::string bytes);
    std::string_view View(SSpan span) const { return std::string_view(mBytes).substr(span.offset, span.size); }

    // The compiled form; the tokens point into it.
    std::string mBytes;
    std::vector<SToken> mTokens;
    std::vector<SStoredAttribute> mAttributes;
};

// Reads the tokens as QXmlStreamReader reads XML (the calls the resource readers make),
// with an error of the reader's own that stops it.
class CResourceTokenReader
{
public:
    explicit CResourceTokenReader(const CResourceTokens& tokens) : mTokens(tokens) {}

    using EType = CResourceTokens::EType;

    // The next token; Error (and no further) once an error stands.
    EType ReadNext();
    bool AtEnd() const { return HasError() || mEnded; }
    bool HasError() const { return !mError.empty(); }
    const std::string& ErrorString() const { return mError; }
    void RaiseError(std::string message);
    std::int32_t LineNumber() const { return mLine; }

    EType Type() const;
    bool IsStartElement() const { return Type() == EType::StartElement; }
    bool IsEndElement() const { return Type() == EType::EndElement; }
    bool IsWhitespace() const;
    std::string_view Name() const;
    std::size_t AttributeCount() const;
    CResourceTokens::SAttribute Attribute(std::size_t index) const;
    // The tokens and the one the reader stands on (their count before the first).
    const CResourceTokens& Tokens() const { return mTokens; }
    std::size_t Current() const { return mAt - 1; }
    // The value of the attribute, or nothing when the element has none of that name.
    std::optional<std::string_view> Value(std::string_view name) const;

    // On to the next start element (true) or the end of the current one (false).
    bool ReadNextStartElement();
    // On to the end of the element the reader stands on the start of.
    void SkipCurrentElement();
    // The text of the element the reader stands on the start of, up to its end; an element
    // inside is an error.
    std::string ReadElementText();

private:
    bool HasToken() const { return mAt > 0 && mAt <= mTokens.Size(); }

    const CResourceTokens& mTokens;
    // One past the current token.
    std::size_t mAt = 0;
    std::int32_t mLine = 1;
    bool mEnded = false;
    std::string mError;
};
