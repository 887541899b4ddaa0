#include "editor/model/KBEProgram.h"

ProgramIdentity KBEProgram::Identity()
{
    // The version and support address are those of the build, whichever program runs.
    const ProgramIdentity& build = Program::Identity();
    return {"Kitbench", "org.quorvel.Kitbench", build.version, build.supportAddress, build.webPage};
}
