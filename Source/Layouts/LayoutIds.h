#pragma once

#include "platform/framework/FrameworkMessages.h"

// What the layout model broadcasts. The canvas and the program listen for these by name;
// no other file defines their numbers again.

// An element, the document or the selection changed what the information window shows.
inline constexpr MessageT msg_UpdateInfoWindow = 100004;

// A double click on an editable element asks for its editor (with the pane, through
// CDDItem::sBroadcaster).
inline constexpr MessageT msg_ElementEditWanted = 100007;
