#include "editor/app/CKitbenchProgram.h"

int main(int argc, char** argv)
{
    return CKitbenchProgram::Main(argc, argv);
}
