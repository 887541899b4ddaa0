#pragma once

#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/FrameworkMessages.h"

// What the layout model broadcasts. The canvas and the program listen for these by name;
// no other file defines their numbers again.

// A performed change made the layout modified (the undoer's broadcast).
inline constexpr MessageT msg_DocumentChanged = 100000;
// An element, the document or the selection changed what the information window shows.
inline constexpr MessageT msg_UpdateInfoWindow = 100004;
// What a click on an element asks of the program: the element's information, its editor, its
// colouring with the current colour, the current colour taken from it, a new text where the
// text tool clicked, and the editing of a text in place.
inline constexpr MessageT msg_WorksheetElementInfo = 100006;
inline constexpr MessageT msg_EditElement = 100007;
inline constexpr MessageT msg_ColorizeElement = 100008;
inline constexpr MessageT msg_ColorPicked = 100010;
inline constexpr MessageT msg_NewTextElement = 100011;
inline constexpr MessageT msg_EditTextInPlace = 100012;

// The refusal of a move, snap or turn that would put an element outside the worksheet.
inline constexpr STextKey kCantMoveElementTitle = ProgramText(247);
inline constexpr STextKey kElementWouldLeaveWorksheetText = ProgramText(248);
inline constexpr STextKey kCantSnapElementTitle = ProgramText(249);
inline constexpr STextKey kCantTurnElementTitle = ProgramText(250);
