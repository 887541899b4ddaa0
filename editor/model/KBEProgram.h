#pragma once

#include "platform/system/Program.h"

// The library editor's identity: its name "Kitbench" names its Preferences, Logs and
// support folders. The program sets it first thing in main.
namespace KBEProgram
{
ProgramIdentity Identity();
} // namespace KBEProgram
