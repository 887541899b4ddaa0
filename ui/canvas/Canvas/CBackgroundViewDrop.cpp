// The canvas as drop target: element drags with joint snapping and an axis lock, element
// drops as one undoable action each, and dropped layout and library files.
#include "ui/canvas/Canvas/CBackgroundView.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/Actions/CIA_InsertItem.h"
#include "Source/Layouts/Actions/CIA_SnapItem.h"
#include "Source/Layouts/Actions/CIVA_InsertItemVec.h"
#include "Source/Layouts/Actions/CIVA_MoveItemVector.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Groups/CGroup.h"
#include "Source/Layouts/Groups/UGroups.h"
#include "Source/Layouts/Utilities/CRSToSampleWorksheet.h"
#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LWindow.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"
#include "platform/system/services/ISoundPlayer.h"
#include "platform/system/services/IStatusText.h"
#include "ui/canvas/CanvasIds.h"
#include "ui/canvas/Drag/CQVDragTask.h"
#include "ui/toolkit/resources/CQVMouseCursor.h"

#include <cmath>
#include <system_error>

namespace
{
constexpr std::int16_t kInsertDescription = 29;
constexpr std::int32_t kBeepTicks = 50;
constexpr std::int32_t kThemeArrow = 0;
constexpr std::int32_t kThemeCopyArrow = 1;

// Returns a non-owning pointer, null while no worksheet is open. Callers fetch it again instead of
// keeping it, and test it before use, because an action or a dropped file may change which
// worksheet is open.
CWorksheet* OpenWorksheet()
{
    return EData.edWorksheet.get();
}

// The common answer to a drop that cannot be carried out: a status line and a beep, without a
// dialog. It changes nothing itself, so callers must return before touching the worksheet.
void Refuse(STextKey status)
{
    StatusText::Get().Print(MacRoman::ToUtf8(VKUStr::GetCStrFromIndString(status)));
    SoundPlayer::Get().SysBeep(kBeepTicks);
}

// Rounds halves away from zero.
std::int32_t RoundPixel(double value)
{
    // A plain cast would cut towards zero; lround turns 2.5 into 3 and -2.5 into -3. Dragged and
    // target joints both go through this rounding, so they are compared on whole pixels.
    return static_cast<std::int32_t>(std::lround(value));
}

// A worksheet without an active layer takes no drops, just like one whose active layer is hidden
// or locked.
bool ActiveLayerTakesDrops(const CWorksheet& worksheet)
{
    const CLayer* active = worksheet.GetLayerList()->GetActiveLayer();
    return active && active->GetIsVisible() && !active->GetLocked();
}

// The message a dropped file asks the shell for, or 0 for a file of no use here.
MessageT MessageForDroppedFile(const LDragTask& drag, ItemReference item, SDragFile& outFile)
{
    // Fails for an item without usable file data. outFile is filled here, so its type and path may
    // be read only after this call succeeded.
    if (!drag.GetFileItem(item, outFile)) {
        return 0;
    }
    if (outFile.fileType == kFileTypeLayout) {
        return msg_OpenDroppedLayout;
    }
    // A library is of use only while the control file for sampling exists; otherwise it falls
    // through to 0 and is treated like a file of unknown type.
    if (outFile.fileType == kFileTypeLibrary && CRSToSampleWorksheet::ControlFileExists()) {
        return msg_SampleFromDroppedLibrary;
    }
    return 0;
}

// The running element drag of this canvas whose panes are still out of the worksheet:
// a drop inside the window puts those very panes back, so that every action held for undo
// keeps editing panes of the worksheet.
CQVDragTask* RunningDragOf(const CBackgroundView* canvas, std::size_t paneCount)
{
    // The cast gives null both when no drag is running and when the running drag is of another
    // kind. The drag must also have started on this canvas and carry as many panes as the drop.
    auto* task = dynamic_cast<CQVDragTask*>(EData.edDragTask);
    if (!task || task->GetCanvas() != canvas || task->GetElements().size() != paneCount) {
        return nullptr;
    }
    // One pane already back in the worksheet disqualifies the whole drag. This keeps panes that
    // were put back once, as after an option drop, from being reclaimed a second time. Callers
    // must have checked that a worksheet is open.
    for (CDDItem* pane : task->GetElements()) {
        if (OpenWorksheet()->GetIndexOfItem(pane) >= 0) {
            return nullptr;
        }
    }
    return task;
}

// The dragged panes handed back by the drag, in its order.
std::vector<std::unique_ptr<CDDItem>> ReclaimDragged(CQVDragTask& task)
{
    std::vector<std::unique_ptr<CDDItem>> panes;
    for (CDDItem* pane : task.GetElements()) {
        // Takes ownership back from the detached state. A pane that cannot be reclaimed is
        // skipped, so the result may be shorter than the drag's own list.
        std::unique_ptr<CDDItem> owned = CDDItem::ReclaimDetached(pane);
        if (owned) {
            panes.push_back(std::move(owned));
        }
    }
    return panes;
}

// Snapshots what a snapped drop can change on a pane: position, angle, grade and colour. The snap
// action receives two of these, one taken before and one after.
CIA_SnapItem::SPlacement PlacementOf(CDDItem& pane)
{
    CIA_SnapItem::SPlacement placement;
    pane.GetPosition(placement.position);
    placement.angle = pane.GetElement()->GetAngle();
    placement.grade = pane.GetElement()->GetGrade();
    placement.colour = pane.GetColor();
    return placement;
}
} // namespace

// Besides answering, this records the flavour in mAcceptedFlavour, which EnterDropArea and
// ReceiveDragItem later branch on. An item that offers both flavours counts as an element, since
// that one is tested first.
bool CBackgroundView::ItemIsAcceptable(LDragTask& drag, ItemReference item)
{
    const CWorksheet* worksheet = OpenWorksheet();
    if (!worksheet || !ActiveLayerTakesDrops(*worksheet)) {
        return false;
    }
    if (drag.ItemHasFlavor(item, kElementFlavour)) {
        mAcceptedFlavour = kElementFlavour;
        return true;
    }
    if (drag.ItemHasFlavor(item, kFileFlavour)) {
        // Any file: its type is looked at when it is dropped.
        mAcceptedFlavour = kFileFlavour;
        // Accepting here does not promise a successful drop: ReceiveDragItem still reports false
        // if the file turns out to be of no use.
        return true;
    }
    return false;
}

void CBackgroundView::HiliteDropArea(LDragTask& drag)
{
    CAutoScrollingDragAndDrop::HiliteDropArea(drag);
}

// Relies on ItemIsAcceptable having set mAcceptedFlavour. Only an element drag needs its contents
// fetched ahead, for snapping while the mouse moves; a file is read at the drop.
void CBackgroundView::EnterDropArea(LDragTask& drag, bool dragHasLeftSender)
{
    CAutoScrollingDragAndDrop::EnterDropArea(drag, dragHasLeftSender);
    mInsideDropArea = true;
    mSnapped = false;
    if (mAcceptedFlavour == kElementFlavour) {
        FetchDraggedItemInfo(drag);
    }
}

// Returns the canvas to its state before the drag, so that coming back in fetches the element
// again. The joint list is emptied together with mDraggedElement because its pointers lead into
// that element.
void CBackgroundView::LeaveDropArea(LDragTask& drag)
{
    CAutoScrollingDragAndDrop::LeaveDropArea(drag);
    mSnapped = false;
    mInsideDropArea = false;
    mTrackingElementDrag = false;
    mAcceptedFlavour = kNoFlavour;
    mSnapTargetIndex = -1;
    mDraggedJoints.clear();
    mDraggedElement.reset();
    Refresh();
}

void CBackgroundView::InstallDragInputHandler(LDragTask& drag)
{
    drag.SetDragInputHandler(this);
}

// Prepares what AdjustDragInput needs on every mouse move: a private copy of the first element,
// its free joints, the grab offset and the start point. The flavour data is decoded once here
// instead of at each move.
void CBackgroundView::FetchDraggedItemInfo(LDragTask& drag)
{
    mDraggedJoints.clear();
    mDraggedElement.reset();
    const ItemReference item = drag.GetItemReference(1);
    std::size_t size = 0;
    std::vector<std::unique_ptr<CDDItem>> panes;
    if (drag.GetFlavorDataSize(item, kElementFlavour, size) != kDragNoErr || size == 0 ||
        !GetItemVecFromDrag(drag, item, size, panes) || panes.empty()) {
        // mTrackingElementDrag is not set on this path, so AdjustDragInput leaves the mouse alone
        // and neither snapping nor the axis lock takes place.
        SoundPlayer::Get().SysBeep(kBeepTicks);
        return;
    }
    CDDItem* first = panes.front().get();
    // The decoded panes are destroyed when this method returns, so the element is copied and the
    // joints are collected from the copy, not from the pane.
    mDraggedElement = std::make_unique<CCompositeItemGeometry>(first->GetElement());
    CErr::CheckNull(mDraggedElement.get(), __PRETTY_FUNCTION__, "Failed to fetch dragged item");
    const CPoint position = mDraggedElement->GetPosition();
    // With several panes the joint list stays empty, so a multiple selection never finds a snap
    // target; the axis lock still works for it.
    if (panes.size() == 1) {
        // Joints relative to the element's origin: the drag moves the origin with the mouse.
        mDraggedElement->SetPosition({0.0, 0.0, position.z});
        mDraggedElement->GetJoints(mDraggedJoints, false, true);
    }
    mDraggedElement->SetPosition(position);
    mDragOffset = first->GetDragOffset();
    const double zoom = UItemVecOperations::CurrentZoom();
    // The image point where the element was grabbed, used by the axis lock. With an offset of (20,
    // 10), a position of (100, 50) and zoom 2 it is (220, 110).
    mDragStartPoint = SPoint32{static_cast<std::int32_t>(mDragOffset.h + position.x * zoom),
                               static_cast<std::int32_t>(mDragOffset.v + position.y * zoom)};
    mTrackingElementDrag = true;
}

// Bends the mouse position before the drag uses it. A snap comes first: while a joint holds, the
// mouse is shifted so that the joints coincide, and the shift key is ignored. Without a snap,
// shift locks the drag to one axis.
void CBackgroundView::AdjustDragInput(SPoint32& ioGlobalMouse, std::uint16_t& ioModifiers, LDragTask& drag)
{
    const CWorksheet* worksheet = OpenWorksheet();
    CWSJointsManager* registry = CWSJointsManager::Instance();
    if (!mTrackingElementDrag || !worksheet || !registry || !mDraggedElement) {
        return;
    }
    // Only option-dragging within the same canvas shows the copy cursor. An element from elsewhere
    // is inserted as new anyway and keeps the plain arrow.
    const bool copying = CheckIfViewIsAlsoSender(drag) && (ioModifiers & optionKey);
    CQVMouseCursor::Instance().SetThemeCursor(copying ? kThemeCopyArrow : kThemeArrow);
    // The snap distance follows the gauge of the element's first part, so it must be set before
    // the registry is searched or asked for a snap area below.
    if (const CBasicItemGeometry* first = mDraggedElement->GetBIGAtIndex(0)) {
        registry->SetSnapRadius(first->GetGauge());
    }
    const LWindow* window = GetWindow();
    const SRect32 bounds = window ? window->GetGlobalBounds() : SRect32{};
    // From global to port coordinates by the window's origin, then to local and image coordinates,
    // in which the joints are compared. Corrections are added to ioGlobalMouse as differences,
    // which works because these steps only shift the origin.
    SPoint32 local{ioGlobalMouse.h - bounds.left, ioGlobalMouse.v - bounds.top};
    PortToLocalPoint(local);
    SPoint32 image;
    LocalToImagePoint(local, image);
    const double zoom = worksheet->GetZoomFactor();
    auto jointPixel = [&](const CJoint* joint) {
        // The joint's offset from the element's origin in pixels, added to where that origin lies
        // now. With the mouse at (300, 200), a grab offset of (20, 10), a joint at (50, 0) and
        // zoom 2 the result is (380, 190).
        const CPoint& p = joint->GetAbsolutePos();
        return CPoint(image.h - mDragOffset.h + RoundPixel(p.x * zoom),
                      image.v - mDragOffset.v + RoundPixel(p.y * zoom), 0.0);
    };
    const std::vector<CJoint*>& targets = registry->GetJoints();
    CPoint dragged;
    bool snap = false;
    if (!mSnapped) {
        // Tries the free joints from last to first and stops at the first that finds a target, not
        // at the nearest pair. The counter is lowered inside the test, so an empty list is skipped
        // and index 0 is still reached.
        for (std::size_t i = mDraggedJoints.size(); i-- > 0;) {
            // The registry compares joints, not points, so a temporary joint carries the pixel
            // position and the angle of the dragged one.
            CJoint probe;
            probe.SetAbsolutePos(jointPixel(mDraggedJoints[i]));
            probe.SetAngle(mDraggedJoints[i]->GetAngle());
            mSnapTargetIndex = registry->FindUnsnappedJointCloseToJoint(&probe);
            if (mSnapTargetIndex >= 0) {
                // Kept for later calls, which follow this same joint until it is released, and for
                // the drop, which snaps by this index.
                mDraggedJointIndex = static_cast<std::int32_t>(i);
                dragged = probe.GetAbsolutePos();
                SoundPlayer::Get().Play(kSndSnap);
                snap = true;
                break;
            }
        }
    } else if (mSnapTargetIndex >= 0 && static_cast<std::size_t>(mSnapTargetIndex) < targets.size() &&
               static_cast<std::size_t>(mDraggedJointIndex) < mDraggedJoints.size()) {
        // Already snapped: the pair is kept as long as the target lies within the snap area around
        // the dragged joint, edges included. No other target is looked for meanwhile, and the snap
        // sound is not repeated.
        dragged = jointPixel(mDraggedJoints[static_cast<std::size_t>(mDraggedJointIndex)]);
        DRect area;
        registry->GetSnapAreaForQDPoint(
            area, SPoint32{static_cast<std::int32_t>(dragged.x), static_cast<std::int32_t>(dragged.y)});
        const CPoint& t = targets[static_cast<std::size_t>(mSnapTargetIndex)]->GetAbsolutePos();
        const double th = RoundPixel(zoom * t.x);
        const double tv = RoundPixel(zoom * t.y);
        snap = th >= area.left && th <= area.right && tv >= area.top && tv <= area.bottom;
        // Once released, this call goes on to the axis lock; a new target is searched for at the
        // next call at the earliest.
        if (!snap) {
            mSnapped = false;
            mSnapTargetIndex = -1;
            SoundPlayer::Get().Play(kSndUnsnap);
        }
    } else {
        // The target went away meanwhile.
        mSnapped = false;
        mSnapTargetIndex = -1;
    }
    if (snap) {
        mSnapped = true;
        const CPoint& t = targets[static_cast<std::size_t>(mSnapTargetIndex)]->GetAbsolutePos();
        // Moves the mouse by the gap between the joints. In the example above, a target at (192,
        // 96) lies at pixel (384, 192), so the mouse moves by (4, 2).
        ioGlobalMouse.h += RoundPixel(zoom * t.x) - static_cast<std::int32_t>(dragged.x);
        ioGlobalMouse.v += RoundPixel(zoom * t.y) - static_cast<std::int32_t>(dragged.y);
        return;
    }
    if (ioModifiers & shiftKey) {
        SPoint32 pinned = image;
        // The axis with the smaller movement is pinned to the start. From (220, 110) to (300, 200)
        // the mouse went 80 across and 90 down, so h returns to 220 and the drag runs vertically.
        // Equal distances also pin h.
        if (std::abs(mDragStartPoint.v - image.v) < std::abs(mDragStartPoint.h - image.h)) {
            pinned.v = mDragStartPoint.v;
        } else {
            pinned.h = mDragStartPoint.h;
        }
        ioGlobalMouse.h += pinned.h - image.h;
        ioGlobalMouse.v += pinned.v - image.v;
    }
}

bool CBackgroundView::ReceiveDragItem(LDragTask& drag, DragAttributes, ItemReference item,
                                      const SRect32& localItemBounds)
{
    CWorksheet* worksheet = OpenWorksheet();
    if (!worksheet) {
        return false;
    }
    bool accepted = false;
    if (mAcceptedFlavour == kElementFlavour) {
        // A drop that put nothing into the worksheet was refused: the drag reports it, and
        // the panes of a move go back where they were.
        const std::size_t before = worksheet->GetElements().size();
        ReceiveElementDrag(drag, item, localItemBounds);
        // The panes of a move are out of the worksheet during the drag: of 10 elements with 2
        // dragged, 8 are counted before and 10 after. The worksheet is compared first, so one that
        // was replaced is not read through the old pointer.
        accepted = OpenWorksheet() == worksheet && worksheet->GetElements().size() > before;
    } else if (mAcceptedFlavour == kFileFlavour) {
        SDragFile file;
        // Decided before the file is handed on, because the listeners may replace the worksheet
        // while they handle the message.
        accepted = MessageForDroppedFile(drag, item, file) != 0;
        ReceiveDragWithHFSType(drag, item);
    }
    mTrackingElementDrag = false;
    mAcceptedFlavour = kNoFlavour;
    mDraggedElement.reset();
    mDraggedJoints.clear();
    mSnapped = false;
    mInsideDropArea = false;
    return accepted;
}

bool CBackgroundView::GetItemVecFromDrag(LDragTask& drag, ItemReference item, std::size_t size,
                                         std::vector<std::unique_ptr<CDDItem>>& outPanes)
{
    std::vector<std::uint8_t> data;
    if (const std::int16_t error = drag.GetFlavorData(item, kElementFlavour, data); error != kDragNoErr) {
        CErr::MinorError(error, __PRETTY_FUNCTION__, "GetFlavorData() reported an error for kQVItemType");
        return false;
    }
    // Bytes any program may have placed: read within what is there, never more than asked.
    return UItemVecOperations::ItemVectorFromRawMem(outPanes, data.data(), std::min(size, data.size()));
}

bool CBackgroundView::GetGroupVecFromDrag(LDragTask& drag, ItemReference item, const std::vector<CDDItem*>& panes,
                                          std::vector<std::unique_ptr<CGroup>>& outGroups)
{
    // Groups are optional: a drag without them succeeds and leaves outGroups as it was. Only group
    // data that is present but cannot be read makes the drop fail.
    if (!drag.ItemHasFlavor(item, UGroups::kGroupFlavour)) {
        return true;
    }
    std::vector<std::uint8_t> data;
    if (const std::int16_t error = drag.GetFlavorData(item, UGroups::kGroupFlavour, data); error != kDragNoErr) {
        CErr::MinorError(error, __PRETTY_FUNCTION__, "GetFlavorData() reported an error for kQVGroupType");
        return false;
    }
    return UGroups::GroupVectorFromRawMem(outGroups, panes, data.data(), data.size());
}

// Used for an option drop within the canvas: the originals stay behind while a copy is dropped. If
// the running drag still holds them, they go back themselves; otherwise copies of the given panes
// take their place on top.
void CBackgroundView::ReinstallItemVecFromDrag(std::vector<CDDItem*> panes, bool deselect)
{
    CWorksheet* worksheet = OpenWorksheet();
    if (!worksheet) {
        return;
    }
    if (CQVDragTask* task = RunningDragOf(this, panes.size())) {
        // The dragged panes themselves, where they were, with their own groups.
        std::vector<std::unique_ptr<CDDItem>> originals = ReclaimDragged(*task);
        std::vector<CDDItem*> back;
        for (std::unique_ptr<CDDItem>& pane : originals) {
            // Read before the pane is moved from, as the pointer is empty afterwards. It restores
            // the pane to its former place in the drawing order.
            const std::int32_t index = pane->GetPaneIndex();
            back.push_back(CDDItem::AddToWorksheet(std::move(pane), index, false, 1));
        }
        // The groups follow their panes: they are added only once the members are in the worksheet
        // again.
        std::vector<std::unique_ptr<CGroup>> groups = task->TakeGroups();
        worksheet->AddGroupVec(groups);
        for (CDDItem* pane : back) {
            if (!pane) {
                continue;
            }
            if (deselect) {
                pane->Select(1);
            } else {
                pane->Deselect(1);
            }
        }
        // Back where they were, joined to what they were joined to: nothing new connects,
        // so nothing sounds.
        CWSJointsManager::Instance()->SnapCloseJoints(0, true);
        return;
    }
    std::vector<CDDItem*> copies;
    for (CDDItem* pane : panes) {
        auto copy = std::make_unique<CDDItem>(pane);
        CErr::CheckNull(copy.get(), __PRETTY_FUNCTION__, "Failed to create copy of drag-item");
        copies.push_back(CDDItem::AddToWorksheet(std::move(copy), CDDItem::kKeepOnTop, false, 1));
    }
    for (CDDItem* copy : copies) {
        if (deselect) {
            copy->Select(1);
        } else {
            copy->Deselect(1);
        }
    }
    std::vector<std::unique_ptr<CGroup>> groups;
    // The groupings still refer to the given panes, so they are rebuilt for the copies; the two
    // lists must match in order and length.
    if (UGroups::CloneGroupings(panes, copies, groups)) {
        worksheet->AddGroupVec(groups);
    }
    CWSJointsManager::Instance()->SnapCloseJoints(0, true);
}

// Decodes the drop, then sorts it into insertion or move and snapped or free. Failures to read
// return without a change, which ReceiveDragItem recognises by the unchanged element count.
void CBackgroundView::ReceiveElementDrag(LDragTask& drag, ItemReference item, const SRect32& localItemBounds)
{
    std::size_t size = 0;
    if (drag.GetFlavorDataSize(item, kElementFlavour, size) != kDragNoErr || size == 0) {
        return;
    }
    std::vector<std::unique_ptr<CDDItem>> panes;
    std::vector<std::unique_ptr<CGroup>> groups;
    if (!GetItemVecFromDrag(drag, item, size, panes) || panes.empty()) {
        return;
    }
    std::vector<CDDItem*> raw;
    for (const auto& pane : panes) {
        raw.push_back(pane.get());
    }
    if (!GetGroupVecFromDrag(drag, item, raw, groups)) {
        return;
    }
    // Elements from another view are inserted; those from this canvas are moved. The option key
    // turns a move into an insertion after the originals have been put back.
    bool isNew = !CheckIfViewIsAlsoSender(drag);
    if (!isNew && CheckForOptionKey(drag)) {
        ReinstallItemVecFromDrag(raw, false);
        isNew = true;
    }
    // mSnapped still holds the result of the last AdjustDragInput. The groups are not passed on
    // for a snapped drop, which handles a single element.
    if (mSnapped) {
        ReceiveDragForSnappedItem(panes, localItemBounds, isNew);
    } else {
        ReceiveUnsnappedItems(panes, groups, localItemBounds, isNew);
    }
}

void CBackgroundView::ReceiveUnsnappedItems(std::vector<std::unique_ptr<CDDItem>>& panes,
                                            std::vector<std::unique_ptr<CGroup>>& groups,
                                            const SRect32& localItemBounds, bool isNew)
{
    CWorksheet* worksheet = OpenWorksheet();
    std::vector<CDDItem*> raw;
    for (const auto& pane : panes) {
        raw.push_back(pane.get());
    }
    SPoint32 image;
    LocalToImagePoint(SPoint32{localItemBounds.left, localItemBounds.top}, image);
    const double zoom = worksheet->GetZoomFactor();
    CPoint origin;
    CPoint size;
    UItemVecOperations::GetElementVectorBounds(raw, origin, size, 2);
    // The distance from the decoded bounds to the drop point, in model units. A drop at image
    // (240, 120) with zoom 2 is (120, 60); bounds starting at (100, 50) give a move of (20, 10).
    const double dx = image.h / zoom - origin.x;
    const double dy = image.v / zoom - origin.y;
    if (!UItemVecOperations::IsMoveWithinWorksheetBounds(raw, dx, dy)) {
        // A refused move leaves the dragged panes to the drag, which puts them back.
        Refuse(txt_OutsideWorksheet);
        return;
    }
    if (isNew) {
        // New panes are not in the worksheet yet, so they can be shifted directly; the posted
        // action then takes over panes and groups and does the inserting.
        UItemVecOperations::MoveItemVec(raw, dx, dy);
        LCommander::PostToChain(std::make_unique<CIVA_InsertItemVec>(worksheet, std::move(panes), std::move(groups),
                                                                     mSnapped, kInsertDescription));
        return;
    }
    // For a move the decoded panes served only for measuring. The drag's own panes are moved, so
    // that earlier undo actions still refer to them.
    CQVDragTask* task = RunningDragOf(this, panes.size());
    if (!task) {
        Refuse(txt_OutsideWorksheet);
        return;
    }
    std::vector<std::unique_ptr<CDDItem>> originals = ReclaimDragged(*task);
    // Plain pointers are collected before the owning ones are handed to the worksheet; the move
    // action needs them afterwards.
    std::vector<CDDItem*> moved;
    for (const auto& pane : originals) {
        moved.push_back(pane.get());
    }
    worksheet->ReinsertItemVec(originals, true);
    std::vector<std::unique_ptr<CGroup>> ownGroups = task->TakeGroups();
    worksheet->AddGroupVec(ownGroups);
    // The panes are back at their old positions by now, so the action carries the whole distance
    // and undoing it leads back to where the drag began.
    LCommander::PostToChain(std::make_unique<CIVA_MoveItemVector>(worksheet, moved, dx, dy));
}

// Snaps the decoded copy as a trial first. A new element is inserted as this snapped copy; for a
// move the copy only supplies the final placement, which an action then applies to the original.
void CBackgroundView::ReceiveDragForSnappedItem(std::vector<std::unique_ptr<CDDItem>>& panes,
                                                const SRect32& localItemBounds, bool isNew)
{
    if (panes.size() > 1) {
        VKUAlerts::ShowInternalError("Snapping unsupported for multiple elements.");
        return;
    }
    CDDItem* pane = panes.empty() ? nullptr : panes.front().get();
    CErr::CheckNull(pane, __PRETTY_FUNCTION__, "Failed to fetch first track element!");
    if (!UElementInspector::IsTrackElement(pane->GetElement())) {
        VKUAlerts::ShowInternalError("Snap-to-Track requested for non-track element.");
        return;
    }
    CWorksheet* worksheet = OpenWorksheet();
    CWSJointsManager* registry = CWSJointsManager::Instance();
    const std::vector<CJoint*>& joints = registry->GetJoints();
    // The index dates from the last mouse move, so it is checked against the current list; without
    // a valid target the drop is refused below.
    CJoint* target = mSnapTargetIndex >= 0 && static_cast<std::size_t>(mSnapTargetIndex) < joints.size()
                         ? joints[static_cast<std::size_t>(mSnapTargetIndex)]
                         : nullptr;
    SPoint32 image;
    LocalToImagePoint(SPoint32{localItemBounds.left, localItemBounds.top}, image);
    const double zoom = worksheet->GetZoomFactor();
    // The snap is tried on the dropped copy: a failure changes nothing in the worksheet.
    pane->MoveTo(image.h / zoom, image.v / zoom, true, 1);
    std::vector<CJoint*> free;
    pane->GetJoints(free, false);
    // The pane must stand at the drop point before it is snapped. A negative joint index becomes a
    // huge unsigned value and fails the range test too.
    if (!target || static_cast<std::size_t>(mDraggedJointIndex) >= free.size() ||
        !pane->SnapToJoint(target, mDraggedJointIndex, 1)) {
        Refuse(txt_OutsideWorksheet);
        return;
    }
    pane->SetZPosition(target->GetAbsolutePos().z);
    pane->GetElement()->SetGrade(CGradeVector());
    bool autoColour = false;
    VKUPrefsValue::ReadValue("QVAutoColorize", Program::Identity().identifier, autoColour);
    // A joint without an owner has no colour to give, so the pane keeps its own.
    if (autoColour && target->GetOwner()) {
        pane->SetColor(target->GetOwner()->GetColor());
    }
    if (isNew) {
        LCommander::PostToChain(std::make_unique<CIA_InsertItem>(std::move(panes.front()), mSnapped, false));
        panes.clear();
        return;
    }
    CQVDragTask* task = RunningDragOf(this, 1);
    if (!task) {
        Refuse(txt_OutsideWorksheet);
        return;
    }
    // The dragged pane itself goes back where it was and is snapped by the action, so that
    // undo finds it in its place.
    const CIA_SnapItem::SPlacement after = PlacementOf(*pane);
    // The trial copy lets go of the target, which the dragged pane takes instead.
    pane->DisconnectJoints();
    std::vector<std::unique_ptr<CDDItem>> originals = ReclaimDragged(*task);
    // Rejoined to its old neighbours quietly: only the snap action's connection sounds.
    const std::int32_t index = originals.front()->GetPaneIndex();
    CDDItem* original = CDDItem::AddToWorksheet(std::move(originals.front()), index, false, 1);
    CWSJointsManager::Instance()->SnapCloseJoints(0, true);
    std::vector<std::unique_ptr<CGroup>> ownGroups = task->TakeGroups();
    worksheet->AddGroupVec(ownGroups);
    if (original) {
        // The start placement is read from the original after it went back, the end placement from
        // the trial copy, so the action has both ends of the change.
        LCommander::PostToChain(std::make_unique<CIA_SnapItem>(original, PlacementOf(*original), after));
    }
}

void CBackgroundView::ReceiveDragWithHFSType(LDragTask& drag, ItemReference item)
{
    SDragFile file;
    const MessageT message = MessageForDroppedFile(drag, item, file);
    if (message == 0) {
        Refuse(txt_UnusableDroppedFile);
        return;
    }
    // The path belongs to a local variable, so a listener that needs it after this method returns
    // must copy it.
    BroadcastMessage(message, &file.path);
}
