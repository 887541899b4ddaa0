#include "platform/framework/LTabGroup.h"

#include <algorithm>

LTabGroup::LTabGroup() = default;

LTabGroup::LTabGroup(LCommander* superCommander) : LCommander(superCommander)
{
}

bool LTabGroup::HandleKeyPress(const EventRecord& keyEvent)
{
    constexpr std::uint16_t kOtherModifiers = cmdKey | optionKey | controlKey;
    if (CharCodeOf(keyEvent) == char_Tab && (keyEvent.modifiers & kOtherModifiers) == 0) {
        RotateTarget((keyEvent.modifiers & shiftKey) != 0);
        return true;
    }
    return LCommander::HandleKeyPress(keyEvent);
}

bool LTabGroup::ObeyCommand(CommandT command, void* ioParam)
{
    if (command == msg_TabSelect) {
        return false;
    }
    return LCommander::ObeyCommand(command, ioParam);
}

void LTabGroup::BeTarget()
{
    RotateTarget(false);
}

bool LTabGroup::RotateTarget(bool backward)
{
    return RotateAmong(GetSubCommanders(), backward);
}

// A copy of the commanders: taking the target may change the chain.
bool LTabGroup::RotateAmong(std::vector<LCommander*> subs, bool backward)
{
    auto count = std::int32_t(subs.size());
    if (count == 0) {
        return false;
    }
    // The sub-commander on duty now (the target or one of its super-commanders), if any.
    std::int32_t current = -1;
    for (std::int32_t i = 0; i < count; ++i) {
        if (subs[std::size_t(i)]->IsOnDuty()) {
            current = i;
            break;
        }
    }
    std::int32_t step = backward ? -1 : 1;
    std::int32_t index = current >= 0 ? current : (backward ? 0 : count - 1);
    for (std::int32_t tried = 0; tried < count; ++tried) {
        index = (index + step + count) % count;
        LCommander* candidate = subs[std::size_t(index)];
        if (candidate->ProcessCommand(msg_TabSelect, nullptr)) {
            LCommander::SwitchTarget(candidate);
            return true;
        }
    }
    return false;
}
