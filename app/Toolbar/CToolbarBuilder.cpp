#include "app/Toolbar/CToolbarBuilder.h"

#include "app/Toolbar/CToolbarSegment.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "platform/framework/LWindow.h"

#include <memory>

const std::array<STBButtonDef, kTBButtonCount> kTBButtonDef = {{
    {0, "NewWorksheet.icns", 2},
    {1, "OpenWorksheet.icns", 3},
    {2, "SaveWorksheet.icns", 5},
    {3, "CloseWorksheet.icns", 4},
    {4, "Print.icns", 9},
    {5, "3DWorksheet.icns", 2206},
    {6, "PriceEditor.icns", 2207},
    {7, "Stock.icns", 2031},
    {8, "Undo.icns", 11},
    {9, "Redo.icns", 11},
    {10, "ZoomOut.icns", 2201},
    {11, "ZoomIn.icns", 2200},
    {12, "ZoomWorksheet.icns", 2203},
    {13, "Cut.icns", 12},
    {14, "Copy.icns", 13},
    {15, "Paste.icns", 14},
    {16, "Erase.icns", 15},
    {17, "ArrowTool.icns", 0},
    {18, "SelectTool.icns", 0},
    {19, "RulerTool.icns", 0},
    {20, "MoveTool.icns", 0},
    {21, "InfoTool.icns", 0},
    {22, "EyedropperTool.icns", 0},
    {23, "PaintbucketTool.icns", 0},
    {24, "TextTool.icns", 0},
    {25, "RectTool.icns", 0},
    {26, "PolyTool.icns", 0},
    {27, "CircleTool.icns", 0},
    {28, "LineTool.icns", 0},
    {29, "Group.icns", 2320},
    {30, "Ungroup.icns", 2321},
    {31, "MoveElement.icns", 2301},
    {32, "RotateElement.icns", 2313},
    {33, "JointRotate.icns", 2314},
    {34, "SendToFront.icns", 2324},
    {35, "SendToBack.icns", 2325},
    {36, "EditElement.icns", 2300},
    {37, "Dummy.icns", 0},
    {38, "Dummy.icns", 0},
    {39, "Delete.icns", 0},
}};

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
