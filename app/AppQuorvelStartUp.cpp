#include "app/AppQuorvel.h"

// Start-up and shut-down of the program, its exception reports and its events.

void AppQuorvel::StartUp()
{
    mStarted = true;
}

bool AppQuorvel::AttemptQuitSelf(std::int32_t /*saveOption*/)
{
    return CloseWorksheetAsking(true);
}

void AppQuorvel::ShowAboutBox()
{
}

void AppQuorvel::ReportException(const LException& exception)
{
    LApplication::ReportException(exception);
}

void AppQuorvel::ReportExceptionCode(std::int32_t errorCode)
{
    LApplication::ReportExceptionCode(errorCode);
}
