#include "platform/framework/LTextEntryPane.h"

namespace
{
LCommander* SuperOrDefault(LCommander* superCommander)
{
    return superCommander != nullptr ? superCommander : LCommander::GetDefaultCommander();
}
} // namespace

LTextEntryPane::LTextEntryPane(const SPaneInfo& paneInfo, const SControlInfo& controlInfo, FourCharCode impID,
                               const std::string& macRomanText, std::int16_t textTraitsID, LCommander* superCommander)
    : LControlPane(paneInfo, controlInfo, impID, macRomanText, textTraitsID), LCommander(SuperOrDefault(superCommander))
{
}

LTextEntryPane::~LTextEntryPane() = default;

void LTextEntryPane::SelectAll()
{
    SetSelection(0, std::int32_t(GetDescriptor().size()));
}

void LTextEntryPane::SetSelection(std::int32_t start, std::int32_t end)
{
    GetControlImp().SetSelection(start, end);
}

void LTextEntryPane::GetSelection(std::int32_t& outStart, std::int32_t& outEnd) const
{
    GetControlImp().GetSelection(outStart, outEnd);
}

bool LTextEntryPane::WouldExceed(std::int32_t insertLength, std::int32_t maxChars) const
{
    return insertLength > RoomLeft(maxChars);
}

std::int32_t LTextEntryPane::RoomLeft(std::int32_t maxChars) const
{
    std::int32_t start = 0;
    std::int32_t end = 0;
    GetSelection(start, end);
    return maxChars - (std::int32_t(GetDescriptor().size()) - (end - start));
}

void LTextEntryPane::UserChangedText()
{
    if (GetValueMessage() != msg_Nothing) {
        BroadcastMessage(GetValueMessage(), this);
    }
}

void LTextEntryPane::BeTarget()
{
    GetControlImp().FocusChanged(true);
}

void LTextEntryPane::DontBeTarget()
{
    GetControlImp().FocusChanged(false);
    ExecuteAttachments(msg_DontBeTarget, nullptr);
}

void LTextEntryPane::ClickSelf(const SMouseDownEvent& mouseDown)
{
    if (!IsEnabled()) {
        return;
    }
    if (!IsTarget()) {
        LCommander::SwitchTarget(this);
    }
    LControlPane::ClickSelf(mouseDown);
}
