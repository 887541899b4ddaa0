#pragma once

#include "platform/system/MacTypes.h"

// The one way every part of the system reports a failure: a report block on standard
// error, a record in the error log, an alert; fatal kinds end the program.
// Callers pass the reporting function's signature (__PRETTY_FUNCTION__) and a message.
class CErr
{
public:
    enum tCheckErrorAlertType : SInt32
    {
        kMinorError = 1,
        kCheckError = 2,
        kCheckNull = 3
    };

    // Ends the program when p is null.
    static void CheckNull(const void* p, const char* function, const char* text);
    // Returns 0 for code 0; any other code ends the program.
    static OSErr CheckError(OSErr code, const char* function, const char* text);
    // Returns false for code 0; otherwise reports (when there is a text) and returns true.
    static bool MinorError(OSErr code, const char* function, const char* text);

    static void DoRequester(OSErr code, const char* function, const char* text, tCheckErrorAlertType kind);
    static void LogToErrorFile(const char* block, tCheckErrorAlertType kind);

    // A printf-style trace that writes nothing; it marks milestones for a debugger.
    static void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
};
