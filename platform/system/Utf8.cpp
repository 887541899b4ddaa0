#include "platform/system/Utf8.h"

#include <QString>
#include <QTextBoundaryFinder>

namespace
{
bool IsContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The length a lead byte announces; 0 for a byte that cannot lead.
std::size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}
} // namespace

bool Utf8::IsValid(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = SequenceLength(lead);
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            if (!IsContinuation(text[i + k])) {
                return false;
            }
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        // No overlong forms, no surrogates, nothing past U+10FFFF.
        static const char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kLeast[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
            return false;
        }
        i += length;
    }
    return true;
}

std::size_t Utf8::CountCharacters(std::string_view text)
{
    std::size_t count = 0;
    for (char c : text) {
        count += !IsContinuation(c);
    }
    return count;
}

std::string_view Utf8::FirstCharacters(std::string_view text, std::size_t count)
{
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size(); ++end) {
        if (!IsContinuation(text[end]) && seen++ == count) {
            break;
        }
    }
    return text.substr(0, end);
}

std::string Utf8::KeptOnOneLine(std::string_view text)
{
    constexpr char16_t kWordJoiner = 0x2060;
    constexpr char16_t kNoBreakSpace = 0x00A0;
    QString source = QString::fromUtf8(text.data(), qsizetype(text.size()));
    // Qt's text layout ends a line after any blank, whatever the break rules around it say: only
    // a no-break space holds.
    for (QChar& c : source) {
        if (c.category() == QChar::Separator_Space && c.decompositionTag() != QChar::NoBreak) {
            c = QChar(kNoBreakSpace);
        }
    }
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, source);
    QString kept;
    qsizetype from = 0;
    for (qsizetype at = lines.toNextBoundary(); at > 0 && at < source.size(); at = lines.toNextBoundary()) {
        kept += QStringView(source).mid(from, at - from);
        kept += QChar(kWordJoiner);
        from = at;
    }
    kept += QStringView(source).mid(from);
    return kept.toStdString();
}

void Utf8::CutToBytes(std::string& text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes) {
        return;
    }
    std::size_t end = maxBytes;
    while (end > 0 && IsContinuation(text[end])) {
        --end;
    }
    text.resize(end);
}
