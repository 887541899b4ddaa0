#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

// Writes XML as it goes, without building a tree: elements are opened and closed in order and
// texts escaped on the way, so a file of millions of elements (a terrain grid) costs no more
// memory than a chunk of its bytes. Into a string held whole, or into a stream in chunks.
// No whitespace is put between nodes. The document's own writer writes through it, so both
// give the same bytes.
class CXMLStreamWriter
{
public:
    // The declaration's data that names the encoding, for files other programs read.
    static constexpr std::string_view kVersionAndEncoding = "version=\"1.0\" encoding=\"UTF-8\"";

    // Into the text, appended.
    explicit CXMLStreamWriter(std::string& out);
    // Into the stream (not closed here); whatever is held is handed on by Flush.
    explicit CXMLStreamWriter(std::FILE* file);
    ~CXMLStreamWriter();
    CXMLStreamWriter(const CXMLStreamWriter&) = delete;
    CXMLStreamWriter& operator=(const CXMLStreamWriter&) = delete;

    // "<?xml " data "?>"
    void Declaration(std::string_view data);
    // "<name>" and "</name>"; names are UTF-8 and written as they are.
    void Open(std::string_view name)
    {
        mText += '<';
        mText += name;
        mText += '>';
    }
    void Close(std::string_view name)
    {
        mText += "</";
        mText += name;
        mText += '>';
        HandOn();
    }
    // A text (UTF-8), escaped: '&', '<', '>' and '\'' as entities, a carriage return as a
    // character reference, and other control characters XML cannot hold as '?'.
    void Text(std::string_view utf8);
    // "<name>" text "</name>"; an empty text gives the element without content.
    void Element(std::string_view name, std::string_view utf8)
    {
        Open(name);
        Text(utf8);
        Close(name);
    }
    // The same for a text that needs no escaping (numbers and the format's own names).
    void PlainElement(std::string_view name, std::string_view text)
    {
        Open(name);
        mText += text;
        Close(name);
    }

    // Hands what is held to the stream. False once any write to it failed (nothing more is
    // written after that); always true for a string.
    bool Flush();
    bool Failed() const { return mFailed; }

    // Writes the file safely (CSafeFileWriter) with what the function writes: an empty code
    // on success; otherwise why it failed, and an existing file is left as it was.
    static std::error_code WriteFile(const std::filesystem::path& file,
                                     const std::function<void(CXMLStreamWriter&)>& write);

private:
    static constexpr std::size_t kChunk = 1 << 20;

    void HandOn()
    {
        if (mFile != nullptr && mText.size() >= kChunk) {
            Flush();
        }
    }

    std::string mOwnText;
    std::string& mText;
    std::FILE* mFile = nullptr;
    bool mFailed = false;
};
