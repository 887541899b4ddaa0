#include "foundation/CErr/CErr.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// Provisional: standard error and the exit status only; the log and the alert follow.
void CErr::CheckNull(const void* p, const char* function, const char* text)
{
    if (!p) {
        DoRequester(-1, function, text, kCheckNull);
    }
}

OSErr CErr::CheckError(OSErr code, const char* function, const char* text)
{
    if (code != 0) {
        DoRequester(code, function, text, kCheckError);
    }
    return code;
}

bool CErr::MinorError(OSErr code, const char* function, const char* text)
{
    if (code == 0) {
        return false;
    }
    if (text && *text) {
        DoRequester(code, function, text, kMinorError);
    }
    return true;
}

void CErr::DoRequester(OSErr code, const char* function, const char* text, tCheckErrorAlertType kind)
{
    std::string codeText = kind == kCheckNull ? std::string("<NULL>") : std::to_string(code);
    std::fprintf(stderr, " Function    :  %s\n Error Code  :  %s\n Description :  %s\n\n", function ? function : "???",
                 codeText.c_str(), text ? text : "");
    if (kind != kMinorError) {
        std::exit(EXIT_FAILURE);
    }
}

void CErr::LogToErrorFile(const char*, tCheckErrorAlertType)
{
}

void CErr::DebugPrint(const char*, ...)
{
}
