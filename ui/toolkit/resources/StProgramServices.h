#pragma once

#include "platform/qt/CQtServices.h"
#include "platform/qt/CQtTextMeasurer.h"

// The services every program's windows and model use, for the length of the run: the Qt side
// of the class library, text measuring, the program's string lists, tool tips and icons. A
// program installs what only it uses beside this, and takes it away first.
class StProgramServices
{
public:
    StProgramServices();
    ~StProgramServices();
    StProgramServices(const StProgramServices&) = delete;
    StProgramServices& operator=(const StProgramServices&) = delete;

private:
    CQtServices mQt;
    CQtTextMeasurer mMeasurer;
};
