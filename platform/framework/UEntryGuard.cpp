#include "platform/framework/UEntryGuard.h"

#include "platform/framework/LApplication.h"

namespace
{
// Main thread only.
int gDepth = 0;
} // namespace

UEntryGuard::StDepth::StDepth()
{
    ++gDepth;
}

UEntryGuard::StDepth::~StDepth()
{
    --gDepth;
}

int UEntryGuard::GetDepth()
{
    return gDepth;
}

void UEntryGuard::Report(const LException& exception)
{
    if (LApplication* application = LApplication::GetApplication()) {
        application->ReportException(exception);
    } else {
        LApplication::ReportText("LException caught: " + std::to_string(exception.GetErrorCode()) + " \"" +
                                 exception.GetErrorString() + "\"");
    }
}

void UEntryGuard::ReportUnknown()
{
    constexpr std::int32_t kUnknownError = -1;
    if (LApplication* application = LApplication::GetApplication()) {
        application->ReportExceptionCode(kUnknownError);
    } else {
        LApplication::ReportText("ExceptionCode caught: " + std::to_string(kUnknownError));
    }
}
