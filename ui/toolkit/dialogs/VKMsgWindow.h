#pragma once

#include "platform/framework/LBroadcaster.h"
#include "platform/framework/LListener.h"
#include "platform/framework/LWindow.h"

// A modeless window whose owner decides what closing it means ('MsWn'): the close command
// (the menu's Close, the close box) does not close it but tells its listeners
// (msg_CloseRequested), and the messages of its controls are passed on to its listeners too.
class VKMsgWindow : public LWindow, public LBroadcaster, public LListener
{
public:
    static constexpr FourCharCode class_ID = MakeFourCharCode("MsWn");
    // Sent, without a parameter, instead of closing.
    static constexpr MessageT msg_CloseRequested = 99999;

    VKMsgWindow(const SWindowInfo& info, LCommander* superCommander);

    // Lets layouts name the class (a document window unless its layout gives the kind).
    static void RegisterClass();
    ~VKMsgWindow() override;

    // Close is enabled, as in every window, while the window has a close box and is shown.
    bool ObeyCommand(CommandT command, void* ioParam) override;

    // A control's message, for the listeners.
    void ListenToMessage(MessageT message, void* ioParam) override;

protected:
    // Listens to every control of the window.
    void FinishCreateSelf() override;
};
