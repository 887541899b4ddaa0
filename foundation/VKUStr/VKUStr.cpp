/*
 * Copies, converts, compares and replaces strings, and reads and fills the numbered texts of the
 * current language resources. The text getters all end in one lookup by list number and item,
 * where an absent text becomes an empty string. Filling splits in two: numbered texts go through
 * UDisplayFormat::FormatV, while this class's own FormatV holds the calling thread to the C
 * locale. CompareStrings and SortKey share one conversion to UTF-16, which keeps their orders the
 * same. LoadLanguageResources replaces the resources that later lookups read.
 */
#include "foundation/VKUStr/VKUStr.h"

#include "foundation/CErr/CErr.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/MacRoman.h"

#include <QByteArrayView>
#include <QString>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <memory>

namespace
{
bool IsValidUtf8(std::string_view text)
{
    return QByteArrayView(text.data(), qsizetype(text.size())).isValidUtf8();
}

QString ToQString(std::string_view text)
{
    // UTF-8 has to be tested first: every byte has a meaning in Mac Roman, so only the UTF-8 rules
    // can tell the two apart.
    if (IsValidUtf8(text)) {
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    return QString::fromStdString(MacRoman::ToUtf8(text));
}

// The per-byte lower case of the C locale: only A-Z change.
char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

std::string AsciiLower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        c = AsciiLower(c);
    }
    return lower;
}

} // namespace

void VKUStr::strncpy(char* destination, const char* source, size_t n)
{
    // Without this return, n - 1 would wrap round to a huge index in the write below.
    if (n == 0) {
        return;
    }
    std::strncpy(destination, source, n);
    // The standard function adds no zero when the source has n or more characters: "abcd" with n 4
    // ends up as "abc".
    destination[n - 1] = '\0';
}

std::string VKUStr::FitField(const std::string& text, int size)
{
    // A size of 0 or less gives an empty text; without the max, a negative count would turn into a
    // huge one and keep everything.
    return text.substr(0, static_cast<std::size_t>(std::max(size - 1, 0)));
}

std::optional<std::string> VKUStr::GetCStrFromCFStr(std::string_view utf8, tTextEncoding encoding)
{
    if (encoding == kTextEncodingUTF8) {
        if (!IsValidUtf8(utf8)) {
            return std::nullopt;
        }
        return std::string(utf8);
    }
    bool lossless = false;
    std::string macRoman = MacRoman::FromUtf8(utf8, &lossless);
    if (!lossless) {
        return std::nullopt;
    }
    return macRoman;
}

std::u16string VKUStr::CStr2UniChar(std::string_view utf8)
{
    QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    return text.toStdU16String();
}

int VKUStr::CompareStrings(std::string_view a, std::string_view b)
{
    int order = QString::compare(ToQString(a), ToQString(b), Qt::CaseSensitive);
    // QString::compare promises only the sign of its result, so it is brought down to -1, 0 or 1
    // here.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

std::u16string VKUStr::SortKey(std::string_view text)
{
    const QString converted = ToQString(text);
    return std::u16string(reinterpret_cast<const char16_t*>(converted.utf16()), std::size_t(converted.size()));
}

void VKUStr::ReplaceChars(std::string& text, char c, char r)
{
    if (c == '\0' || c == r) {
        return;
    }
    for (char& ch : text) {
        if (ch == c) {
            ch = r;
        }
    }
}

int VKUStr::ReplaceStrings(std::string& text, std::string_view search, std::string_view replacement, bool ignoreCase)
{
    if (search.empty()) {
        return 0;
    }
    // Matches are found in a copy (lower-cased for ignoreCase); the text keeps its own
    // characters. Going on after each match in the original is the same as going on after
    // the inserted replacement, and keeps the work linear for long texts.
    std::string lowered;
    std::string needle;
    std::string_view haystack = text;
    std::string_view wanted = search;
    if (ignoreCase) {
        // Lower-casing replaces bytes one for one, so a position found in the copy is also the
        // position in the original.
        lowered = AsciiLower(text);
        needle = AsciiLower(search);
        haystack = lowered;
        wanted = needle;
    }

    int count = 0;
    std::string result;
    size_t from = 0;
    for (size_t at = haystack.find(wanted); at != std::string_view::npos; at = haystack.find(wanted, from)) {
        result.append(text, from, at - from);
        result.append(replacement);
        from = at + search.size();
        ++count;
    }
    if (count > 0) {
        result.append(text, from, std::string::npos);
        // The text is overwritten only after the last search, because haystack may be a view of
        // it. "aaa" with "aa" replaced by "b" gives "ba" and a count of 1, as the search resumes
        // at position 2.
        text = std::move(result);
    }
    return count;
}

std::string VKUStr::GetCStrFromIndString(STextKey key)
{
    return GetCStrFromIndString(key.list, key.item);
}

std::string VKUStr::GetPStrFromIndString(STextKey key)
{
    return GetPStrFromIndString(key.list, key.item);
}

std::string VKUStr::FormatIndString(STextKey key, ...)
{
    va_list args;
    va_start(args, key);
    std::string result = FormatIndStringV(key, args);
    va_end(args);
    return result;
}

STextKey VKUStr::ForCount(STextKey many, STextKey one, int count)
{
    return count == 1 ? one : many;
}

STextKey VKUStr::ForCounts(STextKey many, STextKey firstOne, STextKey secondOne, STextKey bothOne, int first,
                           int second)
{
    // With first 1, a second of 1 picks bothOne and a second of 0 picks firstOne; with first 3, a
    // second of 1 picks secondOne.
    return second == 1 ? ForCount(secondOne, bothOne, first) : ForCount(many, firstOne, first);
}

std::string VKUStr::FormatCount(STextKey many, STextKey one, int count)
{
    return FormatIndString(ForCount(many, one, count), count);
}

std::string VKUStr::FormatIndStringV(STextKey key, va_list args)
{
    std::string format = GetCStrFromIndString(key);
    if (format.empty()) {
        return {};
    }
    // The language's texts are what the program shows: their numbers in its language.
    return UDisplayFormat::FormatV(format.c_str(), args);
}

std::string VKUStr::GetCStrFromIndString(int listId, int item)
{
    return CLanguageResources::Current()->GetString(listId, item).value_or(std::string());
}

std::string VKUStr::GetPStrFromIndString(int listId, int item)
{
    std::string text = GetCStrFromIndString(listId, item);
    // The single length byte counts no further than 255; uncut, a text of 300 bytes would get a
    // prefix of 44.
    if (text.size() > 255) {
        text.resize(255);
    }
    return char(static_cast<unsigned char>(text.size())) + text;
}

std::string VKUStr::FormatIndString(int listId, int item, ...)
{
    va_list args;
    va_start(args, item);
    std::string result = FormatIndStringV(STextKey{std::int16_t(listId), std::int16_t(item)}, args);
    va_end(args);
    return result;
}

// Formats in the C locale for this thread only, so a user's decimal comma never reaches a
// file or a length text and other threads keep their locale.
std::string VKUStr::FormatV(const char* format, va_list args)
{
    // Created on the first call and shared by all later ones; it is never freed.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    locale_t previous = cLocale ? uselocale(cLocale) : locale_t(nullptr);

    std::string result;
    // vsnprintf uses up the list it is given, so the measuring run takes a copy and args is left
    // for the writing run.
    va_list measure;
    va_copy(measure, args);
    int needed = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    // An empty output (0) and a formatting error (negative) both leave the result empty.
    if (needed > 0) {
        result.resize(size_t(needed));
        // The string's own terminator slot takes the zero vsnprintf writes.
        std::vsnprintf(result.data(), result.size() + 1, format, args);
    }

    // The locale set above would otherwise stay with the thread after this call.
    if (previous) {
        uselocale(previous);
    }
    return result;
}
std::string VKUStr::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string result = FormatV(format, args);
    va_end(args);
    return result;
}

bool VKUStr::LoadLanguageResources(const std::filesystem::path& file)
{
    auto resources = std::make_shared<CLanguageResources>();
    std::string error;
    bool loaded = resources->Load(file, &error);
    // Done whether or not loading worked, so after a failure the earlier texts are no longer
    // current either.
    CLanguageResources::SetCurrent(std::move(resources));
    if (!loaded) {
        CErr::MinorError(ioErr, __PRETTY_FUNCTION__, error.c_str());
    }
    return loaded;
}
