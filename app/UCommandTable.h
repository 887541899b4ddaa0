#pragma once

#include "app/QuorvelCommands.h"
#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/TCommandTable.h"
#include "ui/canvas/Tools/CToolMode.h"

#include <cstdint>
#include <span>
#include <string>

class AppQuorvel;
class CStatusConditions;

// The program's command table: one row per command (or per numbered family of commands,
// such as the ten grid spacings) with its status rule, its handler, its toolbar button and
// its keys (plain keys, no Command key, that run the handler while a layout is open; as they
// always have, they skip the status rule: zooming works while a polygon is drawn). The
// application's FindCommandStatus, ObeyCommand and ObeyContextCommand look
// commands up here; the toolbar builds its buttons and the key handling reads its keys from
// the same rows. A command no row holds belongs to the class library.

// The row types, the look-ups and the dispatch are the class library's (TCommandTable.h); a
// Quorvel row adds its toolbar buttons.
using SStatusQuery = TStatusQuery<AppQuorvel, CStatusConditions>;
using SCommandCall = TCommandCall<AppQuorvel>;
using TStatusRule = void (*)(SStatusQuery&);
using TCommandHandler = void (*)(SCommandCall&);

// A toolbar button: where it stands (its segment, and its order among the segment's
// buttons, smallest first), its icon file in the bundle folder "Icons" and its label. Its
// pane is the tool's (CToolMode::kFirstToolButtonID + mode) or, for any other button,
// CommandButtonPane(label). No icon: no button.
struct SToolbarButton
{
    std::int8_t segment = tbseg_None;
    std::int8_t order = 0;
    const char* icon = nullptr;
    STextKey label{};

    bool Exists() const { return icon != nullptr; }
};

using SCommandRow = TCommandRow<AppQuorvel, CStatusConditions, SToolbarButton>;

// A tool of the canvas: its toolbar button (whose value message chooses the tool) and its
// key, a letter taken in either case.
struct SToolRow
{
    tToolMode mode;
    SToolbarButton button;
    char key;
};

// The toolbar buttons that send neither a command nor a tool: the colour and line-width
// buttons, and a spare that no segment shows.
struct SControlRow
{
    SToolbarButton button;
};

class UCommandTable
{
public:
    // The row that holds the command; null for a command of the class library.
    static const SCommandRow* Find(CommandT command);
    // The row whose keys hold the character; null for none.
    static const SCommandRow* FindKey(char character);
    // The tool whose key is the letter (either case); null for none.
    static const SToolRow* FindToolKey(char character);
    // The tool whose toolbar button reports the message; null for none.
    static const SToolRow* FindToolButton(MessageT message);

    static std::span<const SCommandRow> Rows();
    static std::span<const SToolRow> Tools();
    static std::span<const SControlRow> Controls();

private:
    // The contextual menu's cut, copy and delete of the element clicked.
    static void ContextCutCopyDelete(SCommandCall& call, bool toClipboard, bool remove);
};
