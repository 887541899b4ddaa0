#include "editor/app/App_QVE.h"
#include "editor/app/CKBEStatusConditions.h"
#include "editor/app/UKBECommandTable.h"

// What a command of the table does after its handler; dispatch and command status are the
// class library's look-ups in the command table (UKBECommandTable).

template class TTableApplication<App_QVE, SKBECommandRow>;

void App_QVE::RunCommandHandler(const SKBECommandRow& row, CommandT command, void* ioParam)
{
    SKBECommandCall call{*this, command, int(command - row.command), ioParam};
    row.handler(call);
    // What the command changed shows in the menus' status.
    CommandStatusChanged();
}
