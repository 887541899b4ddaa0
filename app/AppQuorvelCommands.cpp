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

// The status of a Menu or Pending row.
SStatusAnswer StatusOf(AppQuorvel& application, const SCommandRow& row, CommandT command)
{
    CStatusConditions is;
    SStatusQuery query{application, is, int(command - row.command), SStatusAnswer{}};
    if (row.kind == ECommandKind::Menu && row.status != nullptr) {
        row.status(query);
    }
    return query.answer;
}

bool AnswersStatus(const SCommandRow* row)
{
    return row != nullptr && (row->kind == ECommandKind::Menu || row->kind == ECommandKind::Pending);
}
} // namespace

void AppQuorvel::RunCommandHandler(const SCommandRow& row, CommandT command, void* ioParam)
{
    SCommandCall call{*this, command, int(command - row.command), ioParam, std::string()};
    row.handler(call);
    // Commands select, deselect, move and remove elements: the information window shows the
    // selection as it is now.
    CInfoWindow::UpdateIfAny();
    if (!call.status.empty()) {
        CStatusBar::Instance().ShowText(call.status.substr(0, kStatusTextSize));
    }
}

void AppQuorvel::FindCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, std::uint16_t& outMark,
                                   std::string& outName)
{
    if (GetState() == EProgramState::Quitting) {
        LApplication::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
        return;
    }
    // Until the start-up is done the menus keep what they were built with.
    if (!mStarted) {
        return;
    }
    const SCommandRow* row = UCommandTable::Find(command);
    if (!AnswersStatus(row)) {
        LApplication::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
    } else {
        const SStatusAnswer answer = StatusOf(*this, *row, command);
        outEnabled = answer.enabled;
        if (answer.setsMark) {
            outUsesMark = true;
            outMark = answer.marked ? kMenuCheckMark : kMenuNoMark;
        }
        if (answer.name.item != 0) {
            outName = VKUStr::GetCStrFromIndString(answer.name.list, answer.name.item);
        }
    }
    // Each toolbar button's enabler follows its command.
    if (WindowShown(CQVWindows::kToolbar)) {
        SCommandStatus status;
        status.command = command;
        status.enabled = &outEnabled;
        ExecuteAttachments(msg_CommandStatusOfToolbar, &status);
    }
}

bool AppQuorvel::ObeyCommand(CommandT command, void* ioParam)
{
    const SCommandRow* row = UCommandTable::Find(command);
    if (row != nullptr && row->kind == ECommandKind::Context) {
        return ObeyContextCommand(command);
    }
    if (!AnswersStatus(row)) {
        return LApplication::ObeyCommand(command, ioParam);
    }
    // A command that is disabled now (a key or a toolbar click that came after the state
    // changed, or before the start-up was done) is dropped, never passed on.
    if (!mStarted || !StatusOf(*this, *row, command).enabled) {
        return true;
    }
    if (row->handler == nullptr) {
        return LApplication::ObeyCommand(command, ioParam);
    }
    RunCommandHandler(*row, command, ioParam);
    return true;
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
