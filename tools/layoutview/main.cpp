// layoutview FILE ID [--language CODE] [--grab IMAGE]
//
// Opens window ID of the layout file FILE (or, for a panel's layout, a window holding it)
// with the bundle's language file of the same program ("en.qv" beside "layouts.qv") and
// the Qt window system, so that a developer can look at it; the window's buttons and
// close box end the program. With --grab, the window is drawn into IMAGE (PNG) instead
// and the program ends at once (also without a display: -platform offscreen).
#include "app/AppQuorvel.h"
#include "foundation/VKUResources/VKUResources.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UDesktop.h"
#include "platform/framework/UReanimator.h"
#include "platform/qt/CQtServices.h"
#include "platform/qt/UQtStartup.h"
#include "platform/system/Program.h"
#include "ui/canvas/Canvas/UWorksheetWindow.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace
{
int Usage()
{
    std::fprintf(stderr, "usage: layoutview FILE ID [--language CODE] [--grab IMAGE]\n");
    return 2;
}

// Ends the program when a button of the window sends OK or Cancel, and tells which
// commands the window's controls send.
class CViewer : public LCommander
{
public:
    CViewer() : LCommander(nullptr) {}

    bool ObeyCommand(CommandT command, void* ioParam) override
    {
        std::printf("command %d\n", int(command));
        std::fflush(stdout);
        if (command == msg_OK || command == msg_Cancel) {
            QApplication::quit();
        }
        return true;
    }
};

// The window the layout is: the window itself, or a document window holding the panel.
LWindow* OpenLayout(const SResourceFile& file, const SLayoutResource& layout, LCommander& viewer)
{
    if (layout.root.kind == EResourceKind::Window) {
        LWindow* window = LWindow::CreateWindow(layout.layoutID, &viewer);
        if (window != nullptr) {
            window->Show();
        }
        return window;
    }
    SWindowInfo info;
    info.windowID = layout.layoutID;
    info.title = "Layout " + std::to_string(layout.layoutID);
    info.bounds = SRect32{80, 80, 80 + layout.root.paneInfo.height, 80 + layout.root.paneInfo.width};
    LWindow* window = LWindow::Adopt(std::make_unique<LWindow>(info, &viewer));
    if (UReanimator::CreateView(layout.layoutID, window, window) == nullptr) {
        return nullptr;
    }
    window->Show();
    return window;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        return Usage();
    }
    const std::filesystem::path layoutFile = argv[1];
    int layoutID = 0;
    const std::string_view idText = argv[2];
    if (std::from_chars(idText.data(), idText.data() + idText.size(), layoutID).ptr != idText.data() + idText.size()) {
        return Usage();
    }
    std::string language = "en";
    std::string grab;
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        if (option == "--language") {
            language = argv[i + 1];
        } else if (option == "--grab") {
            grab = argv[i + 1];
        } else {
            return Usage();
        }
    }
    if (argc % 2 == 0) {
        return Usage();
    }

    if (qEnvironmentVariableIsEmpty("QV_BUNDLE_DIR")) {
        qputenv("QV_BUNDLE_DIR", QV_BUILD_BUNDLE_DIR);
    }
    QApplication app(argc, argv);
    UQtStartup::AfterApplicationCreated();
    CQtServices services(false);

    // The language file of the layout file's program: "layouts.kbe" takes "en.kbe".
    const std::filesystem::path texts =
        Program::BundleDir() / "Language Support" / (language + layoutFile.extension().string());
    // The planner's classes, as the program registers them.
    AppQuorvel::RegisterClasses();
    if (!VKUStr::LoadLanguageResources(texts) || !VKUResources::LoadLayoutResources(layoutFile)) {
        return 1;
    }
    std::shared_ptr<const SResourceFile> file = UReanimator::GetResources();
    const SLayoutResource* layout = file->FindLayout(layoutID);
    if (layout == nullptr) {
        std::fprintf(stderr, "layoutview: %s has no layout %d\n", layoutFile.c_str(), layoutID);
        return 1;
    }
    int result = 0;
    {
        CViewer viewer;
        LWindow* window = OpenLayout(*file, *layout, viewer);
        if (window == nullptr) {
            result = 1;
        } else if (!grab.empty()) {
            auto* host = static_cast<QWidget*>(window->GetHost().GetNativeHandle());
            result = host->grab().save(QString::fromStdString(grab), "PNG") ? 0 : 1;
        } else {
            // The close box hides the window: once none is shown, the look is over.
            QTimer watch;
            QObject::connect(&watch, &QTimer::timeout, [] {
                if (UDesktop::FetchTopWindow() == nullptr) {
                    QApplication::quit();
                }
            });
            watch.start(200);
            result = app.exec();
        }
        UDesktop::DeleteAdoptedWindows();
    }
    return result;
}
