/*
 * Builds finished texts from titles, formats and arguments and hands them to whichever alert
 * service is installed at the moment of the call. Formatting works in Mac Roman, and the
 * conversion to UTF-8 is the last step before the service. The question functions that take text
 * keys or list numbers therefore pass Mac Roman strings on to AskOKCancel and AskWithButtons,
 * which convert them. Alerts raised before the texts are loaded wait in one shared list until
 * ShowHeldAlerts empties it.
 */
#include "foundation/VKUAlerts/VKUAlerts.h"

#include "foundation/VKUStr/UDisplayFormat.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/TNeverDestroyed.h"
#include "platform/framework/UInternalErrorLine.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"
#include "platform/system/services/IAlertService.h"

#include <cstdarg>
#include <ctime>
#include <vector>

namespace
{
// Null becomes an empty string, so a missing title, text or button label can be passed through.
std::string Utf8(const char* macRoman)
{
    return macRoman ? MacRoman::ToUtf8(macRoman) : std::string();
}

std::string Item(STextKey key)
{
    return VKUStr::GetCStrFromIndString(key);
}

// Both numbers are narrowed to 16 bits, so they must lie between -32768 and 32767 to reach the
// lookup unchanged.
STextKey Key(int listId, int item)
{
    return STextKey{std::int16_t(listId), std::int16_t(item)};
}

// The path and the reason of a file alert, Mac Roman.
struct SFileFailure
{
    std::string path;
    std::string reason;
};

// Holds keys instead of words, because the words do not exist yet when the alert is raised; they
// are looked up when it is shown.
struct SHeldAlert
{
    STextKey title;
    STextKey text;
};

// The alerts raised before the program had its texts. Only the main thread reads
// preferences and shows alerts.
std::vector<SHeldAlert>& HeldAlerts()
{
    static TNeverDestroyed<std::vector<SHeldAlert>> held;
    return *held;
}

// An alert of two texts, in the texts loaded now.
void ShowTexts(const SHeldAlert& alert)
{
    AlertService::Get().ShowAlert(EAlertLevel::Note, MacRoman::ToUtf8(Item(alert.title)),
                                  MacRoman::ToUtf8(Item(alert.text)));
}

SFileFailure FileFailure(const std::filesystem::path& file, const std::error_code& error)
{
    // An empty code would give a message that speaks of success, so it is replaced by an
    // input/output error.
    const std::error_code reason = error ? error : std::make_error_code(std::errc::io_error);
    return {MacRoman::FromUtf8(file.string()), MacRoman::FromUtf8(reason.message())};
}
} // namespace

void VKUAlerts::ShowAlert(const char* title, const char* format, ...)
{
    std::string text;
    if (format) {
        va_list args;
        va_start(args, format);
        text = UDisplayFormat::FormatV(format, args);
        va_end(args);
    }
    AlertService::Get().ShowAlert(EAlertLevel::Note, Utf8(title), MacRoman::ToUtf8(text));
}

void VKUAlerts::ShowAlertStr(STextKey title, STextKey format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = VKUStr::FormatIndStringV(format, args);
    va_end(args);
    AlertService::Get().ShowAlert(EAlertLevel::Note, MacRoman::ToUtf8(Item(title)), MacRoman::ToUtf8(text));
}

// An empty title is the sign that the texts are not loaded. The title key must therefore name an
// item with text in it, or the alert is held even after loading.
void VKUAlerts::ShowAlertStrWhenTextsLoaded(STextKey title, STextKey text)
{
    if (Item(title).empty()) {
        HeldAlerts().push_back({title, text});
        return;
    }
    ShowTexts({title, text});
}

void VKUAlerts::ShowHeldAlerts()
{
    std::vector<SHeldAlert> held;
    // The shared list is emptied before the first alert is shown, so an alert held meanwhile goes
    // into the fresh list and does not disturb the vector being walked.
    held.swap(HeldAlerts());
    for (const SHeldAlert& alert : held) {
        ShowTexts(alert);
    }
}

// Title and format are two items of the same list: with listId 500, titleItem 1 and formatItem 2,
// item 1 is the title and item 2 receives the arguments.
void VKUAlerts::ShowAlertStr(int listId, int titleItem, int formatItem, ...)
{
    va_list args;
    va_start(args, formatItem);
    const std::string text = VKUStr::FormatIndStringV(Key(listId, formatItem), args);
    va_end(args);
    AlertService::Get().ShowAlert(EAlertLevel::Note, MacRoman::ToUtf8(Item(Key(listId, titleItem))),
                                  MacRoman::ToUtf8(text));
}

void VKUAlerts::ShowFileAlert(const char* title, const char* format, const std::filesystem::path& file,
                              const std::error_code& error)
{
    // Kept in a local variable because the pointers from c_str must stay valid until the text has
    // been formatted.
    const SFileFailure failure = FileFailure(file, error);
    const std::string text = VKUStr::Format(format, failure.path.c_str(), failure.reason.c_str());
    AlertService::Get().ShowAlert(EAlertLevel::Note, Utf8(title), MacRoman::ToUtf8(text));
}

void VKUAlerts::ShowFileAlertStr(STextKey title, STextKey format, const std::filesystem::path& file,
                                 const std::error_code& error)
{
    const SFileFailure failure = FileFailure(file, error);
    ShowAlertStr(title, format, failure.path.c_str(), failure.reason.c_str());
}

bool VKUAlerts::AskOKCancel(const char* title, const char* text)
{
    return AlertService::Get().AskOKCancel(Utf8(title), Utf8(text));
}

bool VKUAlerts::AskOKCancelStr(STextKey title, STextKey format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = VKUStr::FormatIndStringV(format, args);
    va_end(args);
    // The temporary string from Item lives until the end of the whole statement, so its pointer is
    // good for the length of the call.
    return AskOKCancel(Item(title).c_str(), text.c_str());
}

bool VKUAlerts::AskOKCancelStr(int listId, int titleItem, int formatItem, ...)
{
    va_list args;
    va_start(args, formatItem);
    const std::string text = VKUStr::FormatIndStringV(Key(listId, formatItem), args);
    va_end(args);
    return AskOKCancel(Item(Key(listId, titleItem)).c_str(), text.c_str());
}

bool VKUAlerts::AskWithButtons(const char* title, const char* text, const char* button1, const char* button2)
{
    return AlertService::Get().AskWithButtons(Utf8(title), Utf8(text), Utf8(button1), Utf8(button2));
}

// The format comes after the button keys because va_start needs the last named parameter, with the
// format's own arguments right behind it.
bool VKUAlerts::AskWithButtonsStr(STextKey title, STextKey button1, STextKey button2, STextKey format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = VKUStr::FormatIndStringV(format, args);
    va_end(args);
    return AskWithButtons(Item(title).c_str(), text.c_str(), Item(button1).c_str(), Item(button2).c_str());
}

bool VKUAlerts::AskWithButtonsStr(int listId, int titleItem, int button1Item, int button2Item, int formatItem, ...)
{
    va_list args;
    va_start(args, formatItem);
    const std::string text = VKUStr::FormatIndStringV(Key(listId, formatItem), args);
    va_end(args);
    return AskWithButtons(Item(Key(listId, titleItem)).c_str(), text.c_str(), Item(Key(listId, button1Item)).c_str(),
                          Item(Key(listId, button2Item)).c_str());
}

std::string VKUAlerts::InternalErrorTitle()
{
    return "Internal Error\r(Please report to " + MacRoman::FromUtf8(Program::Identity().supportAddress) + ")";
}

void VKUAlerts::ShowInternalError(const std::string& text)
{
    UInternalErrorLine::Write(MacRoman::ToUtf8(text));
    // The text goes in as the argument of "%s", so a percent sign in it is shown as it stands and
    // does not fetch an argument that was never passed.
    ShowAlert(InternalErrorTitle().c_str(), "%s", text.c_str());
}

std::string VKUAlerts::GetDateTimeString()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) {
        return "---";
    }
    char buffer[64];
    // The pattern holds only numbers and fixed signs, for example "2024-03-05, 14:07" with 17
    // characters, well inside the buffer. strftime returns 0 when the result does not fit, and
    // dashes are returned then, as for a failed localtime_r.
    size_t length = std::strftime(buffer, sizeof buffer, "%Y-%m-%d, %H:%M", &local);
    return length ? std::string(buffer, length) : std::string("---");
}
