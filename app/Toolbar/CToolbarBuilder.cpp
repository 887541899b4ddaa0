/*
 * Turns the command, tool and control tables into one sorted list of toolbar buttons and builds
 * the toolbar's segments from it. The list is made on first use and then kept unchanged, so the
 * per-segment lists and the results of FindButton can point straight into it. A builder object is
 * needed only to create segments, which are handed to the toolbar window and returned as plain
 * pointers.
 */
#include "app/Toolbar/CToolbarBuilder.h"

#include "app/Toolbar/CToolbarSegment.h"
#include "app/UCommandTable.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "platform/framework/LWindow.h"
#include "ui/toolkit/toolbar/CGradientView.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace
{
// A further tool's button takes the next pane after the last tool's, and the status line is
// the first pane past them: tools and command buttons never meet.
static_assert(CToolMode::kFirstToolButtonID + CToolMode::kLastUserTool < CGradientView::kStatusPaneID);
// Keeps the panes numbered from pane_FirstToolbarSegment, one per segment, below those of the
// command buttons.
static_assert(pane_FirstCommandButton > pane_FirstToolbarSegment + tbseg_Count);

void ReportInvalidSegment(std::int32_t segmentID)
{
    VKUAlerts::ShowInternalError(
        UDisplayFormat::Format("Invalid segment ID %d specified.", static_cast<int>(segmentID)));
}

// The program's buttons of each segment, in display order.
const std::array<std::vector<const STBButton*>, CToolbarBuilder::kSegmentCount>& SegmentButtons()
{
    // Grouped once, in the order of Buttons(). A button whose segment is out of range, such as
    // tbseg_None, lands in no group, yet FindButton still finds it.
    static const auto segments = [] {
        std::array<std::vector<const STBButton*>, CToolbarBuilder::kSegmentCount> made;
        for (const STBButton& button : CToolbarBuilder::Buttons()) {
            if (button.segment >= 0 && button.segment < CToolbarBuilder::kSegmentCount) {
                made[std::size_t(button.segment)].push_back(&button);
            }
        }
        return made;
    }();
    return segments;
}
} // namespace

std::vector<STBButton> CToolbarBuilder::MakeButtons(std::span<const SCommandRow> rows, std::span<const SToolRow> tools,
                                                    std::span<const SControlRow> controls)
{
    std::vector<STBButton> buttons;
    const auto place = [&buttons](const SToolbarButton& button, PaneIDT pane, CommandT command, bool tool) {
        // A row without a button of its own has an entry that does not exist, and is skipped here.
        if (button.Exists()) {
            buttons.push_back(STBButton{pane, button.segment, button.order, button.icon, button.label, command, tool});
        }
    };
    for (const SCommandRow& row : rows) {
        // One command may have two buttons. Their panes come from their own labels, so they differ
        // while both carry the same command.
        place(row.button, CommandButtonPane(row.button.label), row.command, false);
        place(row.secondButton, CommandButtonPane(row.secondButton.label), row.command, false);
    }
    for (const SToolRow& tool : tools) {
        // The pane is the first tool pane plus the mode, so mode 3 gets kFirstToolButtonID + 3.
        // Tools send no command, which is why cmd_Nothing is stored with the tool flag set.
        place(tool.button, CToolMode::kFirstToolButtonID + int(tool.mode), cmd_Nothing, true);
    }
    for (const SControlRow& control : controls) {
        place(control.button, CommandButtonPane(control.button.label), cmd_Nothing, false);
    }
    // tbseg_None (-1) sorts after every segment as an unsigned number.
    std::stable_sort(buttons.begin(), buttons.end(), [](const STBButton& a, const STBButton& b) {
        // Segment -1 becomes 4294967295, so (segment 0, order 2), (-1, 0), (0, 1) sort to (0, 1),
        // (0, 2), (-1, 0). Buttons with equal keys keep their table order: commands, then tools,
        // then controls.
        return std::make_pair(std::uint32_t(a.segment), a.order) < std::make_pair(std::uint32_t(b.segment), b.order);
    });
    return buttons;
}

const std::vector<STBButton>& CToolbarBuilder::Buttons()
{
    static const std::vector<STBButton> buttons =
        MakeButtons(UCommandTable::Rows(), UCommandTable::Tools(), UCommandTable::Controls());
    return buttons;
}

const STBButton* CToolbarBuilder::FindButton(PaneIDT pane)
{
    for (const STBButton& button : Buttons()) {
        if (button.pane == pane) {
            return &button;
        }
    }
    return nullptr;
}

// The three pointers are only borrowed. The toolbar must not be null by the time a segment is
// made, as it is used there without a test.
CToolbarBuilder::CToolbarBuilder(LWindow* toolbar, LListener* listener, LAttachable* host)
    : mToolbar(toolbar), mListener(listener), mHost(host)
{
}

std::span<const STBButton* const> CToolbarBuilder::GetSegmentButtons(std::int32_t segmentID)
{
    if (segmentID < 0 || segmentID >= kSegmentCount) {
        ReportInvalidSegment(segmentID);
        return {};
    }
    // The span looks into storage that lasts for the whole run, so a segment may keep it.
    return SegmentButtons()[std::size_t(segmentID)];
}

CToolbarSegment* CToolbarBuilder::NewToolbarSegment(std::int32_t segmentID)
{
    if (segmentID < 0 || segmentID >= kSegmentCount) {
        ReportInvalidSegment(segmentID);
        return nullptr;
    }
    const std::span<const STBButton* const> buttons = GetSegmentButtons(segmentID);
    SPaneInfo pane;
    pane.paneID = kFirstSegmentPaneID + segmentID;
    auto segment = std::make_unique<CToolbarSegment>(pane, SViewInfo{}, segmentID, buttons,
                                                     CToolbarSegment::kLargeIconCode, mListener, mHost);
    // Taken before the move below, which empties the unique_ptr; from then on the window owns the
    // segment.
    CToolbarSegment* made = segment.get();
    CErr::CheckNull(made, __PRETTY_FUNCTION__, "Failed to create CToolbarSegment instance");
    mToolbar->AdoptSubPane(std::move(segment));
    return made;
}

void CToolbarBuilder::BuildSegments(std::array<CToolbarSegment*, kSegmentCount>& segments)
{
    for (std::int32_t id = 0; id < kSegmentCount; ++id) {
        CToolbarSegment* segment = NewToolbarSegment(id);
        if (segment != nullptr) {
            // Segments start hidden, so none shows at a meaningless position before the first
            // layout.
            segment->Hide();
        }
        // The slot is written even when it is null, so the index remains the segment id.
        segments[std::size_t(id)] = segment;
    }
}
