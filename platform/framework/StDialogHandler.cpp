#include "platform/framework/StDialogHandler.h"

#include "platform/framework/IEventLoop.h"
#include "platform/framework/LControl.h"
#include "platform/framework/LWindow.h"

StDialogHandler::StDialogHandler(std::int32_t layoutID, LCommander* superCommander) : LCommander(superCommander)
{
    Adopt(LWindow::MakeWindow(layoutID, this));
}

StDialogHandler::StDialogHandler(std::unique_ptr<LWindow> dialog, LCommander* superCommander)
    : LCommander(superCommander)
{
    Adopt(std::move(dialog));
}

StDialogHandler::~StDialogHandler()
{
    mDialog.reset();
}

void StDialogHandler::Adopt(std::unique_ptr<LWindow> dialog)
{
    mDialog = std::move(dialog);
    if (!mDialog) {
        return;
    }
    mDialog->SetSuperCommander(this);
    LControl::LinkListenerToControls(this, mDialog.get());
}

MessageT StDialogHandler::DoDialog()
{
    mMessage = msg_Nothing;
    if (EventLoop::Get().RunOneTurn() == ELoopTurn::RanOut && mMessage == msg_Nothing) {
        // Nothing more will come (a script ran out, the program quits): as the user
        // cancelled.
        return msg_Cancel;
    }
    return mMessage;
}

void StDialogHandler::ListenToMessage(MessageT message, void* ioParam)
{
    if (message != msg_Nothing) {
        mMessage = message;
    }
}

bool StDialogHandler::HandleKeyPress(const EventRecord& keyEvent)
{
    return false;
}

bool StDialogHandler::ObeyCommand(CommandT command, void* ioParam)
{
    return true;
}

void StDialogHandler::FindCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, std::uint16_t& outMark,
                                        std::string& outName)
{
    outEnabled = false;
}
