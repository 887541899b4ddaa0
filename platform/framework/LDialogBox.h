#pragma once

#include "platform/framework/LListener.h"
#include "platform/framework/LWindow.h"

class LControl;

// The buttons of a dialog that the keyboard presses: Return and Enter press the default
// button, Escape and Command-period the cancel button. 0: none.
struct SDialogBoxInfo
{
    PaneIDT defaultButtonID = 0;
    PaneIDT cancelButtonID = 0;
};

// A window with a default and a cancel button. The keys press them as a click would
// (SimulateHotSpotClick): the button shows the press and broadcasts its value message
// (msg_OK 900 and msg_Cancel 901 for the usual buttons) to its listeners, among them the
// dialog's handler. A disabled or hidden button is not pressed and the key goes on up.
//
// As a listener, a dialog passes the messages of the controls it listens to up the chain
// as commands (ProcessCommand), so a modeless dialog's owner sees them.
class LDialogBox : public LWindow, public LListener
{
public:
    LDialogBox(const SWindowInfo& info, const SDialogBoxInfo& dialogInfo, LCommander* superCommander);
    ~LDialogBox() override;

    // The button (a control with that pane id) becomes the default or cancel button; the
    // default button is drawn as such.
    void SetDefaultButton(PaneIDT buttonID);
    void SetCancelButton(PaneIDT buttonID);
    PaneIDT GetDefaultButtonID() const { return mDialogInfo.defaultButtonID; }
    PaneIDT GetCancelButtonID() const { return mDialogInfo.cancelButtonID; }

    bool HandleKeyPress(const EventRecord& keyEvent) override;
    void ListenToMessage(MessageT message, void* ioParam) override;

protected:
    // Makes the default button look so and listens to both buttons.
    void FinishCreateSelf() override;
    // Presses the button: false when it is missing, disabled or hidden.
    bool PressButton(PaneIDT buttonID);

private:
    SDialogBoxInfo mDialogInfo;
};
