#pragma once

#include <string>

// Every internal error the program survives is also written to standard error, as one line
// "Internal Error: " and its text: its alert is seen only by whoever sits in front of the
// window, while a log, a bug report or a program driving this one reads the output.
class UInternalErrorLine
{
public:
    static constexpr const char* kPrefix = "Internal Error: ";

    // The text is UTF-8; its line breaks become blanks, so that the line stays one line.
    static void Write(const std::string& text);
    // The line Write writes, without its line feed.
    static std::string LineFor(const std::string& text);
};
