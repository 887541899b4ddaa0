#pragma once

#include "platform/system/MacTypes.h"

#include <string>
#include <string_view>

// What the error log records of the system the program runs on.
class VKUSystem
{
public:
    // The system version in the old 'sysv' form: the major number as two decimal digits in
    // the high byte, then the minor and the patch number a nibble each (0x1249 for 12.4.9,
    // 0x2440 for 24.04). Taken from VERSION_ID of /etc/os-release, else from the kernel's
    // release; asked once and kept.
    static SInt32 GetOSVersion();
    // The 'sysv' form of a dotted version text; 0 when it starts with no number.
    static SInt32 EncodeVersion(std::string_view dotted);

    // The running process's name (UTF-8, at most 255 bytes); empty when it cannot be had.
    static std::string GetProcessName();
};
