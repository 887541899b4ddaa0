#pragma once

#include "platform/framework/LApplication.h"
#include "platform/framework/ResourceFile.h"
#include "platform/framework/TCommandTable.h"
#include "platform/framework/UIndString.h"

#include <cstdint>
#include <string>

// An application whose commands are the rows of its command table (TCommandTable.h): command
// status and dispatch are look-ups in the table, everything else goes to the class library.
// TProgram derives from it and provides
//   static const TRow* FindRow(CommandT command)   the row that holds the command, or null
//   bool IsStarted() const                         the start-up is done
//   void RunCommandHandler(const TRow&, CommandT, void* ioParam)
// and may hide ObeyContextCommand (a program with contextual-menu rows) and StatusItemText (how
// a status rule's replacement menu text is read). The status rules need the conditions
// complete: the program declares `extern template class TTableApplication<...>` beside its
// class and instantiates it once where its conditions are known.
template <class TProgram, class TRow> class TTableApplication : public LApplication
{
public:
    void FindCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, std::uint16_t& outMark,
                           std::string& outName) override;
    bool ObeyCommand(CommandT command, void* ioParam) override;

    // A contextual menu's command: carried out on what the menu recorded. Without rows of
    // that kind: the class library's.
    bool ObeyContextCommand(CommandT command) { return LApplication::ObeyCommand(command, nullptr); }

    // The replacement text of a menu item.
    static std::string StatusItemText(std::int16_t list, std::int16_t item) { return UIndString::Get(list, item); }

private:
    TProgram& Self() { return static_cast<TProgram&>(*this); }
};

template <class TProgram, class TRow>
void TTableApplication<TProgram, TRow>::FindCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark,
                                                          std::uint16_t& outMark, std::string& outName)
{
    const TRow* row = TProgram::FindRow(command);
    if (GetState() == EProgramState::Quitting || !Self().IsStarted() || row == nullptr || !row->AnswersStatus()) {
        LApplication::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
        return;
    }
    const SStatusAnswer answer = TCommandTable<TRow>::StatusOf(Self(), *row, command);
    outEnabled = answer.enabled;
    if (answer.setsMark) {
        outUsesMark = true;
        outMark = answer.marked ? kMenuCheckMark : kMenuNoMark;
    }
    if (answer.name.item != 0) {
        outName = TProgram::StatusItemText(answer.name.list, answer.name.item);
    }
}

template <class TProgram, class TRow>
bool TTableApplication<TProgram, TRow>::ObeyCommand(CommandT command, void* ioParam)
{
    const TRow* row = TProgram::FindRow(command);
    if (row != nullptr && row->kind == ECommandKind::Context) {
        return Self().ObeyContextCommand(command);
    }
    if (row == nullptr || !row->AnswersStatus()) {
        return LApplication::ObeyCommand(command, ioParam);
    }
    // A command that is disabled now (a key or a toolbar click that came after the state
    // changed, or before the start-up was done) is dropped, never passed on.
    if (!Self().IsStarted() || !TCommandTable<TRow>::StatusOf(Self(), *row, command).enabled) {
        return true;
    }
    if (row->handler == nullptr) {
        return LApplication::ObeyCommand(command, ioParam);
    }
    Self().RunCommandHandler(*row, command, ioParam);
    return true;
}
