#pragma once

#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/FrameworkMessages.h"

// What the layout model broadcasts. The canvas and the program listen for these by name;
// no other file defines their numbers again.

// A performed change made the layout modified (the undoer's broadcast).
inline constexpr MessageT msg_DocumentChanged = 100000;
// An element, the document or the selection changed what the information window shows.
inline constexpr MessageT msg_UpdateInfoWindow = 100004;

// A double click on an editable element asks for its editor (with the pane, through
// CDDItem::sBroadcaster).
inline constexpr MessageT msg_ElementEditWanted = 100007;

// The refusal of a move, snap or turn that would put an element outside the worksheet.
inline constexpr STextKey kCantMoveElementTitle = ProgramText(247);
inline constexpr STextKey kElementWouldLeaveWorksheetText = ProgramText(248);
inline constexpr STextKey kCantSnapElementTitle = ProgramText(249);
inline constexpr STextKey kCantTurnElementTitle = ProgramText(250);

// The name of a layout that has never been saved.
inline constexpr STextKey kUntitledLayoutName = ProgramText(77);
