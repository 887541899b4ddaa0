#pragma once

#include "platform/framework/LCommander.h"

#include <vector>

// Moves the target among its sub-commanders with Tab (to the next, Shift-Tab to the
// previous, wrapping round), in the order they joined it; a sub-commander is skipped when
// it does not accept msg_TabSelect (ObeyCommand answering false: a hidden or disabled
// field). Edit fields of a dialog are made below it ('tabg').
class LTabGroup : public LCommander
{
public:
    // Below the default commander.
    LTabGroup();
    explicit LTabGroup(LCommander* superCommander);

    bool HandleKeyPress(const EventRecord& keyEvent) override;
    // msg_TabSelect stops here: a sub-commander that does not answer it does not take it.
    bool ObeyCommand(CommandT command, void* ioParam) override;
    // Becoming the target hands the target on to the first sub-commander that takes it.
    void BeTarget() override;

    // Moves the target to the next (or previous) sub-commander that accepts it; false when
    // none does.
    bool RotateTarget(bool backward);
    // The same over commanders given in their order: from the one on duty (or from either
    // end when none is), wrapping round.
    static bool RotateAmong(std::vector<LCommander*> commanders, bool backward);
};
