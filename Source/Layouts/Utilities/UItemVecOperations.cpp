/*
 * Works on whole vectors of worksheet panes: turns them into raw records and back, measures them,
 * reorders, moves, turns, colours, filters and copies them. Records begin with a count, and the
 * clipboard functions wrap the same format. Drawing order rests on 1-based pane indices, gathered
 * once per call and followed by moves through the open worksheet. Changes of place run with the
 * elements' joints out of the registry; the joints go back afterwards and are snapped once. The
 * paired getters and setters for places rely on both vectors keeping the same order.
 */
#include "Source/Layouts/Utilities/UItemVecOperations.h"

#include "Source/BuildingBlocks/BasicGeometries/CBasicItemGeometry.h"
#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/BuildingBlocks/CRawBlockReader.h"
#include "Source/Elements/Utilities/Prices.h"
#include "Source/Elements/Utilities/UElementDescriptionGenerator.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Elements/Utilities/UElementNameGenerator.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/LayoutIds.h"
#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "Source/Layouts/Utilities/UElementSelection.h"
#include "foundation/CErr/CErr.h"
#include "foundation/CPoint/CPoint.h"
#include "foundation/CRect/DRect.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUAlerts/CGatheredAlerts.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/LView.h"
#include "platform/system/Program.h"
#include "platform/system/services/IClipboard.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <unordered_map>

namespace
{
CWorksheet* OpenWorksheet()
{
    return EData.edWorksheet.get();
}

// The pane index of every pane: its place among the canvas's subpanes when it is shown
// there, else its place among the open worksheet's elements plus 1. One pass each, so a
// caller asks once for a whole vector.
std::unordered_map<const CDDItem*, int> PaneIndices()
{
    std::unordered_map<const CDDItem*, int> index;
    if (const LView* canvas = EData.edCanvas) {
        const std::vector<LPane*>& panes = canvas->GetSubPanes();
        for (std::size_t i = 0; i < panes.size(); ++i) {
            if (const auto* pane = dynamic_cast<const CDDItem*>(panes[i])) {
                // Subpanes that are not elements are skipped but still use up a place: with
                // subpanes [other, A, B], A gets 2 and B gets 3.
                index.emplace(pane, static_cast<int>(i) + 1);
            }
        }
    }
    if (const CWorksheet* worksheet = OpenWorksheet()) {
        const std::vector<CDDItem*>& elements = worksheet->GetElements();
        for (std::size_t i = 0; i < elements.size(); ++i) {
            // emplace leaves an existing key alone, so the canvas index found above wins and this
            // pass fills in only elements not shown there.
            index.emplace(elements[i], static_cast<int>(i) + 1);
        }
    }
    return index;
}

// Real indices start at 1, which leaves 0 free to mean that the pane is neither on the canvas nor
// in the worksheet.
int PaneIndexOf(const std::unordered_map<const CDDItem*, int>& index, const CDDItem* item)
{
    auto found = index.find(item);
    return found == index.end() ? 0 : found->second;
}

// Moves pane and element to the pane index (the element to index - 1 of the worksheet).
// Only an index among the worksheet's element panes is followed.
bool MoveItemAndPaneToIndex(CDDItem* item, int paneIndex)
{
    CWorksheet* worksheet = OpenWorksheet();
    return worksheet && worksheet->MoveItemAndPaneToIndex(item, paneIndex);
}

template <typename Take> void Collect(const std::vector<CDDItem*>& items, std::vector<CDDItem*>& out, Take take)
{
    // Empties the output before reading the input, so the two must not be the same vector.
    out.clear();
    std::copy_if(items.begin(), items.end(), std::back_inserter(out), take);
}

constexpr const char* kRestoreFailed =
    "UItemVecOperations::ItemVectorFromRawMem() :\rOperation failed -- Quorvel couldn't restore element.";
} // namespace

// --- Clipboard and raw records

std::vector<std::uint8_t> UItemVecOperations::ItemVectorToRawMem(const std::vector<CDDItem*>& items)
{
    // The layout is a 32-bit count followed by the records back to back. Two records of 100 and
    // 140 bytes need 4 + 240 = 244 bytes. The size announced here has to match what GetRawRecord
    // writes below, because the buffer does not grow.
    std::size_t size = sizeof(std::uint32_t);
    for (const CDDItem* item : items) {
        size += item->GetRawRecordSize();
    }
    std::vector<std::uint8_t> buffer(size);
    const auto count = static_cast<std::uint32_t>(items.size());
    std::memcpy(buffer.data(), &count, sizeof count);
    void* at = buffer.data() + sizeof count;
    for (const CDDItem* item : items) {
        // Each record returns the position just behind itself, which is where the next one starts.
        at = item->GetRawRecord(at);
    }
    return buffer;
}

// Rebuilds the panes of a buffer made by ItemVectorToRawMem. It is all or nothing: out is appended
// to only when every announced record was read, and stays as it was on failure. A count of 0
// succeeds and adds nothing.
bool UItemVecOperations::ItemVectorFromRawMem(std::vector<std::unique_ptr<CDDItem>>& out, const std::uint8_t* data,
                                              std::size_t size)
{
    std::uint32_t count = 0;
    if (!data || size < sizeof count) {
        VKUAlerts::ShowInternalError(kRestoreFailed);
        return false;
    }
    std::memcpy(&count, data, sizeof count);
    // No record is smaller than the pane header and the element block's own header: a
    // count the bytes cannot hold is refused before anything is made.
    constexpr std::size_t kSmallestRecord =
        CDDItem::kRawHeaderSize + static_cast<std::size_t>(CCompositeItemGeometry::kRawHeaderSize);
    // Dividing the bytes left avoids the overflow that multiplying the count could cause, and it
    // keeps the reserve below in proportion to the data. If the smallest record were 50 bytes, a
    // buffer of 104 bytes could hold at most (104 - 4) / 50 = 2 records.
    if (count > (size - sizeof count) / kSmallestRecord) {
        VKUAlerts::ShowInternalError(kRestoreFailed);
        return false;
    }
    std::vector<std::unique_ptr<CDDItem>> read;
    read.reserve(count);
    {
        // The readers' own alerts give way to the one below.
        CGatheredAlerts quiet;
        std::size_t at = sizeof count;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::size_t consumed = 0;
            std::unique_ptr<CDDItem> pane = CDDItem::FromRawRecord(nullptr, data + at, size - at, &consumed);
            if (!pane) {
                // The loop runs only for a count of at least 1, so an empty vector is sure to
                // differ from the count in the test below.
                read.clear();
                break;
            }
            read.push_back(std::move(pane));
            // Records vary in length, so the next one can only be found by adding what the reader
            // used up.
            at += consumed;
        }
    }
    // Stands outside the block of the gathered alerts, so this one message is shown in place of
    // the readers' own.
    if (read.size() != count) {
        VKUAlerts::ShowInternalError(kRestoreFailed);
        return false;
    }
    std::move(read.begin(), read.end(), std::back_inserter(out));
    return true;
}

// Puts the records of all elements on the clipboard, and for a single element its bare parameter
// block as well, under a flavour of its own. Without reset the clipboard is not cleared first.
void UItemVecOperations::ItemVectorToClipboard(const std::vector<CDDItem*>& items, bool reset)
{
    IClipboard& clipboard = Clipboard::Get();
    if (reset) {
        clipboard.Clear();
    }
    if (items.size() == 1) {
        const CCompositeItemGeometry* element = items.front()->GetElement();
        std::vector<std::uint8_t> raw(static_cast<std::size_t>(element->GetParameterRawSize()));
        element->GetParameterAsRaw(raw.data());
        clipboard.PutData(kElementFlavour, raw);
    }
    clipboard.PutData(kItemFlavour, ItemVectorToRawMem(items));
}

void UItemVecOperations::ShowClipboardUnusable()
{
    VKUAlerts::ShowAlertStr(kUnusableClipboardTitle, kUnusableClipboardText);
}

// Prefers the pane records and falls back to the parameter block of a single element. A clipboard
// with neither flavour is no error: the result is true and out is unchanged, so a caller has to
// look at out to learn whether anything arrived.
bool UItemVecOperations::ItemVectorFromClipboard(std::vector<std::unique_ptr<CDDItem>>& out)
{
    IClipboard& clipboard = Clipboard::Get();
    if (std::optional<std::vector<std::uint8_t>> records = clipboard.GetData(kItemFlavour)) {
        bool read = false;
        {
            // Any program may have put the bytes there: damage is bad input, not our fault.
            CGatheredAlerts quiet;
            read = ItemVectorFromRawMem(out, records->data(), records->size());
        }
        if (!read) {
            // The gathering block has ended by now, so this alert does reach the user.
            ShowClipboardUnusable();
        }
        return read;
    }
    std::optional<std::vector<std::uint8_t>> block = clipboard.GetData(kElementFlavour);
    if (!block) {
        return true;
    }
    // Declared outside the gathering block because the element is needed after it; optional allows
    // it to be built inside.
    std::optional<CCompositeItemGeometry> element;
    {
        CGatheredAlerts quiet;
        CRawBlockReader raw(block->data(), block->size());
        element.emplace(raw);
        // A constructor cannot return a failure, so the reader is asked afterwards and a half-read
        // element is dropped.
        if (raw.Failed()) {
            element.reset();
        }
    }
    if (!element) {
        ShowClipboardUnusable();
        return false;
    }
    auto pane = std::make_unique<CDDItem>(nullptr, 0.0, 0.0, &*element);
    pane->GetElement()->SetRailsetName("---");
    out.push_back(std::move(pane));
    return true;
}

// --- Geometry of a vector

double UItemVecOperations::CurrentZoom()
{
    // The open worksheet's zoom factor comes first; without a worksheet the preference is used,
    // which is kept in percent, so 75 becomes 0.75.
    if (const CWorksheet* worksheet = OpenWorksheet()) {
        return worksheet->GetZoomFactor();
    }
    int percent = 50;
    VKUPrefsValue::ReadValue("QVWSDefaultZoom", Program::Identity().identifier, percent);
    return percent / 100.0;
}

void UItemVecOperations::GetElementVectorBounds(const std::vector<CDDItem*>& items, CPoint& origin, CPoint& size,
                                                int mode)
{
    // The minima are gathered in worksheet units but the maxima in zoomed units, since the box
    // sizes are zoomed; the division at the end brings them together. At zoom 0.5, an element at x
    // 100 with a zoomed width of 40 gives maxX 100 * 0.5 + 40 = 90, so size.x is 90 / 0.5 - 100 =
    // 80. An empty vector leaves the starting limits in place and gives no usable bounds, so
    // callers have to rule it out.
    const double zoom = CurrentZoom();
    double minX = std::numeric_limits<double>::max();
    double minY = std::numeric_limits<double>::max();
    double maxX = -2147483648.0;
    double maxY = -2147483648.0;
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        const CPoint& at = (*item)->GetElement()->GetPosition();
        minX = std::min(minX, at.x);
        minY = std::min(minY, at.y);
        double width = 0.0;
        double height = 0.0;
        // Mode 1 takes the size from the pane's frame, other modes calculate the bounding box. An
        // element without components then keeps size 0 and counts as a point.
        if (mode == 1) {
            // The frame is the element's box widened by the margins.
            const SDimension32 frame = (*item)->GetFrameSize();
            width = frame.width - 2.0 * CDDItem::kFrameMargin;
            height = frame.height - 2.0 * CDDItem::kFrameMargin;
        } else if ((*item)->GetElement()->GetNumberOfBIGs() > 0) {
            DRect box;
            (*item)->GetElement()->CalcBoundingBox(box, zoom);
            width = box.right - box.left;
            height = box.bottom - box.top;
        }
        maxX = std::max(maxX, at.x * zoom + width);
        maxY = std::max(maxY, at.y * zoom + height);
    }
    origin.x = minX;
    origin.y = minY;
    size.x = maxX / zoom - minX;
    size.y = maxY / zoom - minY;
}

void UItemVecOperations::GetElementVectorCenter(const std::vector<CDDItem*>& items, CPoint& out)
{
    CPoint origin;
    CPoint size;
    // Mode 2 measures the geometry itself, so the centre does not depend on whether the frames are
    // up to date. An origin of 10 and a size of 40 give a centre of 30.
    GetElementVectorBounds(items, origin, size, 2);
    out.x = origin.x + size.x / 2.0;
    out.y = origin.y + size.y / 2.0;
}

bool UItemVecOperations::IsMoveWithinWorksheetBounds(const std::vector<CDDItem*>& items, double dx, double dy)
{
    // Tests each element at its shifted position without moving it. An empty vector passes.
    return std::all_of(items.begin(), items.end(), [dx, dy](const CDDItem* item) {
        const CPoint& at = item->GetElement()->GetPosition();
        return item->IsInsideWorksheetAt(at.x + dx, at.y + dy);
    });
}

double UItemVecOperations::GetItemVecMaxZPosition(const std::vector<CDDItem*>& items)
{
    // Starting from 0 means the result is never negative, and an empty vector gives 0. A track at
    // z 20 that climbs by 5 counts as 25.
    double highest = 0.0;
    for (const CDDItem* item : items) {
        const CCompositeItemGeometry* element = item->GetElement();
        highest = std::max(highest, element->GetPosition().z + element->GetGrade().GetHeightDiff());
    }
    return highest;
}

// --- Drawing order

int UItemVecOperations::FindElement(const std::vector<CDDItem*>& items, const CDDItem* item)
{
    auto found = std::find(items.begin(), items.end(), item);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

std::vector<CDDItem*>::const_iterator UItemVecOperations::FindElementWithMinZOrder(const std::vector<CDDItem*>& items)
{
    // The iterator returned points into the caller's vector and holds only while that is
    // unchanged. An empty vector gives its end.
    const auto index = PaneIndices();
    auto lowest = items.end();
    int lowestIndex = 1 << 30;
    for (auto item = items.begin(); item != items.end(); ++item) {
        if (const int at = PaneIndexOf(index, *item); at < lowestIndex) {
            lowestIndex = at;
            lowest = item;
        }
    }
    return lowest;
}

std::vector<CDDItem*>::const_iterator UItemVecOperations::FindElementWithMaxZOrder(const std::vector<CDDItem*>& items)
{
    const auto index = PaneIndices();
    auto highest = items.end();
    // An index has to exceed 0 to count, so panes without one are passed over; if there is no
    // other, the result is end().
    int highestIndex = 0;
    for (auto item = items.begin(); item != items.end(); ++item) {
        if (const int at = PaneIndexOf(index, *item); at > highestIndex) {
            highestIndex = at;
            highest = item;
        }
    }
    return highest;
}

void UItemVecOperations::ApplyItemOrder(const std::vector<CDDItem*>& items, int order)
{
    if (items.empty()) {
        return;
    }
    if (order != kToBack && order != kToFront) {
        CErr::CheckError(-1, __PRETTY_FUNCTION__, "Parameter error");
        return;
    }
    const CWorksheet* worksheet = OpenWorksheet();
    if (!worksheet) {
        return;
    }
    // In their present order, asked once instead of once per step.
    const auto index = PaneIndices();
    std::vector<CDDItem*> sorted;
    for (CDDItem* item : items) {
        // Elements that have no pane index or do not belong to the worksheet are left out, as
        // there is no place to move them from.
        if (PaneIndexOf(index, item) > 0 && worksheet->GetIndexOfItem(item) >= 0) {
            sorted.push_back(item);
        }
    }
    // Sorts by the indices gathered before the first move. The order in which the caller lists the
    // elements therefore has no influence on the result.
    std::stable_sort(sorted.begin(), sorted.end(), [&index](const CDDItem* a, const CDDItem* b) {
        return PaneIndexOf(index, a) < PaneIndexOf(index, b);
    });
    // Pane indices start at 1, so the number of elements is also the topmost index.
    const int top = static_cast<int>(worksheet->GetElements().size());
    if (order == kToBack) {
        // The highest first, each to the bottom: they keep their order below all others.
        for (auto item = sorted.rbegin(); item != sorted.rend(); ++item) {
            MoveItemAndPaneToIndex(*item, 1);
        }
    } else {
        // Lowest first, each to the top, so they keep their order above all others. With A B C D
        // and the elements A and C, moving A gives B C D A, and moving C then gives B D A C.
        for (CDDItem* item : sorted) {
            MoveItemAndPaneToIndex(item, top);
        }
    }
}

void UItemVecOperations::StoreElementVectorZOrder(const std::vector<CDDItem*>& items, std::map<CDDItem*, int>& out)
{
    out.clear();
    for (CDDItem* item : items) {
        // Asks each pane for its own index, whereas StorePaneOrder looks all of them up in one
        // gathered table.
        out[item] = item->GetPaneIndex();
    }
}

void UItemVecOperations::StorePaneOrder(const std::vector<CDDItem*>& items, std::map<CDDItem*, int>& out)
{
    out.clear();
    const auto index = PaneIndices();
    for (CDDItem* item : items) {
        // A pane that is found nowhere is stored as 0, which ApplyZOrder later ignores as out of
        // range.
        out[item] = PaneIndexOf(index, item);
    }
}

// Puts elements back at stored pane indices. From A B C D with A stored at 3 and B at 1, the first
// pass gives A C D B and then C D B A; the second puts B at 1, giving B C D A, and A at 3, giving
// B C A D.
void UItemVecOperations::ApplyZOrder(const std::vector<CDDItem*>& items, const std::map<CDDItem*, int>& order)
{
    const CWorksheet* worksheet = OpenWorksheet();
    if (!worksheet) {
        return;
    }
    const int count = static_cast<int>(worksheet->GetElements().size());
    std::vector<std::pair<int, CDDItem*>> moves;
    for (CDDItem* item : items) {
        auto stored = order.find(item);
        // Elements without a stored index, with one outside 1 to the element count, or no longer
        // in the worksheet stay out of the moves. The count may have shrunk since the order was
        // stored.
        if (stored != order.end() && stored->second >= 1 && stored->second <= count &&
            worksheet->GetIndexOfItem(item) >= 0) {
            moves.emplace_back(stored->second, item);
        }
    }
    std::stable_sort(moves.begin(), moves.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // All to the top first, then each down to its index, the lowest first: a move then
    // never shifts an element placed before it.
    for (const auto& [at, item] : moves) {
        MoveItemAndPaneToIndex(item, count);
    }
    for (const auto& [at, item] : moves) {
        MoveItemAndPaneToIndex(item, at);
    }
}

// --- Moves, turns, colours and line widths

namespace
{
// Runs the change with the elements' joints out of the registry, taken out in one pass
// over it (one element at a time would walk the whole registry once per element).
template <typename Change> void WithJointsOut(const std::vector<CDDItem*>& items, Change change)
{
    // Remembers which elements had joints in the registry, so that exactly those are put back and
    // panes that were never registered stay out of it.
    std::vector<CDDItem*> registered;
    for (CDDItem* item : items) {
        if (item->HasRegisteredJoints()) {
            registered.push_back(item);
        }
    }
    CDDItem::UnregisterJointsOf(registered);
    change();
    for (CDDItem* item : registered) {
        item->RegisterJoints();
    }
    // Runs once, after all joints are registered again, so that every joint of the changed
    // elements can be matched at its new place.
    CWSJointsManager::Instance()->SnapCloseJoints(0, true);
}

// Turns every element about the centre; the move (x, y) that puts the centre of their
// bounds back on it.
CPoint TurnAbout(const std::vector<CDDItem*>& items, const CPoint& centre, double angle)
{
    // Bounds are parallel to the axes, so turning the elements changes their shape and can shift
    // their centre. If it ends at (52, 47) for a centre of (50, 50), the move returned is (-2, 3).
    // The caller has to apply it.
    for (CDDItem* item : items) {
        item->RotateAround(angle, centre, true, 1);
    }
    CPoint turned;
    UItemVecOperations::GetElementVectorCenter(items, turned);
    return CPoint{centre.x - turned.x, centre.y - turned.y, 0.0};
}
} // namespace

void UItemVecOperations::MoveItemVec(const std::vector<CDDItem*>& items, double dx, double dy)
{
    WithJointsOut(items, [&] {
        for (CDDItem* item : items) {
            item->MoveBy(dx, dy, true, 1);
        }
    });
}

// Entry i belongs to element i, so SetItemPlaces needs the same elements in the same order.
void UItemVecOperations::GetItemPlaces(std::vector<SItemPlace>& out, const std::vector<CDDItem*>& items)
{
    out.clear();
    for (const CDDItem* item : items) {
        out.push_back({item->GetElement()->GetPosition(), item->GetElement()->GetAngle()});
    }
}

void UItemVecOperations::SetItemPlaces(const std::vector<CDDItem*>& items, const std::vector<SItemPlace>& places)
{
    WithJointsOut(items, [&] {
        // Stops at the end of the shorter vector; elements without a stored place are not touched.
        for (std::size_t i = 0; i < items.size() && i < places.size(); ++i) {
            // The angle is set before the position, so the stored position is what stands at the
            // end, whatever the turn does to it.
            items[i]->RotateTo(places[i].angle, true, 1);
            items[i]->MoveTo(places[i].position.x, places[i].position.y, true, 1);
            items[i]->ResizeFrameToGeometry();
        }
    });
}

void UItemVecOperations::RotateItemVectorBy(const std::vector<CDDItem*>& items, const CPoint& centre, double angle)
{
    if (items.empty()) {
        return;
    }
    WithJointsOut(items, [&] {
        // The correction is worked out from the bounds of all turned elements, so it must be
        // complete before the first of them is moved.
        const CPoint back = TurnAbout(items, centre, angle);
        for (CDDItem* item : items) {
            item->MoveBy(back.x, back.y, true, 1);
            item->ResizeFrameToGeometry();
        }
    });
}

// Tells whether the elements would still lie inside the worksheet after the turn. It really turns
// and moves them, tests them, and puts them back in either case. An empty vector fits.
bool UItemVecOperations::TryRotateItemVec(const std::vector<CDDItem*>& items, double angle, const CPoint& centre)
{
    if (items.empty()) {
        return true;
    }
    std::vector<SItemPlace> places;
    GetItemPlaces(places, items);
    bool inside = true;
    WithJointsOut(items, [&] {
        const CPoint back = TurnAbout(items, centre, angle);
        // Ends at the first element outside, so some elements may be turned but not yet moved back
        // onto the centre.
        for (auto item = items.rbegin(); item != items.rend() && inside; ++item) {
            (*item)->MoveBy(back.x, back.y, true, 1);
            inside = (*item)->IsInsideWorksheet();
        }
        // Restores every element, since all were turned even if the test ended early. Calling
        // SetItemPlaces here would snap the joints once more, before this pass has registered them
        // again.
        for (std::size_t i = 0; i < items.size(); ++i) {
            items[i]->RotateTo(places[i].angle, true, 1);
            items[i]->MoveTo(places[i].position.x, places[i].position.y, true, 1);
            items[i]->ResizeFrameToGeometry();
        }
    });
    return inside;
}

void UItemVecOperations::GetItemColors(std::vector<SItemColor>& out, const std::vector<CDDItem*>& items)
{
    out.clear();
    for (const CDDItem* item : items) {
        // The colour comes from the pane but the fill mode from its element, stored as 1 or 0.
        out.push_back({item->GetColor(), static_cast<UInt8>(item->GetElement()->GetFillMode() ? 1 : 0)});
    }
}

void UItemVecOperations::ColorizeItems(const RGBColor& colour, bool fill, const std::vector<CDDItem*>& items)
{
    for (CDDItem* item : items) {
        item->SetColor(colour);
        item->GetElement()->SetFillMode(fill);
    }
}

void UItemVecOperations::GetItemLineWidths(std::vector<int>& out, const std::vector<CDDItem*>& items)
{
    out.clear();
    for (const CDDItem* item : items) {
        out.push_back(item->GetElement()->GetLineThickness());
    }
}

// --- Properties and filters

SInt32 UItemVecOperations::GetElementVectorSmallestScale(const std::vector<CDDItem*>& items)
{
    SInt32 smallest = kModelScale00;
    for (const CDDItem* item : items) {
        const SInt32 scale = item->GetElement()->GetModelScale();
        // Compares the values that URailConstants gives for the scales, not the scale identifiers
        // themselves. The starting scale is returned for an empty vector or when nothing lies
        // below it.
        if (URailConstants::GetModelScale(scale) < URailConstants::GetModelScale(smallest)) {
            smallest = scale;
        }
    }
    return smallest;
}

double UItemVecOperations::GetElementVectorRailLength(const std::vector<CDDItem*>& items, int mode)
{
    double length = 0.0;
    for (const CDDItem* item : items) {
        length += item->GetElement()->GetTrackLength(mode);
    }
    return length;
}

void UItemVecOperations::GetElementVectorCostsCurrency(const std::vector<CDDItem*>& items, int& cents, int& currency)
{
    cents = 0;
    currency = kDefaultCurrency;
    // Walks from the back so that the first track element of the vector writes the currency last
    // and decides it. For [text, track A, track B], B's currency is set and then replaced by A's.
    // The text adds its price but has no say in the currency; without any track the default stays.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        const CCompositeItemGeometry* element = (*item)->GetElement();
        cents += element->GetPrice();
        if (UElementInspector::IsTrackElement(element)) {
            currency = element->GetCurrency();
        }
    }
}

bool UItemVecOperations::IsAdjustableLineWidth(const std::vector<CDDItem*>& items)
{
    return std::any_of(items.begin(), items.end(), [](const CDDItem* item) {
        return UElementInspector::IsAdjustableLineWidth(item->GetElement());
    });
}

void UItemVecOperations::ResetJointFlags(const std::vector<CDDItem*>& items)
{
    std::vector<CJoint*> joints;
    for (CDDItem* item : items) {
        item->GetElement()->GetJoints(joints, true, false);
        for (CJoint* joint : joints) {
            joint->ClearFlag();
        }
    }
}

int UItemVecOperations::ApplyTrackbedWidth(const std::vector<CDDItem*>& items, double width)
{
    int changed = 0;
    for (const CDDItem* item : items) {
        const CCompositeItemGeometry* element = item->GetElement();
        CErr::CheckNull(element, __PRETTY_FUNCTION__, "Failed to fetch CCompositeItemGeometry from CDDItem");
        bool any = false;
        for (int i = 0; i < element->GetNumberOfBIGs(); ++i) {
            CBasicItemGeometry* component = element->GetBIGAtIndex(i);
            // Only components with a gauge narrower than the bed are changed. At width 40, an
            // element with gauges 16.5 and 45 has just the first one set.
            if (component->GetGauge() < width) {
                component->SetTrackbedWidth(width);
                any = true;
            }
        }
        // Counts elements, not components: two changed components in one element add 1.
        changed += any ? 1 : 0;
    }
    return changed;
}

void UItemVecOperations::GetAllGenericFlextracks(const std::vector<CDDItem*>& items, std::vector<CDDItem*>& out)
{
    Collect(items, out, [](const CDDItem* item) { return UElementInspector::IsGenericFlex(item->GetElement()); });
}

void UItemVecOperations::GetAllTextElements(const std::vector<CDDItem*>& items, std::vector<CDDItem*>& out)
{
    Collect(items, out, [](const CDDItem* item) { return UElementInspector::IsTextElement(item->GetElement()); });
}

void UItemVecOperations::GetAllElementsForLayer(const std::vector<CDDItem*>& items, const CLayer* layer,
                                                std::vector<CDDItem*>& out)
{
    // Layers are compared by pointer, so this finds the very layer object, not one with equal
    // properties.
    Collect(items, out, [layer](const CDDItem* item) { return item->GetElement()->GetLayer() == layer; });
}

void UItemVecOperations::GetGeometryVector(const std::vector<CDDItem*>& items,
                                           std::vector<CCompositeItemGeometry*>& out)
{
    out.clear();
    for (const CDDItem* item : items) {
        out.push_back(item->GetElement());
    }
}

CDDItem* UItemVecOperations::KeepFirstSelectedItem(CWorksheet* worksheet)
{
    if (!worksheet) {
        return nullptr;
    }
    // Has to be found before the selection is cleared, as there would be nothing left to find
    // afterwards. With nothing selected, no element is touched and the result is null.
    CDDItem* first = UElementSelection::FindFirstSelectedItem(worksheet->GetElements());
    if (first) {
        UElementSelection::UnselectAll(worksheet->GetElements(), true);
        // Select takes the whole group tree along, so a grouped element brings its group back into
        // the selection.
        first->Select(1);
    }
    return first;
}

// --- Copies

void UItemVecOperations::CloneItemVector(const std::vector<CDDItem*>& items, std::vector<std::unique_ptr<CDDItem>>& out)
{
    // Appends the copies to out without emptying it first, unlike the filters above. Each copy is
    // owned by out and starts at the position of its original.
    for (const CDDItem* item : items) {
        const CPoint& at = item->GetElement()->GetPosition();
        out.push_back(std::make_unique<CDDItem>(nullptr, at.x, at.y, item->GetElement()));
    }
}

void UItemVecOperations::UpdateGenericFlexNameDescription(const std::vector<CDDItem*>& items)
{
    const SInt32 unit = UUnits::GetPreferredUnit();
    for (CDDItem* item : items) {
        CCompositeItemGeometry* element = item->GetElement();
        if (!UElementInspector::IsGenericFlex(element)) {
            continue;
        }
        // The maximum length is read from the first component; an element whose first component is
        // not a flex track keeps its name and description.
        const auto* flex = dynamic_cast<const CFlexTrackBIG*>(element->GetBIGAtIndex(0));
        if (!flex) {
            continue;
        }
        // The element's setters cut to the stored fields (31 and 63 characters).
        element->SetName(UElementNameGenerator::GetGenericFlexElementName(unit, flex->GetMaxLength()));
        element->SetDescription(
            UElementDescriptionGenerator::GetGenericFlexElementDescription(unit, flex->GetMaxLength()));
        // Follows the setters so that the pane's name buffer is refreshed after the element has
        // its new name.
        item->UpdateNameBuffer();
    }
}
