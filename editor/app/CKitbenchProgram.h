#pragma once

// The library editor as a program: what main does.
class CKitbenchProgram
{
public:
    static int Main(int argc, char** argv);
};
