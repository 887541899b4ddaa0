#include "platform/framework/UInternalErrorLine.h"

#include <algorithm>
#include <cstdio>

std::string UInternalErrorLine::LineFor(const std::string& text)
{
    std::string line = kPrefix + text;
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return line;
}

void UInternalErrorLine::Write(const std::string& text)
{
    // One write, so that lines of other threads or processes on the same output never cut it.
    const std::string line = LineFor(text) + '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}
