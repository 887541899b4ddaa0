#pragma once

// The layout planner's run from main: the Qt services the program uses, one program per
// user, the application object with its start-up, the event loop and the end.
class CQuorvelProgram
{
public:
    // The exit status: 0 after a normal quit or a hand-over to the running program,
    // non-zero when the program could not run.
    static int Main(int argc, char** argv);
};
