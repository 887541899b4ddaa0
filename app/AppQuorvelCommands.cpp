#include "app/AppQuorvel.h"
#include "app/CStatusConditions.h"
#include "app/QuorvelCommands.h"
#include "app/UCommandTable.h"

#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/ResourceFile.h"
#include "ui/canvas/Info/CInfoWindow.h"
#include "ui/toolkit/resources/CQVWindows.h"
#include "ui/toolkit/toolbar/CStatusBar.h"

// Command dispatch and command status of the menus, the toolbar, the keys and the
// contextual menus: look-ups in the command table (UCommandTable).

namespace
{
// The status text of a command holds at most this many characters.
constexpr std::size_t kStatusTextSize = 127;

bool WindowShown(std::int32_t id)
{
    const LWindow* window = CQVWindows::Instance().GetWindow(id);
    return window != nullptr && window->IsShown();
}
} // namespace

template class TTableApplication<AppQuorvel, SCommandRow>;

void AppQuorvel::RunCommandHandler(const SCommandRow& row, CommandT command, void* ioParam)
{
    SCommandCall call{*this, command, int(command - row.command), ioParam, std::string()};
    row.handler(call);
    // Commands select, deselect, move and remove elements: the information window shows the
    // selection as it is now.
    CInfoWindow::UpdateIfAny();
    // Dialogs and other changes outside the undoer set the modified flag without a word: the
    // title's mark shows it after each command, as closing and quitting ask by it.
    UpdateWindowTitle();
    if (!call.status.empty()) {
        CStatusBar::Instance().ShowText(call.status.substr(0, kStatusTextSize));
    }
}

std::string AppQuorvel::StatusItemText(std::int16_t list, std::int16_t item)
{
    return VKUStr::GetCStrFromIndString(list, item);
}

void AppQuorvel::FindCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, std::uint16_t& outMark,
                                   std::string& outName)
{
    const bool quitting = GetState() == EProgramState::Quitting;
    if (!quitting && !mStarted) {
        return;
    }
    TTableApplication::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
    if (!quitting && WindowShown(CQVWindows::kToolbar)) {
        SCommandStatus status;
        status.command = command;
        status.enabled = &outEnabled;
        ExecuteAttachments(msg_CommandStatusOfToolbar, &status);
    }
}

bool AppQuorvel::ObeyContextCommand(CommandT command)
{
    const SCommandRow* row = UCommandTable::Find(command);
    if (row == nullptr || row->kind != ECommandKind::Context || row->handler == nullptr) {
        return LApplication::ObeyCommand(command, nullptr);
    }
    RunCommandHandler(*row, command, nullptr);
    return true;
}
