#include "editor/app/CKitbenchProgram.h"

#include "Source/Utilities/StProgramObjects.h"
#include "editor/app/App_QVE.h"
#include "editor/model/KBEProgram.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/ITextMeasurer.h"
#include "platform/framework/UIndString.h"
#include "platform/qt/CQtServices.h"
#include "platform/qt/CQtTextMeasurer.h"
#include "platform/qt/UQtStartup.h"
#include "platform/system/Program.h"
#include "platform/system/services/IToolTip.h"
#include "ui/toolkit/help/VKToolTip.h"
#include "ui/toolkit/resources/CQVIconFactory.h"

#include <QApplication>

#include <memory>

namespace
{
// The services the program's windows and model use, for the length of the run.
class StProgramServices
{
public:
    StProgramServices() : mQt(false)
    {
        TextMeasurer::Install(&mMeasurer);
        UIndString::Install(
            [](std::int16_t list, std::int16_t item) { return VKUStr::GetCStrFromIndString(list, item); });
        ToolTip::Install(&VKToolTip::Instance().GetToolTipService());
        CQVIconFactory::Install();
    }

    ~StProgramServices()
    {
        ToolTip::Install(nullptr);
        UIndString::Install({});
        TextMeasurer::Install(nullptr);
    }

    StProgramServices(const StProgramServices&) = delete;
    StProgramServices& operator=(const StProgramServices&) = delete;

private:
    CQtServices mQt;
    CQtTextMeasurer mMeasurer;
};

int Run()
{
    const std::vector<std::filesystem::path> files = UQtStartup::FileArguments();

    StProgramObjects programObjects;
    StProgramServices services;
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
