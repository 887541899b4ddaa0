/*
 * Lets the keyboard work a dialog's default and cancel buttons. Both are kept as pane ids and
 * looked up again at each use, so a button that is gone simply fails to be pressed. Creation goes
 * through the same setters as later changes, and these also make the dialog a listener of the
 * buttons. A key that presses a button and a message that comes back from one are separate paths:
 * the first ends in a simulated click, the second goes up the command chain.
 */
#include "platform/framework/LDialogBox.h"

#include "platform/framework/LControl.h"
#include "platform/framework/LPushButton.h"

LDialogBox::LDialogBox(const SWindowInfo& info, const SDialogBoxInfo& dialogInfo, LCommander* superCommander)
    : LWindow(info, superCommander), mDialogInfo(dialogInfo)
{
}

LDialogBox::~LDialogBox() = default;

// The ids given at construction are applied only here, because the setters search the dialog's
// panes.
void LDialogBox::FinishCreateSelf()
{
    SetDefaultButton(mDialogInfo.defaultButtonID);
    SetCancelButton(mDialogInfo.cancelButtonID);
}

void LDialogBox::SetDefaultButton(PaneIDT buttonID)
{
    // The previous button loses its default look only when the id really changes; when creation
    // passes the stored id again, nothing is undone.
    if (auto* old = dynamic_cast<LPushButton*>(FindPaneByID(mDialogInfo.defaultButtonID));
        old != nullptr && mDialogInfo.defaultButtonID != buttonID) {
        old->SetDefaultButton(false);
    }
    mDialogInfo.defaultButtonID = buttonID;
    if (buttonID == 0) {
        return;
    }
    LPane* pane = FindPaneByID(buttonID);
    if (auto* button = dynamic_cast<LPushButton*>(pane)) {
        button->SetDefaultButton(true);
    }
    // Listening needs only an LControl, while the default look needs an LPushButton, so another
    // kind of control can still serve as the default.
    if (auto* control = dynamic_cast<LControl*>(pane)) {
        control->AddListener(this);
    }
}

void LDialogBox::SetCancelButton(PaneIDT buttonID)
{
    mDialogInfo.cancelButtonID = buttonID;
    if (auto* control = dynamic_cast<LControl*>(FindPaneByID(buttonID))) {
        control->AddListener(this);
    }
}

bool LDialogBox::PressButton(PaneIDT buttonID)
{
    auto* button = buttonID != 0 ? dynamic_cast<LControl*>(FindPaneByID(buttonID)) : nullptr;
    if (button == nullptr || !button->IsEnabled() || !button->IsVisible()) {
        return false;
    }
    button->SimulateHotSpotClick(1);
    return true;
}

bool LDialogBox::HandleKeyPress(const EventRecord& keyEvent)
{
    std::uint8_t character = CharCodeOf(keyEvent);
    bool command = (keyEvent.modifiers & cmdKey) != 0;
    // PressButton comes last in the condition, so an unrelated key presses nothing, and a press
    // that fails lets the key go on to LWindow.
    if (!command && (character == char_Return || character == char_Enter) && PressButton(mDialogInfo.defaultButtonID)) {
        return true;
    }
    if (((!command && character == char_Escape) || (command && character == '.')) &&
        PressButton(mDialogInfo.cancelButtonID)) {
        return true;
    }
    return LWindow::HandleKeyPress(keyEvent);
}

void LDialogBox::ListenToMessage(MessageT message, void* ioParam)
{
    ProcessCommand(message, ioParam);
}
