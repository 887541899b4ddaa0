#pragma once

#include <sys/types.h>

// An X server of a test binary's own (Xvfb), for the tests that need a real window system:
// started on a free display, which DISPLAY then names; stopped with this object.
class CXvfbServer
{
public:
    CXvfbServer() = default;
    ~CXvfbServer();
    CXvfbServer(const CXvfbServer&) = delete;
    CXvfbServer& operator=(const CXvfbServer&) = delete;

    // False when Xvfb cannot be started (not installed).
    bool Start();

private:
    pid_t mPid = -1;
};
