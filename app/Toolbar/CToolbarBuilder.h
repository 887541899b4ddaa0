#pragma once

#include "app/QuorvelCommands.h"

#include <array>
#include <cstdint>
#include <vector>

class CToolbarSegment;
class LAttachable;
class LListener;
class LWindow;

// One of the toolbar's 40 button slots: its icon file in the bundle folder "Icons" and the
// command it sends (0: none, the button reports its value message instead). The slots are
// made from the command table's rows (UCommandTable).
struct STBButtonDef
{
    std::int32_t index;
    const char* iconFile;
    std::int32_t command;
};

inline constexpr std::int32_t kTBButtonCount = 40;
extern const std::array<STBButtonDef, kTBButtonCount> kTBButtonDef;

// Builds the toolbar's six segments (File, View, Edit, Tools, Elements, Attributes) into the
// toolbar window, which owns them; their buttons report to the listener, and the enablers of
// the command buttons go to the attachment host.
class CToolbarBuilder
{
public:
    enum : std::int32_t
    {
        kSegmentFile = 0,
        kSegmentView = 1,
        kSegmentEdit = 2,
        kSegmentTools = 3,
        kSegmentElements = 4,
        kSegmentAttributes = 5,
        kSegmentCount = 6
    };
    // Pane id of segment 0; segment n is kFirstSegmentPaneID + n.
    static constexpr std::int32_t kFirstSegmentPaneID = pane_FirstToolbarSegment;
    // Pane id and value message of button row 0; row n is kFirstButtonID + n.
    static constexpr std::int32_t kFirstButtonID = pane_FirstToolbarButton;
    // Labels: item row + 1 of this string list.
    static constexpr std::int16_t kLabelList = str_ToolbarLabels;
    // A segment's row list ends with this value.
    static constexpr std::int32_t kEndOfRows = kTBButtonCount;

    CToolbarBuilder(LWindow* toolbar, LListener* listener, LAttachable* host);

    // The rows of the segment in display order, ending with kEndOfRows; an unknown id gives
    // the internal-error alert and null.
    static const std::int32_t* GetSegmentButtons(std::int32_t segmentID);
    // A new, hidden-until-laid-out segment with its buttons (small icons); an unknown id gives
    // the internal-error alert and null.
    CToolbarSegment* NewToolbarSegment(std::int32_t segmentID);
    // Segments 0 to 5, each finished and hidden; the map is indexed by segment id.
    void BuildSegments(std::array<CToolbarSegment*, kSegmentCount>& segments);

private:
    LWindow* mToolbar;
    LListener* mListener;
    LAttachable* mHost;
};
