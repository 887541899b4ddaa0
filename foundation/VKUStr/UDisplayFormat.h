#pragma once

#include "foundation/VKUStr/STextKey.h"

#include <cstdarg>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

// Numbers and dates as the program shows them: in the program's language, whose language
// resource file names the decimal separator, the month names and the order of a date (string
// list 1100). Files, preferences and the clipboard's data keep the C locale (VKUStr::Format);
// a language file without the list shows numbers and dates as the C locale writes them.
class UDisplayFormat
{
public:
    // String list 1100 of the language resource file.
    static constexpr std::int16_t kList = 1100;
    // One character: the decimal separator.
    static constexpr STextKey kDecimalSeparator{kList, 1};
    // The date, and the date with the time, as a pattern: %b the month's short name, %e the
    // day (padded with a blank to two places), %d the day (two digits), %Y the year, %H, %M
    // and %S the time, %% a percent sign.
    static constexpr STextKey kDatePattern{kList, 2};
    static constexpr STextKey kDateTimePattern{kList, 3};
    // The short names of the months, January to December.
    static constexpr std::int16_t kFirstMonthItem = 11;

    static char DecimalSeparator();
    // The number at the start of a text the program shows or the user typed: its decimal
    // separator a point or a comma, whatever the language (as the number fields read it),
    // otherwise as VKUNum::ReadLeadingNumber reads ("12,5 mm" is 12.5); nothing when it is
    // not finite.
    static std::optional<double> ReadNumber(std::string_view text);

    // printf into a string of any length, in the C locale but for the decimal point of the
    // floating conversions (%f, %e, %g and their kin), which is the program's.
    static std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static std::string FormatV(const char* format, va_list args);

    // A day, or a day and its time, in the language's pattern. The fields of the time are
    // taken as they are (a month outside 0 to 11 has no name).
    static std::string Date(const std::tm& time);
    static std::string DateTime(const std::tm& time);

    // A date as the program stores it in files ("%b %e. %Y, %T", English month names, C
    // locale), shown in the program's language; a text that is no such date, as it is.
    static std::string StoredDateTime(const std::string& stored);
    // The compiler's date text ("Nov  1 2015"), shown in the program's language; a text
    // that is no such date, as it is.
    static std::string CompilerDate(const std::string& date);

    // The C locale's reading of those two forms.
    static std::optional<std::tm> ReadStoredDateTime(const std::string& stored);
    static std::optional<std::tm> ReadCompilerDate(const std::string& date);
};
