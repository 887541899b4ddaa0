/*
 * Turns numbers and dates into display text, guided by language resources that give the decimal
 * separator, month names and date patterns; an empty resource text has a fallback. FormatV leaves
 * everything to VKUStr while the separator is '.', otherwise it splits the format and has
 * FormatOne do one conversion at a time. Dates pass through FillPattern. Stored and compiler dates
 * are first parsed with fixed English month names, and a text that does not parse is shown as it
 * came.
 */
#include "foundation/VKUStr/UDisplayFormat.h"

#include "foundation/VKUNum/VKUNum.h"
#include "foundation/VKUStr/VKUStr.h"

#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace
{
// MonthOf matches stored dates against these names, so they stay English whatever the language.
// MonthName needs them only when the resource text is empty.
constexpr std::array<const char*, 12> kCMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The length of a conversion's size: none, hh, h, l, ll, L, j, z, t.
enum class ESize
{
    kNone,
    kChar,
    kShort,
    kLong,
    kLongLong,
    kLongDouble,
    kMax,
    kSize,
    kPointerDifference
};

// One conversion formatted in the C locale, its argument taken from the list by its kind.
std::string FormatOne(const std::string& spec, char conversion, ESize size, va_list& args)
{
    // The list comes by reference so that each va_arg moves the caller's place on. The type
    // fetched must match the argument passed, or the conversions after it read the wrong values.
    switch (conversion) {
    case 'd':
    case 'i':
        switch (size) {
        case ESize::kLong:
            return VKUStr::Format(spec.c_str(), va_arg(args, long));
        case ESize::kLongLong:
            return VKUStr::Format(spec.c_str(), va_arg(args, long long));
        case ESize::kMax:
            return VKUStr::Format(spec.c_str(), va_arg(args, std::intmax_t));
        case ESize::kSize:
        case ESize::kPointerDifference:
            return VKUStr::Format(spec.c_str(), va_arg(args, std::ptrdiff_t));
        // hh and h belong here as well: char and short arguments are promoted to int in a variadic
        // call. The spec still holds the size, so %hhd of 300 prints 44.
        default:
            return VKUStr::Format(spec.c_str(), va_arg(args, int));
        }
    case 'u':
    case 'o':
    case 'x':
    case 'X':
        switch (size) {
        case ESize::kLong:
            return VKUStr::Format(spec.c_str(), va_arg(args, unsigned long));
        case ESize::kLongLong:
            return VKUStr::Format(spec.c_str(), va_arg(args, unsigned long long));
        case ESize::kMax:
            return VKUStr::Format(spec.c_str(), va_arg(args, std::uintmax_t));
        case ESize::kSize:
        case ESize::kPointerDifference:
            return VKUStr::Format(spec.c_str(), va_arg(args, std::size_t));
        default:
            return VKUStr::Format(spec.c_str(), va_arg(args, unsigned int));
        }
    case 'c':
        return VKUStr::Format(spec.c_str(), va_arg(args, int));
    case 's':
        return VKUStr::Format(spec.c_str(), va_arg(args, const char*));
    case 'p':
        return VKUStr::Format(spec.c_str(), va_arg(args, void*));
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A': {
        std::string text = size == ESize::kLongDouble ? VKUStr::Format(spec.c_str(), va_arg(args, long double))
                                                      : VKUStr::Format(spec.c_str(), va_arg(args, double));
        // 3.5 becomes 3,5 when the separator is a comma. Results without a point, such as "inf" or
        // those of %.0f, pass unchanged.
        if (const std::size_t point = text.find('.'); point != std::string::npos) {
            text[point] = UDisplayFormat::DecimalSeparator();
        }
        return text;
    }
    default:
        // %n and unknown conversions write nothing and take nothing.
        return {};
    }
}

std::string MonthName(int month)
{
    // Months count from 0 as in tm_mon, so 0 is the item kFirstMonthItem itself.
    if (month < 0 || month > 11) {
        return {};
    }
    std::string name = VKUStr::GetCStrFromIndString(
        STextKey{UDisplayFormat::kList, std::int16_t(UDisplayFormat::kFirstMonthItem + month)});
    return name.empty() ? std::string(kCMonths[std::size_t(month)]) : name;
}

// Handles a small set of strftime letters itself, so that month names come from the language
// resources and not from the C library's locale.
std::string FillPattern(const std::string& pattern, const std::tm& time)
{
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A '%' that ends the pattern has no letter to go with it and is copied as text.
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            text += pattern[i];
            continue;
        }
        switch (pattern[++i]) {
        case 'b':
            text += MonthName(time.tm_mon);
            break;
        case 'e':
            text += VKUStr::Format("%2d", time.tm_mday);
            break;
        case 'd':
            text += VKUStr::Format("%02d", time.tm_mday);
            break;
        case 'Y':
            // tm_year counts from 1900: 124 prints as 2024.
            text += VKUStr::Format("%d", time.tm_year + 1900);
            break;
        case 'H':
            text += VKUStr::Format("%02d", time.tm_hour);
            break;
        case 'M':
            text += VKUStr::Format("%02d", time.tm_min);
            break;
        case 'S':
            text += VKUStr::Format("%02d", time.tm_sec);
            break;
        default:
            // Drops the '%' and keeps the character, which also makes "%%" a single '%'.
            text += pattern[i];
            break;
        }
    }
    // A day padded with a blank at the start of a pattern leaves no blank in front.
    const std::size_t first = text.find_first_not_of(' ');
    // On the 5th, "%e. %b" first gives " 5. Mar" and ends as "5. Mar". A text of blanks alone
    // becomes empty.
    return first == std::string::npos ? std::string() : text.substr(first);
}

// An exact match, case included; -1 for an unknown name, which ReadMonthAndDay rejects.
int MonthOf(std::string_view name)
{
    for (std::size_t month = 0; month < kCMonths.size(); ++month) {
        if (name == kCMonths[month]) {
            return int(month);
        }
    }
    return -1;
}

// Reads a whole number of at most the digits from the text at the place, after blanks.
std::optional<int> ReadDigits(std::string_view text, std::size_t& at, std::size_t maxDigits)
{
    // Skipping blanks lets a padded day, "Mar  5", read like "Mar 15". The place stays moved even
    // when no digit follows; callers give up in that case.
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
    int value = 0;
    std::size_t digits = 0;
    while (at < text.size() && digits < maxDigits && std::isdigit(static_cast<unsigned char>(text[at]))) {
        value = value * 10 + (text[at] - '0');
        ++at;
        ++digits;
    }
    return digits > 0 ? std::optional<int>(value) : std::nullopt;
}

// The place moves only on a match. It must not lie beyond the end of the text, where substr
// throws; the readers here keep to that, as they advance only over characters they have seen.
bool Expect(std::string_view text, std::size_t& at, std::string_view literal)
{
    if (text.substr(at, literal.size()) != literal) {
        return false;
    }
    at += literal.size();
    return true;
}

// "Mon d" at the start of the text: the month and the day.
bool ReadMonthAndDay(std::string_view text, std::size_t& at, std::tm& time)
{
    // Guarantees that setting the place to 3 stays within the text.
    if (text.size() < 3) {
        return false;
    }
    time.tm_mon = MonthOf(text.substr(0, 3));
    at = 3;
    const std::optional<int> day = ReadDigits(text, at, 2);
    if (time.tm_mon < 0 || !day || *day < 1 || *day > 31) {
        return false;
    }
    time.tm_mday = *day;
    return true;
}

bool ReadYear(std::string_view text, std::size_t& at, std::tm& time)
{
    const std::optional<int> year = ReadDigits(text, at, 4);
    if (!year) {
        return false;
    }
    // The inverse of %Y in FillPattern: 2024 is stored as 124.
    time.tm_year = *year - 1900;
    return true;
}
} // namespace

char UDisplayFormat::DecimalSeparator()
{
    const std::string separator = VKUStr::GetCStrFromIndString(kDecimalSeparator);
    // The separator replaces a single char in FormatOne, so an empty text or one of several bytes
    // falls back to '.'.
    return separator.size() == 1 ? separator[0] : '.';
}

std::optional<double> UDisplayFormat::ReadNumber(std::string_view text)
{
    std::string number(text.substr(0, text.find('\0')));
    // A comma counts as the decimal sign only when there is no point: "3,5" reads as 3.5, while
    // "1,234.5" keeps its comma and reads as 1, since reading stops there.
    if (number.find('.') == std::string::npos) {
        if (const std::size_t comma = number.find(','); comma != std::string::npos) {
            number[comma] = '.';
        }
    }
    return VKUNum::ReadLeadingNumber(number);
}

std::string UDisplayFormat::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string result = FormatV(format, args);
    va_end(args);
    return result;
}

std::string UDisplayFormat::FormatV(const char* format, va_list args)
{
    if (format == nullptr) {
        return {};
    }
    // With a point there is nothing to replace, so the format need not be taken apart.
    if (DecimalSeparator() == '.') {
        return VKUStr::FormatV(format, args);
    }
    va_list rest;
    // FormatOne needs a va_list it can take by reference, and on some platforms a va_list
    // parameter is really a pointer. The copy provides one and must be closed with va_end.
    va_copy(rest, args);
    std::string text;
    for (const char* at = format; *at != '\0'; ++at) {
        if (*at != '%') {
            text += *at;
            continue;
        }
        if (at[1] == '%') {
            text += '%';
            ++at;
            continue;
        }
        // The conversion's parts: flags, width, precision (either may be an argument), size.
        std::string spec = "%";
        const char* p = at + 1;
        while (*p != '\0' && std::strchr("-+ #0'", *p) != nullptr) {
            spec += *p++;
        }
        // The first pass reads the width, the second the precision, which is present only after a
        // '.'.
        for (int part = 0; part < 2; ++part) {
            if (part == 1) {
                if (*p != '.') {
                    break;
                }
                spec += *p++;
            }
            if (*p == '*') {
                // A star's argument comes before the value in the list, so it is taken now and
                // written as digits: %*.*f with 8 and 2 becomes %8.2f. FormatOne then has a single
                // argument left to fetch.
                spec += std::to_string(va_arg(rest, int));
                ++p;
            } else {
                while (std::isdigit(static_cast<unsigned char>(*p))) {
                    spec += *p++;
                }
            }
        }
        ESize size = ESize::kNone;
        // The double letters are tested first; otherwise "hh" would count as h and its second
        // letter as the conversion.
        if (p[0] == 'h' && p[1] == 'h') {
            size = ESize::kChar;
        } else if (p[0] == 'l' && p[1] == 'l') {
            size = ESize::kLongLong;
        } else if (*p == 'h') {
            size = ESize::kShort;
        } else if (*p == 'l') {
            size = ESize::kLong;
        } else if (*p == 'L') {
            size = ESize::kLongDouble;
        } else if (*p == 'j') {
            size = ESize::kMax;
        } else if (*p == 'z') {
            size = ESize::kSize;
        } else if (*p == 't') {
            size = ESize::kPointerDifference;
        }
        const std::size_t sizeLength = size == ESize::kChar || size == ESize::kLongLong ? 2
                                       : size == ESize::kNone                           ? 0
                                                                                        : 1;
        spec.append(p, sizeLength);
        p += sizeLength;
        // A format that ends inside a conversion gives the text collected so far, without the
        // unfinished part.
        if (*p == '\0') {
            break;
        }
        spec += *p;
        text += FormatOne(spec, *p, size, rest);
        // Leaves the place on the conversion letter; the loop's increment steps past it.
        at = p;
    }
    va_end(rest);
    return text;
}

std::string UDisplayFormat::Date(const std::tm& time)
{
    const std::string pattern = VKUStr::GetCStrFromIndString(kDatePattern);
    return FillPattern(pattern.empty() ? "%b %e %Y" : pattern, time);
}

std::string UDisplayFormat::DateTime(const std::tm& time)
{
    const std::string pattern = VKUStr::GetCStrFromIndString(kDateTimePattern);
    // With English month names the built-in pattern gives the form ReadStoredDateTime reads, such
    // as "Mar  5. 2024, 09:07:00".
    return FillPattern(pattern.empty() ? "%b %e. %Y, %H:%M:%S" : pattern, time);
}

std::string UDisplayFormat::StoredDateTime(const std::string& stored)
{
    const std::optional<std::tm> time = ReadStoredDateTime(stored);
    return time ? DateTime(*time) : stored;
}

std::string UDisplayFormat::CompilerDate(const std::string& date)
{
    const std::optional<std::tm> time = ReadCompilerDate(date);
    return time ? Date(*time) : date;
}

std::optional<std::tm> UDisplayFormat::ReadStoredDateTime(const std::string& stored)
{
    // The fields not read, such as the weekday and the day of the year, stay 0 and carry no
    // meaning.
    std::tm time{};
    std::size_t at = 0;
    // The order follows the text, since each step starts where the one before it stopped: "Mar  5.
    // 2024, " gives month 2, day 5 and year 124, and leaves the place at the hour.
    if (!ReadMonthAndDay(stored, at, time) || !Expect(stored, at, ".") || !ReadYear(stored, at, time) ||
        !Expect(stored, at, ", ")) {
        return std::nullopt;
    }
    int* fields[3] = {&time.tm_hour, &time.tm_min, &time.tm_sec};
    for (int i = 0; i < 3; ++i) {
        const std::optional<int> value = ReadDigits(stored, at, 2);
        // A colon must follow the hour and the minute, but not the seconds.
        if (!value || (i < 2 && !Expect(stored, at, ":"))) {
            return std::nullopt;
        }
        *fields[i] = *value;
    }
    // Anything left after the seconds makes the whole text unreadable.
    return at == stored.size() ? std::optional<std::tm>(time) : std::nullopt;
}

// Takes the form of __DATE__, "Mar  5 2024": the same month and day as above, but no point after
// the day and no time.
std::optional<std::tm> UDisplayFormat::ReadCompilerDate(const std::string& date)
{
    std::tm time{};
    std::size_t at = 0;
    if (!ReadMonthAndDay(date, at, time) || !ReadYear(date, at, time) || at != date.size()) {
        return std::nullopt;
    }
    return time;
}
