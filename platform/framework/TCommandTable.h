#pragma once

#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/FrameworkTypes.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// A program's command table: one row per command (or per numbered family of commands, such
// as the recent files) with its status rule, its handler and its keys. Each program keeps its
// rows; the row types, the look-ups and the dispatch (TTableApplication) are these, over the
// program and the conditions its status rules ask about. A command no row holds belongs to
// the class library.

// A text of the language file's string lists that replaces a menu item's (item 0: none).
// Made from any key with a list and an item, so that a program's own text keys serve.
struct SStatusText
{
    std::int16_t list = 0;
    std::int16_t item = 0;

    constexpr SStatusText() = default;
    template <class TKey>
    constexpr SStatusText(TKey key) // NOLINT(google-explicit-constructor): a program's text key is one
        : list(key.list), item(key.item)
    {
    }
};

// What the status rule says of one command.
struct SStatusAnswer
{
    bool enabled = false;
    bool setsMark = false;
    bool marked = false;
    SStatusText name{};

    void Mark(bool on)
    {
        setsMark = true;
        marked = on;
    }
};

// What a status rule is asked with: the conditions, worked out as far as the rule needs (each
// the first time it is asked), and the command's place in its family (0 for a single command).
template <class TProgram, class TConditions> struct TStatusQuery
{
    TProgram& application;
    TConditions& is;
    int index;
    SStatusAnswer answer;
};

// What a handler is called with; a program may show status afterwards (Quorvel in its status
// bar).
template <class TProgram> struct TCommandCall
{
    TProgram& application;
    CommandT command;
    int index;
    void* ioParam;
    std::string status;
};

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

// The keys of a row, as no pane took them. In a family each character runs the family's
// command of its place (the first character the first command); in a single row every
// character runs the command. A key counts with its modifiers: one of anyOf down (none
// asked: any), all of allOf down, none of noneOf.
struct SCommandKeys
{
    const char* characters = nullptr;
    std::uint16_t anyOf = 0;
    std::uint16_t allOf = 0;
    std::uint16_t noneOf = 0;

    // The command of the row's family the key runs; 0: not one of these keys.
    CommandT CommandOf(char character, std::uint16_t modifiers, CommandT first, CommandT last) const
    {
        if (characters == nullptr || character == '\0') {
            return 0;
        }
        const std::size_t place = std::string_view(characters).find(character);
        if (place == std::string_view::npos || (anyOf != 0 && (modifiers & anyOf) == 0) ||
            (modifiers & allOf) != allOf || (modifiers & noneOf) != 0) {
            return 0;
        }
        if (first == last) {
            return first;
        }
        const CommandT command = first + CommandT(place);
        return command <= last ? command : 0;
    }
};

// A row of no toolbar: the program has none.
struct SNoToolbarButton
{
};

template <class TProgram, class TConditions, class TButton = SNoToolbarButton> struct TCommandRow
{
    using Program = TProgram;
    using Conditions = TConditions;
    using Query = TStatusQuery<TProgram, TConditions>;
    using Call = TCommandCall<TProgram>;
    using StatusRule = void (*)(Query&);
    using Handler = void (*)(Call&);

    CommandT command;
    // The family's last command; 0: the row holds command alone.
    CommandT last = 0;
    ECommandKind kind = ECommandKind::Menu;
    StatusRule status = nullptr;
    Handler handler = nullptr;
    TButton button{};
    // Quorvel's undo command has two buttons, undo and redo, both sending it.
    TButton secondButton{};
    SCommandKeys keys{};

    CommandT Last() const { return last != 0 ? last : command; }
    bool Holds(CommandT id) const { return id >= command && id <= Last(); }
    // The row answers the command's status (Menu and Pending rows).
    bool AnswersStatus() const { return kind == ECommandKind::Menu || kind == ECommandKind::Pending; }
};

// The status rule of a command that needs every condition of the set (an empty set: always).
template <std::uint32_t kNeeds, class TQuery> void Needs(TQuery& query)
{
    query.answer.enabled = query.is.All(kNeeds);
}

// The look-ups over a program's rows.
template <class TRow> class TCommandTable
{
public:
    // The row that holds the command; null for a command of the class library.
    static const TRow* Find(std::span<const TRow> rows, CommandT command)
    {
        for (const TRow& row : rows) {
            if (row.Holds(command)) {
                return &row;
            }
        }
        return nullptr;
    }

    // The row whose keys hold the character with these modifiers, and the command it runs;
    // null for none.
    static const TRow* FindKey(std::span<const TRow> rows, char character, std::uint16_t modifiers,
                               CommandT* outCommand = nullptr)
    {
        for (const TRow& row : rows) {
            if (const CommandT command = row.keys.CommandOf(character, modifiers, row.command, row.Last())) {
                if (outCommand != nullptr) {
                    *outCommand = command;
                }
                return &row;
            }
        }
        return nullptr;
    }

    // The status of a Menu or Pending row: a pending row is disabled.
    static SStatusAnswer StatusOf(typename TRow::Program& application, const TRow& row, CommandT command)
    {
        typename TRow::Conditions is;
        typename TRow::Query query{application, is, int(command - row.command), SStatusAnswer{}};
        if (row.kind == ECommandKind::Menu && row.status != nullptr) {
            row.status(query);
        }
        return query.answer;
    }
};
