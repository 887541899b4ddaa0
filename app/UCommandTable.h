#pragma once

#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/FrameworkMessages.h"
#include "ui/canvas/Tools/CToolMode.h"

#include <cstdint>
#include <span>
#include <string>

class AppQuorvel;
class CStatusConditions;

// The program's command table: one row per command (or per numbered family of commands,
// such as the ten grid spacings) with its status rule, its handler, its toolbar button and
// its keys. The application's FindCommandStatus, ObeyCommand and ObeyContextCommand look
// commands up here; the toolbar builds its buttons and the key handling reads its keys from
// the same rows. A command no row holds belongs to the class library.

// What the status rule says of one command.
struct SStatusAnswer
{
    bool enabled = false;
    bool setsMark = false;
    bool marked = false;
    // The text that replaces the menu item's; item 0: none.
    STextKey name{};

    void Mark(bool on)
    {
        setsMark = true;
        marked = on;
    }
};

// What a status rule is asked with: the conditions, worked out as far as the rule needs, and
// the command's place in its family (0 for a single command).
struct SStatusQuery
{
    AppQuorvel& application;
    CStatusConditions& is;
    int index;
    SStatusAnswer answer;
};

// What a handler is called with; status is shown in the status bar after it returns.
struct SCommandCall
{
    AppQuorvel& application;
    CommandT command;
    int index;
    void* ioParam;
    std::string status;
};

using TStatusRule = void (*)(SStatusQuery&);
using TCommandHandler = void (*)(SCommandCall&);

enum class ECommandKind : std::uint8_t
{
    // A menu, toolbar or key command: enabled by its status rule; a disabled one is dropped
    // as handled. Without a handler the class library carries it out once enabled.
    Menu,
    // Not built yet: always disabled, and dropped. Enabling it is giving the row a status
    // rule and a handler and making it a Menu row.
    Pending,
    // The class library's (about, quit, undo): its status and handling are the library's.
    ClassLibrary,
    // A contextual menu's: carried out on the pane the menu recorded, without a status
    // rule (the menu is built for what was clicked).
    Context
};

// A toolbar button: its slot (pane and value message kFirstButtonID + slot, label item
// slot + 1) and its icon file in the bundle folder "Icons". slot -1: no button.
struct SToolbarButton
{
    std::int32_t slot = -1;
    const char* icon = nullptr;
};

struct SCommandRow
{
    CommandT command;
    // The family's last command; 0: the row holds command alone.
    CommandT last = 0;
    ECommandKind kind = ECommandKind::Menu;
    TStatusRule status = nullptr;
    TCommandHandler handler = nullptr;
    SToolbarButton button{};
    // The undo command has two buttons, undo and redo, both sending it.
    SToolbarButton secondButton{};
    // Plain keys (no Command key) that run the handler while a layout is open. As they
    // always have, they skip the status rule: zooming works while a polygon is drawn.
    const char* keys = nullptr;

    CommandT Last() const { return last != 0 ? last : command; }
    bool Holds(CommandT id) const { return id >= command && id <= Last(); }
};

// A tool of the canvas: its toolbar button (whose value message chooses the tool) and its
// key, a letter taken in either case.
struct SToolRow
{
    tToolMode mode;
    SToolbarButton button;
    char key;
};

// The toolbar buttons that send neither a command nor a tool: the colour and line-width
// buttons and the spare slot.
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
