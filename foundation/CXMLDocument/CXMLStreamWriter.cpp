#include "foundation/CXMLDocument/CXMLStreamWriter.h"

#include "platform/framework/CSafeFileWriter.h"

CXMLStreamWriter::CXMLStreamWriter(std::string& out) : mText(out)
{
}

CXMLStreamWriter::CXMLStreamWriter(std::FILE* file) : mText(mOwnText), mFile(file)
{
    mText.reserve(kChunk + 4096);
}

CXMLStreamWriter::~CXMLStreamWriter()
{
    Flush();
}

void CXMLStreamWriter::Declaration(std::string_view data)
{
    mText += "<?xml ";
    mText += data;
    mText += "?>";
}

// Escaped once, '&' first so that no inserted entity is escaped again. A carriage return
// (the line end of older Mac texts) is kept as a reference, since a reader turns a literal
// one into a line feed; other control characters XML cannot hold become '?', so a text
// from a damaged field never makes the whole file unreadable.
void CXMLStreamWriter::Text(std::string_view text)
{
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool plain = c != '&' && c != '>' && c != '<' && c != '\'' &&
                           (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n');
        if (plain) {
            continue;
        }
        mText.append(text, run, i - run);
        run = i + 1;
        switch (c) {
        case '&':
            mText += "&amp;";
            break;
        case '>':
            mText += "&gt;";
            break;
        case '<':
            mText += "&lt;";
            break;
        case '\'':
            mText += "&apos;";
            break;
        case '\r':
            mText += "&#13;";
            break;
        default:
            mText += '?';
            break;
        }
    }
    mText.append(text, run, text.size() - run);
}

bool CXMLStreamWriter::Flush()
{
    if (mFile == nullptr) {
        return true;
    }
    if (!mFailed && !mText.empty()) {
        mFailed = std::fwrite(mText.data(), 1, mText.size(), mFile) != mText.size();
    }
    mText.clear();
    return !mFailed;
}

std::error_code CXMLStreamWriter::WriteFile(const std::filesystem::path& file,
                                            const std::function<void(CXMLStreamWriter&)>& write)
{
    CSafeFileWriter writer(file);
    if (writer.File() == nullptr) {
        return writer.Error() ? writer.Error() : std::make_error_code(std::errc::bad_file_descriptor);
    }
    bool written = false;
    {
        CXMLStreamWriter out(writer.File());
        write(out);
        written = out.Flush();
    }
    return written ? writer.Commit() : writer.Abandon();
}
