#pragma once

#include "foundation/VKUStr/STextKey.h"

#include <filesystem>
#include <string>
#include <system_error>

// The program's one way of telling the user something or asking a yes/no question.
// Titles and texts are Mac Roman, as the model holds them; they reach the alert service
// as UTF-8. Every alert is a note alert.
class VKUAlerts
{
public:
    // The title as message, the formatted text as informative text; a null format shows the title alone.
    static void ShowAlert(const char* title, const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Title and format from the language resources; the formatted text is shown as it is.
    static void ShowAlertStr(STextKey title, STextKey format, ...);

    static bool AskOKCancel(const char* title, const char* text);
    static bool AskOKCancelStr(STextKey title, STextKey format, ...);

    // True for button 1 (the default).
    static bool AskWithButtons(const char* title, const char* text, const char* button1, const char* button2);
    static bool AskWithButtonsStr(STextKey title, STextKey button1, STextKey button2, STextKey format, ...);

    // An alert about a file that could not be written or read: the format's two %s receive
    // the file's path and the system's reason (the error's message; an input/output error
    // when the error holds none), as the user reads them.
    static void ShowFileAlert(const char* title, const char* format, const std::filesystem::path& file,
                              const std::error_code& error);
    static void ShowFileAlertStr(STextKey title, STextKey format, const std::filesystem::path& file,
                                 const std::error_code& error);

    // An alert of two texts that may be raised before the program has loaded its texts: the
    // preferences name the language, so what is wrong with them is found before there are
    // words for it. Without the texts the alert is held until ShowHeldAlerts; with them it is
    // shown at once.
    static void ShowAlertStrWhenTextsLoaded(STextKey title, STextKey text);
    // Shows the held alerts in the order they were raised, and forgets them. Each program
    // calls it right after loading its texts.
    static void ShowHeldAlerts();

    // The same with every text from one list by its number, for lists read as raw data.
    static void ShowAlertStr(int listId, int titleItem, int formatItem, ...);
    static bool AskOKCancelStr(int listId, int titleItem, int formatItem, ...);
    static bool AskWithButtonsStr(int listId, int titleItem, int button1Item, int button2Item, int formatItem, ...);

    // "Internal Error", a line break and "(Please report to <support address>)": the title of
    // every alert about an inconsistency the program survives.
    static std::string InternalErrorTitle();
    // An internal-error alert with a plain text (never used as a format), written to standard
    // error as well.
    static void ShowInternalError(const std::string& text);

    // The current date and time for footers and exports: a short date, a comma, a blank and
    // the time without seconds, in a fixed form whatever the user's locale.
    static std::string GetDateTimeString();
};
