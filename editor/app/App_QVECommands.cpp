#include "editor/app/App_QVE.h"
#include "editor/app/UKBECommandTable.h"

#include "platform/framework/LMenu.h"

// Command dispatch and command status of the menus and keys: look-ups in the command table
// (UKBECommandTable).

namespace
{
bool AnswersStatus(const SKBECommandRow* row)
{
    return row != nullptr && (row->kind == EKBECommandKind::Menu || row->kind == EKBECommandKind::Pending);
}

SKBEStatusAnswer StatusOf(App_QVE& application, const SKBECommandRow& row, CommandT command)
{
    const SKBEStatusConditions is = SKBEStatusConditions::Now();
    SKBEStatusQuery query{application, is, int(command - row.command), SKBEStatusAnswer{}};
    if (row.kind == EKBECommandKind::Menu && row.status != nullptr) {
        row.status(query);
    }
    return query.answer;
}
} // namespace

void App_QVE::RunCommandHandler(const SKBECommandRow& row, CommandT command, void* ioParam)
{
    SKBECommandCall call{*this, command, int(command - row.command), ioParam};
    row.handler(call);
    // What the command changed shows in the menus' status.
    CommandStatusChanged();
}

void App_QVE::FindCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, std::uint16_t& outMark,
                                std::string& outName)
{
    if (GetState() == EProgramState::Quitting) {
        LApplication::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
        return;
    }
    const SKBECommandRow* row = UKBECommandTable::Find(command);
    if (!mStarted || !AnswersStatus(row)) {
        LApplication::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
        return;
    }
    const SKBEStatusAnswer answer = StatusOf(*this, *row, command);
    outEnabled = answer.enabled;
    if (answer.setsMark) {
        outUsesMark = true;
        outMark = answer.marked ? kMenuCheckMark : kMenuNoMark;
    }
}

bool App_QVE::ObeyCommand(CommandT command, void* ioParam)
{
    const SKBECommandRow* row = UKBECommandTable::Find(command);
    if (!AnswersStatus(row)) {
        return LApplication::ObeyCommand(command, ioParam);
    }
    // A command disabled now (a key that came after the state changed, or before the
    // start-up was done) is dropped, never passed on.
    if (!mStarted || !StatusOf(*this, *row, command).enabled) {
        return true;
    }
    if (row->handler == nullptr) {
        return LApplication::ObeyCommand(command, ioParam);
    }
    RunCommandHandler(*row, command, ioParam);
    return true;
}
