#pragma once

#include <cstdint>
#include <string>

// Messages of broadcasters and attachments, and command numbers of the chain of command.
// Plain integers, as the class library had them.
using MessageT = std::int32_t;
using CommandT = std::int32_t;

inline constexpr MessageT msg_Nothing = 0;
// An attachment made for this message sees every message its host gets.
inline constexpr MessageT msg_AnyMessage = -2;

// Dialog buttons end their modal dialog with these.
inline constexpr MessageT msg_OK = 900;
inline constexpr MessageT msg_Cancel = 901;

// What hosts let their attachments see before they act themselves.
inline constexpr MessageT msg_Event = 810;
inline constexpr MessageT msg_DrawOrPrint = 811;   // parameter: SRect32* local frame
inline constexpr MessageT msg_Click = 812;         // parameter: SMouseDownEvent*
inline constexpr MessageT msg_AdjustCursor = 813;  // parameter: const EventRecord*
inline constexpr MessageT msg_KeyPress = 814;      // parameter: const EventRecord*
inline constexpr MessageT msg_CommandStatus = 815; // parameter: SCommandStatus*
inline constexpr MessageT msg_PostAction = 816;    // parameter: std::unique_ptr<LAction>*
// A contextual click (Control-click or the secondary button): offered to the attachments of
// the pane under it and then of each of its superviews, until one takes it; a click nobody
// takes is an ordinary click. Parameter: SMouseDownEvent*.
inline constexpr MessageT msg_ContextClick = 817;

// Control messages: a control was clicked (parameter: the LControl*; radio groups follow
// it), and the tab group asks a commander whether it takes the keyboard by tabbing (an
// ObeyCommand answer of true accepts).
inline constexpr MessageT msg_TabSelect = 201;
inline constexpr MessageT msg_ControlClicked = 203;

// The mouse tracker's position report (parameter: const SPoint32*, global coordinates).
inline constexpr MessageT msg_MouseTracked = 210;

// What a text field's attachments see when it stops being the target: the keyboard focus
// left it (no parameter). Input verifiers check the field's value then.
inline constexpr MessageT msg_DontBeTarget = 818;

inline constexpr CommandT cmd_Nothing = 0;
inline constexpr CommandT cmd_About = 1;
inline constexpr CommandT cmd_New = 2;
inline constexpr CommandT cmd_Open = 3;
inline constexpr CommandT cmd_Close = 4;
inline constexpr CommandT cmd_Save = 5;
inline constexpr CommandT cmd_SaveAs = 6;
inline constexpr CommandT cmd_Revert = 7;
inline constexpr CommandT cmd_PageSetup = 8;
inline constexpr CommandT cmd_Print = 9;
inline constexpr CommandT cmd_Quit = 10;
inline constexpr CommandT cmd_Cut = 12;
inline constexpr CommandT cmd_Copy = 13;
inline constexpr CommandT cmd_Paste = 14;
inline constexpr CommandT cmd_Clear = 15;
inline constexpr CommandT cmd_SelectAll = 16;
inline constexpr CommandT cmd_Undo = 11; // undo and redo alike: toggles the held action
inline constexpr CommandT cmd_Redo = 28;

// String lists of undo menu texts: item 2 of 150 is the default redo text of an action
// (its undo text is the same item of the next list); item 1 of 151 is "Can't Undo".
inline constexpr std::int16_t STRx_RedoEdit = 150;
inline constexpr std::int16_t STRx_UndoEdit = 151;
inline constexpr std::int16_t str_CantRedoUndo = 1;
inline constexpr std::int16_t str_RedoUndo = 2;

// The command-status query as attachments see it (msg_CommandStatus): the answers go
// to the asker's variables.
struct SCommandStatus
{
    CommandT command = cmd_Nothing;
    bool* enabled = nullptr;
    bool* usesMark = nullptr;
    std::uint16_t* mark = nullptr;
    std::string* name = nullptr; // menu item text, Mac Roman bytes
};
