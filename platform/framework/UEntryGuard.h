#pragma once

#include "platform/framework/LException.h"

#include <exception>
#include <utility>

// Runs one entry point of the toolkit (an event handler, a timer, a script step): no
// exception may cross into the window system, so each is caught here and reported through
// the application (LApplication::ReportException or ReportExceptionCode); the event loop
// goes on. Answers whether the entry point ran to its end.
class UEntryGuard
{
public:
    template <class Entry> static bool Run(Entry&& entry)
    {
        StDepth depth;
        try {
            std::forward<Entry>(entry)();
            return true;
        } catch (const LException& exception) {
            Report(exception);
        } catch (const std::exception& exception) {
            Report(LException(0, exception.what()));
        } catch (...) {
            ReportUnknown();
        }
        return false;
    }

    // How many guarded entry points are running, one inside the other.
    static int GetDepth();

    static void Report(const LException& exception);
    static void ReportUnknown();

private:
    struct StDepth
    {
        StDepth();
        ~StDepth();
        StDepth(const StDepth&) = delete;
        StDepth& operator=(const StDepth&) = delete;
    };
};
