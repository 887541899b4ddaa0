#include "ui/canvas/Menus/CKBEditorLauncher.h"

#include "Source/TrackLibraries/CRailSet.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/STextKey.h"
#include "platform/system/Program.h"
#include "ui/toolkit/toolbar/CStatusBar.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>

namespace
{
constexpr STextKey kAlertTitle = ProgramText(2);
constexpr STextKey kStatusEditorStarted = ProgramText(183);
constexpr STextKey kStatusLibraryOpened = ProgramText(184);
constexpr STextKey kLaunchFailedText = ProgramText(185);
// The old platform's code for "no such application", kept for the alert's text.
constexpr int kApplicationNotFound = -10814;

enum class ELaunch
{
    kStarted,
    kMissing,
    kFailed
};

ELaunch Start(const QStringList& arguments, int& errorCode)
{
    const std::filesystem::path editor = CKBEditorLauncher::EditorPath();
    std::error_code error;
    if (!std::filesystem::is_regular_file(editor, error)) {
        errorCode = kApplicationNotFound;
        return ELaunch::kMissing;
    }
    QProcess process;
    process.setProgram(QString::fromStdString(editor.string()));
    process.setArguments(arguments);
    if (!process.startDetached()) {
        errorCode = -1 - static_cast<int>(process.error());
        return ELaunch::kFailed;
    }
    return ELaunch::kStarted;
}
} // namespace

std::filesystem::path CKBEditorLauncher::EditorPath()
{
    return Program::BundleDir() / "bin" / "kitbench";
}

bool CKBEditorLauncher::LaunchEditor()
{
    int errorCode = 0;
    switch (Start({}, errorCode)) {
    case ELaunch::kStarted:
        CStatusBar::Instance().PrintStr(kStatusEditorStarted);
        return true;
    case ELaunch::kMissing:
        VKUAlerts::ShowAlert("Kitbench", "%s",
                             "No application in the Launch Services database matches the input criteria.");
        return false;
    case ELaunch::kFailed:
    default:
        VKUAlerts::ShowAlertStr(kAlertTitle, kLaunchFailedText, errorCode);
        return false;
    }
}

bool CKBEditorLauncher::OpenLibraryInEditor(const CRailSet* library)
{
    if (library == nullptr || library->GetFile().empty()) {
        VKUAlerts::ShowAlertStr(kAlertTitle, kLaunchFailedText, kApplicationNotFound);
        return false;
    }
    return OpenFileInEditor(library->GetFile());
}

bool CKBEditorLauncher::OpenFileInEditor(const std::filesystem::path& library)
{
    int errorCode = 0;
    // The path as one argument, whatever characters it holds.
    if (Start({QString::fromStdString(library.string())}, errorCode) != ELaunch::kStarted) {
        VKUAlerts::ShowAlertStr(kAlertTitle, kLaunchFailedText, errorCode);
        return false;
    }
    CStatusBar::Instance().PrintStr(kStatusLibraryOpened, library.filename().string().c_str());
    return true;
}
