#pragma once

#include "platform/system/MacTypes.h"

#include <filesystem>
#include <string>

// The one way every part of the system reports a failure: a report block on standard
// error, a record in the error log, an alert; fatal kinds end the program with a non-zero
// exit status. Callers pass the reporting function's signature (__PRETTY_FUNCTION__) and a
// message (UTF-8, or Mac Roman bytes of the model).
class CErr
{
public:
    enum tCheckErrorAlertType : SInt32
    {
        kMinorError = 1,
        kCheckError = 2,
        kCheckNull = 3
    };

    // Where the error log goes. An empty program name means the bundle's name; an empty
    // file name means the program name, ".", "error.log". The log lies in that program's
    // own Logs folder.
    struct tLogConfiguration
    {
        std::string programName;
        std::string logFileName;
    };

    // Ends the program when p is null.
    static void CheckNull(const void* p, const char* function, const char* text);
    // Returns 0 for code 0; any other code is reported and ends the program.
    static OSErr CheckError(OSErr code, const char* function, const char* text);
    // Returns false for code 0; otherwise reports (when there is a text) and returns true.
    static bool MinorError(OSErr code, const char* function, const char* text);

    // Writes the report block to standard error and the log and shows it in an alert;
    // kind kCheckError then ends the program.
    static void DoRequester(OSErr code, const char* function, const char* text, tCheckErrorAlertType kind);
    // Appends one record holding the block to the error log; nothing when the Logs folder
    // does not exist or the log cannot be opened.
    static void LogToErrorFile(const char* block, tCheckErrorAlertType kind);
    // The error log's path; false when the Logs folder does not exist (it is not created).
    static bool GetPathToErrorLog(std::filesystem::path& path);

    // Set once at start-up by a program whose log differs from the bundle's; tests reset it
    // with an empty configuration.
    static void SetLogConfiguration(const tLogConfiguration& configuration);
    static tLogConfiguration GetLogConfiguration();

    // A printf-style trace that writes nothing; it marks milestones for a debugger.
    static void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
};
