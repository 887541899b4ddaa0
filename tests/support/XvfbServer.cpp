#include "XvfbServer.h"

#include <csignal>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

bool CXvfbServer::Start()
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return false;
    }
    mPid = fork();
    if (mPid < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return false;
    }
    if (mPid == 0) {
        close(pipeFds[0]);
        // The server goes with the test binary, however that ends, and keeps its output off
        // the binary's (ctest waits for whoever holds it).
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        std::string fd = std::to_string(pipeFds[1]);
        // -displayfd: the server picks a free display and writes its number when ready.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    std::string display;
    char c = 0;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n') {
        display += c;
    }
    close(pipeFds[0]);
    if (display.empty()) {
        return false;
    }
    setenv("DISPLAY", (":" + display).c_str(), 1);
    return true;
}

CXvfbServer::~CXvfbServer()
{
    if (mPid > 0) {
        kill(mPid, SIGTERM);
        waitpid(mPid, nullptr, 0);
    }
}
