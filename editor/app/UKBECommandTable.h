#pragma once

#include "editor/app/KitbenchIds.h"
#include "foundation/VKUStr/STextKey.h"

#include <cstdint>
#include <span>

class App_QVE;

// The library editor's command table: one row per command (or per numbered family, such as
// the ten recent files) with its status rule and its handler. App_QVE's FindCommandStatus and
// ObeyCommand look commands up here and do nothing else; a command no row holds belongs to
// the class library.

// The states a status rule asks about, worked out once per question.
struct SKBEStatusConditions
{
    bool lib = false;   // a library is open
    bool elem = false;  // an element is active
    bool comp = false;  // a component is active
    bool mod = false;   // the library has unsaved changes
    bool flex = false;  // the active element holds a flex track
    bool track = false; // the active element holds a straight, curve or flex track
    bool multi = false; // the active element has more than one component

    // From the shared editing state.
    static SKBEStatusConditions Now();
};

struct SKBEStatusAnswer
{
    bool enabled = false;
    bool setsMark = false;
    bool marked = false;

    void Mark(bool on)
    {
        setsMark = true;
        marked = on;
    }
};

struct SKBEStatusQuery
{
    App_QVE& application;
    const SKBEStatusConditions& is;
    // The command's place in its family (0 for a single command).
    int index;
    SKBEStatusAnswer answer;
};

struct SKBECommandCall
{
    App_QVE& application;
    CommandT command;
    int index;
    void* ioParam;
};

using TKBEStatusRule = void (*)(SKBEStatusQuery&);
using TKBECommandHandler = void (*)(SKBECommandCall&);

enum class EKBECommandKind : std::uint8_t
{
    // Enabled by its status rule; a disabled one is dropped as handled. Without a handler
    // the class library carries it out once enabled (Close, a submenu's item).
    Menu,
    // Not built yet: always disabled, and dropped. Enabling it is giving the row a status
    // rule and a handler and making it a Menu row.
    Pending,
    // The class library's (About, Quit): its status and handling are the library's.
    ClassLibrary
};

struct SKBECommandRow
{
    CommandT command;
    // The family's last command; 0: the row holds command alone.
    CommandT last = 0;
    EKBECommandKind kind = EKBECommandKind::Menu;
    TKBEStatusRule status = nullptr;
    TKBECommandHandler handler = nullptr;

    CommandT Last() const { return last != 0 ? last : command; }
    bool Holds(CommandT id) const { return id >= command && id <= Last(); }
};

class UKBECommandTable
{
public:
    // The row that holds the command; null for a command of the class library.
    static const SKBECommandRow* Find(CommandT command);
    static std::span<const SKBECommandRow> Rows();
};
