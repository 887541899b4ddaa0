#include "editor/app/CKitbenchProgram.h"

#include "Source/Utilities/StProgramObjects.h"
#include "editor/app/App_QVE.h"
#include "editor/model/KBEProgram.h"
#include "platform/qt/UQtStartup.h"
#include "platform/system/Program.h"
#include "ui/toolkit/resources/CQVSoundFactory.h"
#include "ui/toolkit/resources/StProgramServices.h"

#include <QApplication>

#include <memory>

namespace
{
int Run()
{
    const std::vector<std::filesystem::path> files = UQtStartup::FileArguments();

    StProgramObjects programObjects;
    StProgramServices services;
    // The system beep where a field refuses a key or cuts a paste, and before an alert.
    CQVSoundFactory::Install();
    auto application = std::make_unique<App_QVE>();
    application->ConstructProgram();
    if (!files.empty()) {
        // Before the start-up, so that the last library is not opened first; only the first
        // file: the editor holds one library.
        application->HandleAppleEvent(ae_OpenDoc, SAppleEvent{{files.front()}});
    }
    application->Run();
    application.reset();
    return 0;
}
} // namespace

int CKitbenchProgram::Main(int argc, char** argv)
{
    Program::SetIdentity(KBEProgram::Identity());
    return UQtStartup::RunProgram(argc, argv, "kitbench", {}, [](QApplication&) { return Run(); });
}
