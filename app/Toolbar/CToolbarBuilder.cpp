#include "app/Toolbar/CToolbarBuilder.h"

#include "app/Toolbar/CToolbarSegment.h"
#include "app/UCommandTable.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "platform/framework/LWindow.h"

#include <memory>

namespace
{
// The buttons as the command table places them: its commands' buttons, its tools' and its
// other controls'. A slot no row fills keeps index -1, which the segment reports.
std::array<STBButtonDef, kTBButtonCount> ButtonsOfTheCommandTable()
{
    std::array<STBButtonDef, kTBButtonCount> buttons{};
    buttons.fill(STBButtonDef{-1, "", cmd_Nothing});
    const auto place = [&buttons](const SToolbarButton& button, CommandT command) {
        if (button.slot >= 0 && button.slot < kTBButtonCount) {
            buttons[std::size_t(button.slot)] = STBButtonDef{button.slot, button.icon, command};
        }
    };
    for (const SCommandRow& row : UCommandTable::Rows()) {
        place(row.button, row.command);
        place(row.secondButton, row.command);
    }
    for (const SToolRow& tool : UCommandTable::Tools()) {
        place(tool.button, cmd_Nothing);
    }
    for (const SControlRow& control : UCommandTable::Controls()) {
        place(control.button, cmd_Nothing);
    }
    return buttons;
}
} // namespace

const std::array<STBButtonDef, kTBButtonCount> kTBButtonDef = ButtonsOfTheCommandTable();

namespace
{
constexpr std::int32_t kEnd = CToolbarBuilder::kEndOfRows;
constexpr std::int32_t kFileRows[] = {1, 2, 0, 3, 4, 6, 7, kEnd};
constexpr std::int32_t kViewRows[] = {10, 11, 12, 5, kEnd};
constexpr std::int32_t kEditRows[] = {8, 9, 13, 14, 15, 16, kEnd};
constexpr std::int32_t kToolRows[] = {17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, kEnd};
constexpr std::int32_t kElementRows[] = {29, 30, 31, 32, 33, 34, 35, 36, kEnd};
constexpr std::int32_t kAttributeRows[] = {37, 38, kEnd};
constexpr const std::int32_t* kSegmentRows[CToolbarBuilder::kSegmentCount] = {kFileRows, kViewRows,    kEditRows,
                                                                              kToolRows, kElementRows, kAttributeRows};

void ReportInvalidSegment(std::int32_t segmentID)
{
    VKUAlerts::ShowAlert(VKUAlerts::InternalErrorTitle().c_str(), "Invalid segment ID %d specified.",
                         static_cast<int>(segmentID));
}
} // namespace

CToolbarBuilder::CToolbarBuilder(LWindow* toolbar, LListener* listener, LAttachable* host)
    : mToolbar(toolbar), mListener(listener), mHost(host)
{
}

const std::int32_t* CToolbarBuilder::GetSegmentButtons(std::int32_t segmentID)
{
    if (segmentID < 0 || segmentID >= kSegmentCount) {
        ReportInvalidSegment(segmentID);
        return nullptr;
    }
    return kSegmentRows[segmentID];
}

CToolbarSegment* CToolbarBuilder::NewToolbarSegment(std::int32_t segmentID)
{
    const std::int32_t* rows = GetSegmentButtons(segmentID);
    if (rows == nullptr) {
        return nullptr;
    }
    SPaneInfo pane;
    pane.paneID = kFirstSegmentPaneID + segmentID;
    auto segment = std::make_unique<CToolbarSegment>(pane, SViewInfo{}, segmentID, rows,
                                                     CToolbarSegment::kLargeIconCode, mListener, mHost);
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
            segment->Hide();
        }
        segments[std::size_t(id)] = segment;
    }
}
