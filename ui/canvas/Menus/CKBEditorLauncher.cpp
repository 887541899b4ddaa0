#include "ui/canvas/Menus/CKBEditorLauncher.h"

#include "Source/TrackLibraries/CRailSet.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/UDesktop.h"
#include "platform/system/Program.h"
#include "ui/canvas/CanvasIds.h"
#include "ui/toolkit/resources/ToolkitIds.h"
#include "ui/toolkit/toolbar/CStatusBar.h"

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>

#include <signal.h>

namespace
{
// The old platform's code for "no such application", kept for the alert's text.
constexpr int kApplicationNotFound = -10814;
constexpr std::chrono::milliseconds kEditorWatchInterval{250};

enum class ELaunch
{
    kStarted,
    kMissing,
    kFailed
};

// Whether the program of that process id has ended: gone, or ended and not yet reaped by
// whoever adopted it.
bool HasEnded(qint64 pid)
{
    if (::kill(pid_t(pid), 0) != 0) {
        return errno == ESRCH;
    }
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // "pid (name) state ...": the name may hold anything but the last ')'.
    const std::size_t nameEnd = line.rfind(')');
    return nameEnd != std::string::npos && nameEnd + 2 < line.size() && line[nameEnd + 2] == 'Z';
}

// The editor runs on its own, beyond this program's end. When it ends while this program is
// in the background, this program comes to the front again, as a desktop brings forward the
// program below one that quit: its palettes show and its toolbar wakes. Without a window
// manager nothing else would give it back the keyboard.
void BringBackWhenEnded(qint64 pid)
{
    if (QCoreApplication::instance() == nullptr || pid <= 0) {
        return;
    }
    auto* watch = new QTimer(QCoreApplication::instance());
    watch->setInterval(kEditorWatchInterval);
    QObject::connect(watch, &QTimer::timeout, watch, [watch, pid] {
        if (!HasEnded(pid)) {
            return;
        }
        watch->deleteLater();
        UDesktop::BringProgramToFront();
    });
    watch->start();
}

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
    qint64 pid = 0;
    if (!process.startDetached(&pid)) {
        errorCode = -1 - static_cast<int>(process.error());
        return ELaunch::kFailed;
    }
    BringBackWhenEnded(pid);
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
        CStatusBar::Instance().PrintStr(txt_EditorStartedStatus);
        return true;
    case ELaunch::kMissing:
        VKUAlerts::ShowAlert("Kitbench", "%s",
                             "No application in the Launch Services database matches the input criteria.");
        return false;
    case ELaunch::kFailed:
    default:
        VKUAlerts::ShowAlertStr(txt_SomethingWentWrongTitle, txt_EditorLaunchFailedText, errorCode);
        return false;
    }
}

bool CKBEditorLauncher::OpenLibraryInEditor(const CRailSet* library)
{
    if (library == nullptr || library->GetFile().empty()) {
        VKUAlerts::ShowAlertStr(txt_SomethingWentWrongTitle, txt_EditorLaunchFailedText, kApplicationNotFound);
        return false;
    }
    return OpenFileInEditor(library->GetFile());
}

bool CKBEditorLauncher::OpenFileInEditor(const std::filesystem::path& library)
{
    int errorCode = 0;
    // The path as one argument, whatever characters it holds.
    if (Start({QString::fromStdString(library.string())}, errorCode) != ELaunch::kStarted) {
        VKUAlerts::ShowAlertStr(txt_SomethingWentWrongTitle, txt_EditorLaunchFailedText, errorCode);
        return false;
    }
    CStatusBar::Instance().PrintStr(txt_EditorLibraryOpenedStatus, library.filename().string().c_str());
    return true;
}
