#include "app/Dialogs/CAboutDialog.h"

#include "app/QuorvelCommands.h"
#include "foundation/CErr/CErr.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/IEventLoop.h"
#include "platform/framework/LControl.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/StDialogHandler.h"
#include "platform/framework/TNeverDestroyed.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"
#include "platform/system/services/ISoundPlayer.h"
#include "ui/toolkit/dialogs/CAboutDialogWindow.h"
#include "ui/toolkit/dialogs/CAboutPane.h"
#include "ui/toolkit/dialogs/StEditorDialog.h"
#include "ui/toolkit/fields/VKUPP.h"

CAboutDialog& CAboutDialog::Instance()
{
    static TNeverDestroyed<CAboutDialog> dialog;
    return *dialog;
}

std::string CAboutDialog::MachineArchitecture()
{
    return Program::MachineArchitecture();
}

void CAboutDialog::Execute(LCommander* application)
{
    SoundPlayer::Get().Play(kSndAbout);
    StEditorDialog running(kDialogLayout, application, mDialogWindow);
    StDialogHandler& handler = running.Handler();
    PrepareDialog();

    auto* window = dynamic_cast<CAboutDialogWindow*>(mDialogWindow);
    CErr::CheckNull(window, __PRETTY_FUNCTION__, "Cast to CAboutDialogWindow failed for mDialogWindow");
    window->ShowHide(true);
    window->InstallDrawContentHandler();
    window->FadeIn();

    for (;;) {
        const MessageT message = handler.DoDialog();
        // Escape (and the end of a test's script) closes the box as OK does.
        if (message == msg_OK || message == kCloseMessage || message == msg_Cancel) {
            break;
        }
    }
    // The box goes once it has faded out; a loop that ends first (the program quitting)
    // closes it at once.
    window->FadeOut();
    EventLoop::Get().RunModal([window] { return !window->IsFading(); });
    window->ShowHide(false);
    mOKControl = nullptr;
}

void CAboutDialog::PrepareDialog()
{
    mOKControl = dynamic_cast<LControl*>(mDialogWindow->FindPaneByID(kOKButton));
    CErr::CheckNull(mOKControl, __PRETTY_FUNCTION__, "Can't find kAbtDlog_OkCtrl");
    mOKControl->Enable();
    mOKControl->SetDescriptor("OK");
    mOKControl->Refresh();

    const std::string version = MacRoman::FromUtf8(Program::Identity().version);
    if (!version.empty()) {
        VKUPP::SetPaneDescFromStrList(mDialogWindow, kVersionLabel, txt_AboutVersion, static_cast<int>(version.size()),
                                      version.c_str(), MachineArchitecture().c_str());
    } else {
        VKUPP::SetLStaticTextValue(mDialogWindow, kVersionLabel,
                                   MacRoman::FromUtf8(Program::Identity().name + " (\u2026)"));
    }
    LPane* about = mDialogWindow->FindPaneByID(kAboutPane);
    CErr::CheckNull(dynamic_cast<CAboutPane*>(about), __PRETTY_FUNCTION__, "Can't find kAbtDlog_AbtPane");
    about->Refresh();
}
