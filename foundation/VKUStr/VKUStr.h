#pragma once

#include "foundation/VKUStr/STextKey.h"
#include "platform/system/MacTypes.h"

#include <cstdarg>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The text encodings a conversion can be asked for.
enum tTextEncoding : UInt32
{
    kTextEncodingMacRoman = 0,
    kTextEncodingUTF8 = 0x08000100
};

// Static string functions: bounded copying, conversions, comparison, replacement and the
// numbered string lists of the language resource file. Texts are Mac Roman bytes unless a
// function says otherwise; every result is a value of its own, so threads share nothing.
class VKUStr
{
public:
    // Copies at most n bytes (padding with zeros as the standard strncpy does) and always
    // terminates: at most n - 1 characters survive. n 0 writes nothing.
    static void strncpy(char* destination, const char* source, size_t n);
    // The text as a stored field of size bytes keeps it: at most size - 1 characters.
    static std::string FitField(const std::string& text, int size);

    // A UTF-8 text (from the user interface, a file or the preferences) in the given
    // encoding; nothing when it is not valid UTF-8 or holds a character the encoding lacks.
    static std::optional<std::string> GetCStrFromCFStr(std::string_view utf8,
                                                       tTextEncoding encoding = kTextEncodingMacRoman);

    // A UTF-8 text as UTF-16 in host order; its size() is the number of code units.
    // Invalid UTF-8 becomes the replacement character.
    static std::u16string CStr2UniChar(std::string_view utf8);

    // -1, 0 or 1 as a sorts before, with or after b. Each text is taken as UTF-8 and, when it
    // is not valid UTF-8, as Mac Roman; the order is that of the UTF-16 code units, the
    // same for every user (not the order of the user's language).
    static int CompareStrings(std::string_view a, std::string_view b);
    // The UTF-16 code units CompareStrings orders the text by: keys compared with < give its
    // order, without converting both texts again at every comparison of a sort.
    static std::u16string SortKey(std::string_view text);

    // Every c becomes r. Nothing happens for c 0 or c equal to r.
    static void ReplaceChars(std::string& text, char c, char r);

    // Replaces every occurrence of search from left to right and returns how many; the
    // search goes on after the text just inserted, never inside it. With ignoreCase the
    // letters A-Z match a-z while the rest of the text keeps its own case. An empty search
    // changes nothing.
    static int ReplaceStrings(std::string& text, std::string_view search, std::string_view replacement,
                              bool ignoreCase);

    // The text of the current language resources; empty when there is none.
    static std::string GetCStrFromIndString(STextKey key);
    // The same text as a length-prefixed string: a length byte, then at most 255 characters.
    static std::string GetPStrFromIndString(STextKey key);
    // The text taken as a printf format and filled with the arguments, numbers in the
    // program's language (UDisplayFormat), any length. A missing text gives an empty one.
    // Arguments are never taken as a format themselves, so a text formatted once can be
    // passed on as a %s argument.
    static std::string FormatIndString(STextKey key, ...);
    static std::string FormatIndStringV(STextKey key, va_list args);
    // The item of a text with a counted noun: one for a count of exactly 1, many for any
    // other (0 too). Every such text has both items in each language, with the same arguments.
    static STextKey ForCount(STextKey many, STextKey one, int count);
    // The same for a text with two counted nouns: its item for neither count 1, for the first
    // alone, the second alone, or both.
    static STextKey ForCounts(STextKey many, STextKey firstOne, STextKey secondOne, STextKey bothOne, int first,
                              int second);
    // A count in its text (ForCount) when the count is the text's only argument.
    static std::string FormatCount(STextKey many, STextKey one, int count);

    // The same by a list number and an item (counted from 1), for lists read as raw data.
    static std::string GetCStrFromIndString(int listId, int item);
    static std::string GetPStrFromIndString(int listId, int item);
    static std::string FormatIndString(int listId, int item, ...);

    // printf into a string of any length, numbers in the C locale whatever the user's.
    static std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static std::string FormatV(const char* format, va_list args);

    // Reads the language resource file and makes it the current one. A file that cannot be
    // read is reported as a minor error and leaves no strings; returns whether it was read.
    static bool LoadLanguageResources(const std::filesystem::path& file);
};
