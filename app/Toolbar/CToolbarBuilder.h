#pragma once

#include "app/QuorvelCommands.h"
#include "app/UCommandTable.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class CToolbarSegment;
class LAttachable;
class LListener;
class LWindow;

// A toolbar button as the command table places it (UCommandTable): its rows say where each
// button stands, its icon and its label; its pane follows from the tool or the label.
struct STBButton
{
    // Also its value message, and the key of its icon.
    PaneIDT pane;
    // tbseg_None: a button that no segment shows.
    std::int32_t segment;
    std::int32_t order;
    // In the bundle folder "Icons".
    const char* iconFile;
    STextKey label;
    // 0: none, the button reports its value message instead.
    CommandT command;
    // A tool's button, which stays down until another tool is chosen.
    bool tool;
};

// Builds the toolbar's six segments (File, View, Edit, Tools, Elements, Attributes) into the
// toolbar window, which owns them; their buttons report to the listener, and the enablers of
// the command buttons go to the attachment host.
class CToolbarBuilder
{
public:
    enum : std::int32_t
    {
        kSegmentFile = tbseg_File,
        kSegmentView = tbseg_View,
        kSegmentEdit = tbseg_Edit,
        kSegmentTools = tbseg_Tools,
        kSegmentElements = tbseg_Elements,
        kSegmentAttributes = tbseg_Attributes,
        kSegmentCount = tbseg_Count
    };
    // Pane id of segment 0; segment n is kFirstSegmentPaneID + n.
    static constexpr std::int32_t kFirstSegmentPaneID = pane_FirstToolbarSegment;

    // The buttons of these rows, by segment and order; those of no segment come last.
    static std::vector<STBButton> MakeButtons(std::span<const SCommandRow> rows, std::span<const SToolRow> tools,
                                              std::span<const SControlRow> controls);
    // The program's buttons, made once from the command table.
    static const std::vector<STBButton>& Buttons();
    // The button of the pane; null for none.
    static const STBButton* FindButton(PaneIDT pane);

    CToolbarBuilder(LWindow* toolbar, LListener* listener, LAttachable* host);

    // The buttons of the segment in display order; an unknown id gives the internal-error
    // alert and none.
    static std::span<const STBButton* const> GetSegmentButtons(std::int32_t segmentID);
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
