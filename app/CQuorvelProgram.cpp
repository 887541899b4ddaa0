#include "app/CQuorvelProgram.h"

#include "Source/Layouts/CEditData.h"
#include "Source/Utilities/StProgramObjects.h"
#include "app/AppQuorvel.h"
#include "app/CQVSingleInstance.h"
#include "app/Toolbar/CQVToolbarIconFactory.h"
#include "platform/framework/IEventLoop.h"
#include "platform/framework/LApplication.h"
#include "platform/framework/StNestedLoop.h"
#include "platform/qt/CQtGLSurface.h"
#include "platform/qt/CQtMenu.h"
#include "platform/qt/UQtStartup.h"
#include "platform/system/Program.h"
#include "platform/system/services/IStatusText.h"
#include "ui/toolkit/dialogs/CColorPicker.h"
#include "ui/toolkit/printing/UPrintService.h"
#include "ui/toolkit/resources/CQVSoundFactory.h"
#include "ui/toolkit/resources/StProgramServices.h"
#include "ui/toolkit/toolbar/CStatusBar.h"

#include <QApplication>
#include <QIcon>
#include <QMetaObject>

#include <memory>
#include <string>

namespace
{
// The services only the planner uses, beside those of every program, for the length of the run.
class StQuorvelServices
{
public:
    StQuorvelServices()
    {
        StatusText::Install(&CStatusBar::Instance().GetStatusTextService());
        // Without it every colour choice (name colour, colour buttons, the toolbar's colour)
        // would be cancelled unseen.
        ColorPickerService::Install(&mColorPicker);
        PrintService::Install(&mPrintService);
        CQVToolbarIconFactory::Install();
        CQVSoundFactory::Install();
        CQVSoundFactory::SetSoundsOnQuery([] { return EData.edPrefs == nullptr || EData.edPrefs->soundsOn; });
        CQtMenu::SetIconProvider([](const std::string& name) {
            const auto file = Program::BundleDir() / "Icons" / (name + ".png");
            return QIcon(QString::fromStdString(file.string()));
        });
    }

    ~StQuorvelServices()
    {
        CQtMenu::SetIconProvider({});
        CQVSoundFactory::SetSoundsOnQuery({});
        ColorPickerService::Install(nullptr);
        PrintService::Install(nullptr);
        StatusText::Install(nullptr);
    }

    StQuorvelServices(const StQuorvelServices&) = delete;
    StQuorvelServices& operator=(const StQuorvelServices&) = delete;

private:
    StProgramServices mShared;
    CQtColorPicker mColorPicker;
    CQtPrintService mPrintService;
};

int Run(QApplication& qtApplication)
{
    const std::vector<std::filesystem::path> files = UQtStartup::FileArguments();

    // A program of this user runs already: it opens the file, this one ends.
    CQVSingleInstance instance;
    if (instance.HandOver(files)) {
        return 0;
    }

    StProgramObjects programObjects;
    StQuorvelServices services;
    auto application = std::make_unique<AppQuorvel>();
    application->ConstructProgram();
    AppQuorvel* app = application.get();
    // Files handed over by later starts arrive as open-documents events.
    instance.Listen([app](const std::vector<std::filesystem::path>& handed) { app->OpenHandedOver(handed); });
    if (!files.empty()) {
        // Only the first file: the program keeps one worksheet open.
        SAppleEvent openDocuments{{files.front()}};
        // Not inside a nested loop (an alert of the start): its handler works on what the
        // opening would replace.
        QMetaObject::invokeMethod(
            &qtApplication,
            [app, openDocuments] {
                StNestedLoop::Defer([app, openDocuments] {
                    if (!EventLoop::Get().IsQuitting()) {
                        app->HandleAppleEvent(ae_OpenDoc, openDocuments);
                    }
                });
            },
            Qt::QueuedConnection);
    }
    application->Run();
    application.reset();
    return 0;
}
} // namespace

int CQuorvelProgram::Main(int argc, char** argv)
{
    return UQtStartup::RunProgram(
        argc, argv, "quorvel",
        // The 3D view's contexts need their format before Qt makes any.
        [] { CQtGLSurfaceFactory::SetDefaultFormat(); }, Run);
}
