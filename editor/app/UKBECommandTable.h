#pragma once

#include "platform/framework/TCommandTable.h"

#include <cstdint>
#include <span>

class App_QVE;
class CKBEStatusConditions;

// The library editor's command table: one row per command (or per numbered family, such as
// the ten recent files) with its status rule, its handler and its keys. App_QVE's
// FindCommandStatus, ObeyCommand and key handling look commands up here; a command no row
// holds belongs to the class library. A pending row already carries its status rule: building the command is
// giving the row its handler and dropping `.kind = K::Pending` (UKBECommandTableTest then
// checks its menu item against the status table).

// The row types, the look-ups and the dispatch are the class library's (TCommandTable.h).
using SKBEStatusQuery = TStatusQuery<App_QVE, CKBEStatusConditions>;
using SKBECommandCall = TCommandCall<App_QVE>;
using SKBECommandRow = TCommandRow<App_QVE, CKBEStatusConditions>;

class UKBECommandTable
{
public:
    // The row that holds the command; null for a command of the class library.
    static const SKBECommandRow* Find(CommandT command);
    // The row whose keys hold the key with its modifiers, and the command it runs; null for none.
    static const SKBECommandRow* FindKey(char character, std::uint16_t modifiers, CommandT* outCommand);
    static std::span<const SKBECommandRow> Rows();
};
