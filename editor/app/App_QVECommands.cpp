#include "editor/app/App_QVE.h"
#include "editor/app/CKBEStatusConditions.h"
#include "editor/app/UKBECommandTable.h"
#include "editor/windows/CKBEMainWindow.h"

// What a command of the table does after its handler; dispatch and command status are the
// class library's look-ups in the command table (UKBECommandTable).

template class TTableApplication<App_QVE, SKBECommandRow>;

bool App_QVE::ObeyCommand(CommandT command, void* ioParam)
{
    // Whatever command comes, from a menu or a key, what a field holds but has not taken yet
    // is taken first: the command works on it, and Save saves it.
    if (mPanes != nullptr && FindRow(command) != nullptr) {
        mPanes->CompleteUntakenEdit();
    }
    return TTableApplication::ObeyCommand(command, ioParam);
}

void App_QVE::RunCommandHandler(const SKBECommandRow& row, CommandT command, void* ioParam)
{
    SKBECommandCall call{*this, command, int(command - row.command), ioParam};
    row.handler(call);
    // What the command changed shows in the menus' status.
    CommandStatusChanged();
}
