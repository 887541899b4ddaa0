#pragma once

#include "platform/framework/LPane.h"
#include "platform/system/MacTypes.h"

#include <string>

class LView;

// What the four information dialogs share: lengths in the user's unit, small dimensions
// (gauges, trackbed widths) in the small unit of the same system, and texts from the model
// or a file shown as they are.
class UInfoDialogs
{
public:
    // Millimetres for millimetres and centimetres, inches for inches and feet.
    static SInt32 SmallUnit(SInt32 unit);
    // The length in the user's unit with its short name.
    static std::string Length(double mm);
    // A small dimension in the small unit with its short name.
    static std::string SmallLength(double mm);
    // The preference QVRailLengthMode (1: the longest track of an element, else their sum).
    static int RailLengthMode();
    // The Mac Roman text shown as it is, never as a format.
    static void SetText(LView* view, PaneIDT paneID, const std::string& text);
};
