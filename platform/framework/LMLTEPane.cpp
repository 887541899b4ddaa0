/*
 * Takes keys and commands for a multi-line text field. HandleKeyPress sorts each key into passed
 * up, refused with a beep, or given to the control implementation, and reports a user change only
 * when TypeKey answers true.
 */
#include "platform/framework/LMLTEPane.h"

#include "platform/framework/IWindowSystem.h"
#include "platform/framework/UKeyFilters.h"

LMLTEPane::LMLTEPane(const SPaneInfo& paneInfo, const SMLTEPaneInfo& info, LCommander* superCommander)
    : LTextEntryPane(paneInfo, SControlInfo{info.valueMessage, 0, 0, 0}, info.impID, info.text, info.textTraitsID,
                     superCommander),
      mEditable(info.editable), mWordWrap(info.wordWrap), mMaxChars(info.maxChars)
{
}

LMLTEPane::~LMLTEPane() = default;

void LMLTEPane::SetText(const std::string& macRomanText)
{
    SetDescriptor(macRomanText);
}

void LMLTEPane::SetEditable(bool editable)
{
    mEditable = editable;
    GetControlImp().StatesChanged();
}

bool LMLTEPane::HandleKeyPress(const EventRecord& keyEvent)
{
    EKeyStatus status = UKeyFilters::ClassifyKey(keyEvent);
    // Return without the command key becomes input before the pass-up test below, so it also
    // counts against the limit.
    if (status == EKeyStatus::PassUp && CharCodeOf(keyEvent) == char_Return && (keyEvent.modifiers & cmdKey) == 0) {
        status = EKeyStatus::Input;
    }
    if (status == EKeyStatus::PassUp) {
        return LCommander::HandleKeyPress(keyEvent);
    }
    // The limit holds back input only; a read-only or disabled field refuses edit keys too.
    if (!mEditable || !IsEnabled() || (status == EKeyStatus::Input && WouldExceed(1, mMaxChars))) {
        WindowSystem::Get().Beep();
        return true;
    }
    if (GetControlImp().TypeKey(keyEvent)) {
        UserChangedText();
    }
    return true;
}

bool LMLTEPane::ObeyCommand(CommandT command, void* ioParam)
{
    switch (command) {
    case msg_TabSelect:
        // A read-only field declines the tab selection; an accepted one leaves the text selection
        // as it was.
        return IsEnabled() && IsVisible() && mEditable;
    case cmd_SelectAll:
        SelectAll();
        return true;
    default:
        return LCommander::ObeyCommand(command, ioParam);
    }
}
