#pragma once

#include "platform/framework/LCommander.h"
#include "platform/framework/LListener.h"
#include "platform/framework/StNestedLoop.h"

#include <cstdint>
#include <memory>

class LWindow;

// Runs a modal dialog: owns the dialog (made from a layout, or given), becomes its
// super-commander, listens to every control in it, and makes the dialog the target. The
// caller shows the dialog and calls DoDialog until it has the answer it waits for:
//
//     StDialogHandler handler(kDialogLayout, application);
//     handler.GetDialog()->Show();
//     for (;;) {
//         MessageT message = handler.DoDialog();
//         if (message == msg_OK || message == msg_Cancel) break;
//     }
//
// DoDialog handles what is pending (one turn of the event loop) and answers the last message
// a control sent meanwhile, or 0. When the event loop has nothing more to give (a test's
// script ran out, the program is quitting) it answers msg_Cancel, so no loop like the one
// above can hang.
class StDialogHandler : public LCommander, public LListener
{
public:
    StDialogHandler(std::int32_t layoutID, LCommander* superCommander);
    StDialogHandler(std::unique_ptr<LWindow> dialog, LCommander* superCommander);
    ~StDialogHandler() override;
    StDialogHandler(const StDialogHandler&) = delete;
    StDialogHandler& operator=(const StDialogHandler&) = delete;

    // Null when the layout could not be made.
    LWindow* GetDialog() const { return mDialog.get(); }

    MessageT DoDialog();
    MessageT GetLastMessage() const { return mMessage; }
    void SetLastMessage(MessageT message) { mMessage = message; }

    void ListenToMessage(MessageT message, void* ioParam) override;
    bool HandleKeyPress(const EventRecord& keyEvent) override;
    // Keys and commands nobody in the dialog took stop here, except quit (commands of the
    // menu bar are disabled while a modal dialog is up).
    bool ObeyCommand(CommandT command, void* ioParam) override;
    void FindCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, std::uint16_t& outMark,
                           std::string& outName) override;

private:
    void Adopt(std::unique_ptr<LWindow> dialog);

    // The dialog's turns run inside the caller's handler for as long as it is up.
    StNestedLoop mNested;
    std::unique_ptr<LWindow> mDialog;
    MessageT mMessage = 0;
};
