/*
 * Passes the command line to CQuorvelProgram::Main, whose result becomes the exit status.
 */
#include "app/CQuorvelProgram.h"

int main(int argc, char** argv)
{
    return CQuorvelProgram::Main(argc, argv);
}
