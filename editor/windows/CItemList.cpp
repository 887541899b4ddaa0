/*
 * Draws two scrolling columns of square tiles, one for the elements of the open library and one
 * for the components of the active element, and turns clicks and keys into a selection. CTileList
 * holds the geometry, scrolling and key handling, while the two lists supply the row count, the
 * delete message and the neighbouring panes. The rows are not stored: they are read afresh from
 * CGlobalEdData's library and active element, so after a change there the list has to be told
 * through ItemHasChanged or a Follow method. The component list writes the active component
 * itself; the element list mostly changes just its own row and broadcasts a message without data,
 * leaving the listener to ask for the selected element.
 */
#include "editor/windows/CItemList.h"

#include "editor/model/CGlobalEdData.h"

#include "Source/BuildingBlocks/BasicGeometries/CBasicItemGeometry.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "editor/windows/KitbenchWindowIds.h"
#include "foundation/CErr/CErr.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUNum/VKUNum.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/LScrollerView.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/StColorPenState.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URect32.h"
#include "platform/framework/URegistrar.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
constexpr RGBColor kBlack{0, 0, 0};
// Colour of the availability marks on unselected tiles; on a selected tile they are black.
constexpr RGBColor kMarkRed{0xDD6B, 0x08C2, 0x06A2};

// One colour shared by both lists. It is read while drawing, so a new value shows at the next
// redraw; setting it refreshes nothing.
RGBColor sHighlightColor{0x3800, 0x7500, 0xD700};

// Pixels per model unit, the inverse of the list zoom: a zoom of 4 gives 0.25. A zoom of zero or
// less counts as 1, which avoids a division by zero.
double ListScale()
{
    return 1.0 / (CGlobalEdData::gdListZoom > 0 ? CGlobalEdData::gdListZoom : 1);
}
} // namespace

// --- Tiles

CTileList::CTileList(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, LCommander* superCommander)
    : LView(paneInfo, viewInfo), LCommander(superCommander)
{
}

RGBColor CTileList::GetHighlightColor()
{
    return sHighlightColor;
}

void CTileList::SetHighlightColor(const RGBColor& color)
{
    sHighlightColor = color;
}

void CTileList::AdjustImageHeight(bool hasContent)
{
    const std::int32_t side = TileSide();
    // CountRows is asked only when there is content. Four rows in a pane 150 wide give an image of
    // 150 by 600; without rows the height is 1, not 0.
    const std::int32_t rows = hasContent ? CountRows() : 0;
    ResizeImageTo(side, rows > 0 ? rows * side : 1, true);
    // The scroll bars depend on the image size, so they are adjusted after the resize. A list that
    // is not directly inside a scroller just skips this.
    if (auto* scroller = dynamic_cast<LScrollerView*>(GetSuperView())) {
        scroller->AdjustScrollBars();
    }
}

bool CTileList::Highlight(std::int32_t row)
{
    const std::int32_t side = TileSide();
    const std::int32_t height = CountRows() > 0 && HasContent() ? CountRows() * side : 1;
    // The height is checked before the row is compared. Otherwise a list whose row count changed
    // while the same row stayed highlighted would return below with an image of the old height.
    if (GetImageSize().height != height) {
        AdjustImageHeight(HasContent());
    }
    if (row == mSelectedRow) {
        return false;
    }
    mSelectedRow = row;
    ScrollToSelection();
    // Needed although ScrollToSelection refreshes too, because that method returns early for row
    // -1 and the old highlight would stay on screen.
    Refresh();
    return true;
}

// With tiles of 100, a scroll position of 250 and a frame 300 high, first is 250 / 100 - 1 = 1 and
// last is 550 / 100 + 1 = 6, cut to 4 if there are five rows. Without rows last is -1 and first at
// least 0, so the drawing loops do not run.
void CTileList::VisibleRows(std::int32_t& first, std::int32_t& last) const
{
    // A pane of width 0 would otherwise divide by zero.
    const std::int32_t side = std::max<std::int32_t>(1, TileSide());
    const std::int32_t top = GetScrollPosition().v;
    const std::int32_t bottom = top + GetFrameSize().height;
    first = std::max<std::int32_t>(0, top / side - 1);
    last = std::min<std::int32_t>(CountRows() - 1, bottom / side + 1);
}

void CTileList::ScrollToSelection()
{
    if (mSelectedRow < 0) {
        return;
    }
    const SPoint32 scroll = GetScrollPosition();
    // The scroll call takes a distance, not a position, hence the subtraction of the current
    // scroll. For row 3, tiles of 100 and a scroll of 120 it moves by 305 - 120 = 185; the extra 5
    // pixels put the tile's top edge just above the frame. Horizontally it returns to 0.
    ScrollPinnedImageBy(-scroll.h, TileSide() * mSelectedRow + 5 - scroll.v, false);
    Refresh();
}

void CTileList::DrawBand(IDrawPort& port, const SRect32& tile, const RGBColor& top, const RGBColor& bottom) const
{
    // The band covers the lowest kBandHeight pixels of the tile. The rectangle's right and bottom
    // lie just outside it, so the edge lines are drawn at right - 1 and bottom - 1. The pen colour
    // is left at the bottom line's colour.
    const SRect32 band{tile.bottom - kBandHeight, tile.left, tile.bottom, tile.right};
    port.RGBForeColor(kBandColor);
    port.PaintRect(band);
    port.RGBForeColor(top);
    port.MoveTo(band.left, band.top);
    port.LineTo(band.right - 1, band.top);
    port.RGBForeColor(bottom);
    port.MoveTo(band.left, band.bottom - 1);
    port.LineTo(band.right - 1, band.bottom - 1);
}

void CTileList::SwitchTargetTo(PaneIDT paneID)
{
    LWindow* window = GetWindow();
    if (window == nullptr) {
        return;
    }
    // An unknown pane, or one that is not a commander, leaves the keyboard target where it is.
    if (auto* commander = dynamic_cast<LCommander*>(window->FindPaneByID(paneID))) {
        SwitchTarget(commander);
    }
}

bool CTileList::HandleKeyPress(const EventRecord& keyEvent)
{
    // Command-key combinations go to the base class first, so that a shortcut using an arrow or
    // delete key is not taken as list navigation.
    if (keyEvent.modifiers & cmdKey) {
        return LCommander::HandleKeyPress(keyEvent);
    }
    const SPoint32 scroll = GetScrollPosition();
    switch (CharCodeOf(keyEvent)) {
    case char_Home:
        ScrollPinnedImageBy(0, -scroll.v, true);
        return true;
    case char_End:
        // Asks for more than can be scrolled, as the frame's height is not subtracted; the pinning
        // stops the image at its end.
        ScrollPinnedImageBy(0, GetImageSize().height - scroll.v, true);
        return true;
    case char_PageUp:
        ScrollPinnedImageBy(0, -GetFrameSize().height, true);
        return true;
    case char_PageDown:
        ScrollPinnedImageBy(0, GetFrameSize().height, true);
        return true;
    case char_Backspace:
    case char_FwdDelete:
        // Both lists test the active element here, so the component list can send its delete
        // message while no component is selected. The key counts as handled even when nothing is
        // sent.
        if (CGlobalEdData::gdActiveCIG) {
            BroadcastMessage(DeleteMessage(), nullptr);
        }
        return true;
    case char_UpArrow:
        if (HasContent()) {
            SelectPrevious();
        }
        return true;
    case char_DownArrow:
        if (HasContent()) {
            SelectNext();
        }
        return true;
    case char_LeftArrow:
        SwitchTargetTo(LeftNeighbour());
        return true;
    case char_RightArrow:
        if (RightNeighbour() != 0) {
            SwitchTargetTo(RightNeighbour());
            return true;
        }
        return LCommander::HandleKeyPress(keyEvent);
    default:
        return LCommander::HandleKeyPress(keyEvent);
    }
}

bool CTileList::ObeyCommand(CommandT command, void* ioParam)
{
    // Answers whether tabbing may stop at this list: a list without content is to be passed over.
    if (command == msg_TabSelect) {
        return HasContent();
    }
    return LCommander::ObeyCommand(command, ioParam);
}

// --- Element list

void CItemList::RegisterClass()
{
    // Lets the framework build the pane from its resource by class ID; the creation context
    // supplies the commander above it.
    URegistrar::RegisterViewClass(class_ID, {}, [](const SResourceObject& object, const SCreateContext& context) {
        return std::make_unique<CItemList>(object.paneInfo, UReanimator::ViewInfoOf(object), context.superCommander);
    });
}

std::int32_t CItemList::CountRows() const
{
    return CGlobalEdData::gdRailSet ? CGlobalEdData::gdRailSet->GetNumberOfElements() : 0;
}

bool CItemList::HasContent() const
{
    return CGlobalEdData::gdRailSet != nullptr;
}

MessageT CItemList::DeleteMessage() const
{
    return msg_DeleteElement;
}

PaneIDT CItemList::LeftNeighbour() const
{
    return pane_ComponentList;
}

// Without a reset the row number is kept as it is, so after an insertion or deletion it can stand
// for another element or lie past the end.
void CItemList::ItemHasChanged(bool resetSelection)
{
    AdjustImageHeight(HasContent());
    if (resetSelection) {
        mSelectedRow = -1;
        BroadcastMessage(msg_ElementSelected, nullptr);
    }
    Refresh();
}

CCompositeItemGeometry* CItemList::GetSelectedElement() const
{
    // The upper bound matters because the row can outlast the element it was chosen for. The
    // returned pointer still belongs to the library.
    if (CGlobalEdData::gdRailSet == nullptr || mSelectedRow < 0 || mSelectedRow >= CountRows()) {
        return nullptr;
    }
    return CGlobalEdData::gdRailSet->GetElements()[static_cast<std::size_t>(mSelectedRow)].get();
}

// Finds the element by identity, not by name, as two elements can share a name. Only the highlight
// moves: the active element stays as it was and nothing is broadcast. A null element, no open
// library and an element outside it all end in the alert.
void CItemList::SelectElement(const CCompositeItemGeometry* element)
{
    if (CGlobalEdData::gdRailSet != nullptr && element != nullptr) {
        const auto& elements = CGlobalEdData::gdRailSet->GetElements();
        for (std::size_t i = 0; i < elements.size(); ++i) {
            if (elements[i].get() == element) {
                mSelectedRow = static_cast<std::int32_t>(i);
                ScrollToSelection();
                return;
            }
        }
    }
    VKUAlerts::ShowInternalError("Can't select requested item");
}

void CItemList::SelectElementAtIndex(std::int32_t index)
{
    if (index < 0) {
        VKUAlerts::ShowInternalError("Can't select requested item");
        return;
    }
    mSelectedRow = index;
    ScrollToSelection();
}

void CItemList::SelectFirstElement()
{
    // Zero rows also covers the case of no open library, so the library and its first element
    // exist below this test.
    if (CountRows() == 0) {
        return;
    }
    // The active component belongs to the element that was active before, so it is dropped
    // together with the change. Unlike the arrow keys, this sets the active element directly and
    // broadcasts nothing.
    CGlobalEdData::gdActiveBIG = nullptr;
    CGlobalEdData::gdActiveCIG = CGlobalEdData::gdRailSet->GetElements().front().get();
    mSelectedRow = 0;
    ScrollToSelection();
}

void CItemList::FollowActiveElement()
{
    // Stays -1 when there is no active element or it is not in the library, which removes the
    // highlight.
    std::int32_t row = -1;
    if (CGlobalEdData::gdRailSet != nullptr && CGlobalEdData::gdActiveCIG != nullptr) {
        const auto& elements = CGlobalEdData::gdRailSet->GetElements();
        for (std::size_t i = 0; i < elements.size(); ++i) {
            if (elements[i].get() == CGlobalEdData::gdActiveCIG) {
                row = static_cast<std::int32_t>(i);
                break;
            }
        }
    }
    Highlight(row);
}

void CItemList::SelectPrevious()
{
    if (mSelectedRow == 0 || CountRows() == 0) {
        return;
    }
    // With nothing selected the up arrow starts at the first row, while in SelectNext the down
    // arrow starts at the last: with five rows, -1 becomes 0 here and 4 there.
    mSelectedRow = mSelectedRow < 0 ? 0 : mSelectedRow - 1;
    ScrollToSelection();
    BroadcastMessage(msg_ElementSelected, nullptr);
}

void CItemList::SelectNext()
{
    const std::int32_t rows = CountRows();
    if (rows == 0 || mSelectedRow == rows - 1) {
        return;
    }
    mSelectedRow = mSelectedRow < 0 ? rows - 1 : mSelectedRow + 1;
    ScrollToSelection();
    BroadcastMessage(msg_ElementSelected, nullptr);
}

void CItemList::ClickSelf(const SMouseDownEvent& mouseDown)
{
    if (CountRows() == 0) {
        return;
    }
    SwitchTarget(this);
    // With tiles of 100 a click at 250 gives row 2. The coordinates are those of the image, as in
    // DrawSelf, so the scroll position needs no correction.
    const std::int32_t row = mouseDown.whereLocal.v / std::max<std::int32_t>(1, TileSide());
    if (row >= 0 && row < CountRows()) {
        mSelectedRow = row;
    } else {
        // A click below the last tile deselects. The active element and component are cleared
        // before the broadcast, so the listener already finds them empty; for a click on a tile
        // the active element is left to the listener.
        mSelectedRow = -1;
        CGlobalEdData::gdActiveCIG = nullptr;
        CGlobalEdData::gdActiveBIG = nullptr;
    }
    Refresh();
    BroadcastMessage(msg_ElementSelected, nullptr);
}

void CItemList::DrawSelf()
{
    IDrawPort* port = UDrawPort::Current();
    SRect32 frame;
    if (port == nullptr || !CalcLocalFrameRect(frame)) {
        return;
    }
    StColorPenState saved(*port);
    port->PenNormal();
    port->RGBForeColor(kWhite);
    port->PaintRect(frame);
    if (CGlobalEdData::gdRailSet == nullptr) {
        return;
    }
    mHighlightColor = GetHighlightColor();
    const std::int32_t side = TileSide();
    const double scale = ListScale();
    const auto& elements = CGlobalEdData::gdRailSet->GetElements();
    std::int32_t first = 0;
    std::int32_t last = -1;
    VisibleRows(first, last);
    const SRect32 savedClip = port->GetClipRect();
    // The painter is a shared instance, so its target view is set for this loop and taken back
    // after it.
    C2DPainterIF::Instance()->SetTargetView(this);
    for (std::int32_t n = first; n <= last; ++n) {
        CCompositeItemGeometry* element = elements[static_cast<std::size_t>(n)].get();
        CErr::CheckNull(element, __PRETTY_FUNCTION__, "Can't get geometry from railset");
        // One pixel is left free above and below: for tiles of 100, row 2 covers 201 to 299, and
        // the white background shows as a line between tiles.
        const SRect32 tile{n * side + 1, 0, (n + 1) * side - 1, side};
        DRect box;
        element->CalcBoundingBox(box, scale);
        // Only the size of the bounding box is used, to centre the element: 60 pixels wide in a
        // tile of 100 starts at 20. An element without components counts as 0 by 0.
        const std::int32_t width = element->GetNumberOfBIGs() ? VKUNum::d2i(box.right) - VKUNum::d2i(box.left) : 0;
        const std::int32_t height = element->GetNumberOfBIGs() ? VKUNum::d2i(box.bottom) - VKUNum::d2i(box.top) : 0;
        const CPoint origin(tile.left + (side - width) / 2, n * side + (side - height) / 2, 0.0);
        const bool selected = n == mSelectedRow;
        // Keeps an element larger than its tile from drawing over its neighbours. Intersecting
        // with the saved clip, not the last tile's, is what lets the next tile draw at all.
        port->SetClipRect(URect32::Intersection(savedClip, tile));
        port->RGBForeColor(selected ? mHighlightColor : kTileColor);
        port->PaintRect(tile);
        port->RGBForeColor(kBlack);
        port->SetTextStyle(STextStyle{mLabelFont, 10.0, 0});
        element->DrawInRect(tile, origin, scale, UUnits::kMillimetre, nullptr);
        port->PenNormal();
        DrawBand(*port, tile, RGBColor{0xEC00, 0xEC00, 0xEC00}, RGBColor{0xBA00, 0xBA00, 0xBA00});
        const std::string name = element->GetName().substr(0, 31);
        port->PenMode(EPenMode::Or);
        const SRect32 nameBox{tile.bottom - kBandHeight, tile.left, tile.bottom, tile.right};
        port->DrawTextBox(name, nameBox, STextStyle{mLabelFont, 9.0, 1}, selected ? kBlack : kWhite,
                          EJustification::Center);
        // Availability 2 is marked "x" and anything higher "xx"; 1 and below get no mark.
        if (element->GetAvailability() > 1) {
            const SRect32 markBox{tile.bottom - kBandHeight, tile.left + 5, tile.bottom, tile.left + 25};
            port->DrawTextBox(element->GetAvailability() == 2 ? "x" : "xx", markBox, STextStyle{mLabelFont, 9.0, 0},
                              selected ? kBlack : kMarkRed, EJustification::Left);
        }
        // Ends the Or mode used for the texts before the next tile's background is painted.
        port->PenNormal();
    }
    C2DPainterIF::Instance()->SetTargetView(nullptr);
    port->SetClipRect(savedClip);
}

// --- Component list

void CCompList::RegisterClass()
{
    URegistrar::RegisterViewClass(class_ID, {}, [](const SResourceObject& object, const SCreateContext& context) {
        return std::make_unique<CCompList>(object.paneInfo, UReanimator::ViewInfoOf(object), context.superCommander);
    });
}

std::int32_t CCompList::CountRows() const
{
    return CGlobalEdData::gdActiveCIG ? CGlobalEdData::gdActiveCIG->GetNumberOfBIGs() : 0;
}

bool CCompList::HasContent() const
{
    return CGlobalEdData::gdActiveCIG != nullptr;
}

MessageT CCompList::DeleteMessage() const
{
    return msg_DeleteComponent;
}

PaneIDT CCompList::LeftNeighbour() const
{
    return pane_ItemView;
}

PaneIDT CCompList::RightNeighbour() const
{
    return pane_ElementList;
}

void CCompList::ItemHasChanged()
{
    // Stricter than AdjustImageHeight, which accepts any superview: this list is expected to sit
    // directly in a scroller.
    CErr::CheckNull(dynamic_cast<LScrollerView*>(GetSuperView()), __PRETTY_FUNCTION__,
                    "Superview isn't a LScrollerView");
    AdjustImageHeight(HasContent());
    mSelectedRow = -1;
    // The component may belong to the element shown before, so it is dropped along with the row.
    // No message is sent, unlike the element list's reset.
    CGlobalEdData::gdActiveBIG = nullptr;
    Refresh();
}

void CCompList::SelectComponent(const CBasicItemGeometry* component)
{
    // A missing element or component gives -1 and so takes the same path as a component that is
    // not part of the active element.
    const std::int32_t index =
        CGlobalEdData::gdActiveCIG && component ? CGlobalEdData::gdActiveCIG->GetBIGIndex(component) : -1;
    if (index < 0) {
        VKUAlerts::ShowInternalError("Can't select requested component");
        return;
    }
    mSelectedRow = index;
    CGlobalEdData::gdActiveBIG = CGlobalEdData::gdActiveCIG->GetBIGAtIndex(index);
    ScrollToSelection();
}

// Keeps the row and the active component in step, for the arrow keys too. A negative index clears
// both and does not scroll. The broadcast is left to the caller.
void CCompList::SelectComponentAtIndex(std::int32_t index)
{
    mSelectedRow = index;
    CGlobalEdData::gdActiveBIG =
        CGlobalEdData::gdActiveCIG && index >= 0 ? CGlobalEdData::gdActiveCIG->GetBIGAtIndex(index) : nullptr;
    if (index >= 0) {
        ScrollToSelection();
    }
}

// Neither redraws nor broadcasts; ClickSelf does both afterwards.
void CCompList::ClearSelection()
{
    mSelectedRow = -1;
    CGlobalEdData::gdActiveBIG = nullptr;
}

void CCompList::FollowActiveComponent()
{
    const CCompositeItemGeometry* element = CGlobalEdData::gdActiveCIG;
    const CBasicItemGeometry* component = CGlobalEdData::gdActiveBIG;
    // Highlight also corrects the image height, so this call is enough after components were added
    // or removed, even when the highlighted row stays the same.
    Highlight(element != nullptr && component != nullptr ? element->GetBIGIndex(component) : -1);
}

void CCompList::SelectPrevious()
{
    if (mSelectedRow == 0 || CountRows() == 0) {
        return;
    }
    SelectComponentAtIndex(mSelectedRow < 0 ? 0 : mSelectedRow - 1);
    BroadcastMessage(msg_ComponentSelected, nullptr);
}

void CCompList::SelectNext()
{
    const std::int32_t rows = CountRows();
    if (rows == 0 || mSelectedRow == rows - 1) {
        return;
    }
    SelectComponentAtIndex(mSelectedRow < 0 ? rows - 1 : mSelectedRow + 1);
    BroadcastMessage(msg_ComponentSelected, nullptr);
}

void CCompList::ClickSelf(const SMouseDownEvent& mouseDown)
{
    // Tests for an active element, not for rows: a click in the list of an element without
    // components still takes the keyboard target, clears the selection and is broadcast.
    if (!HasContent()) {
        return;
    }
    SwitchTarget(this);
    const std::int32_t row = mouseDown.whereLocal.v / std::max<std::int32_t>(1, TileSide());
    if (row >= 0 && row < CountRows()) {
        mSelectedRow = row;
        CGlobalEdData::gdActiveBIG = CGlobalEdData::gdActiveCIG->GetBIGAtIndex(row);
    } else {
        ClearSelection();
    }
    Refresh();
    BroadcastMessage(msg_ComponentSelected, nullptr);
}

void CCompList::DrawSelf()
{
    IDrawPort* port = UDrawPort::Current();
    SRect32 frame;
    if (port == nullptr || !CalcLocalFrameRect(frame)) {
        return;
    }
    StColorPenState saved(*port);
    port->PenNormal();
    port->RGBForeColor(kWhite);
    port->PaintRect(frame);
    CCompositeItemGeometry* element = CGlobalEdData::gdActiveCIG;
    if (element == nullptr) {
        return;
    }
    const std::int32_t side = TileSide();
    const double zoom = ListScale();
    DRect box;
    // The box is that of the whole element, so all tiles share one offset and each component
    // appears where it lies in the element instead of centred on its own.
    element->CalcBoundingBox(box, zoom);
    const double width = element->GetNumberOfBIGs() ? box.right - box.left : 0.0;
    const double height = element->GetNumberOfBIGs() ? box.bottom - box.top : 0.0;
    const RGBColor highlight = GetHighlightColor();
    std::int32_t first = 0;
    std::int32_t last = -1;
    VisibleRows(first, last);
    const SRect32 savedClip = port->GetClipRect();
    C2DPainterIF::Instance()->SetTargetView(this);
    for (std::int32_t i = first; i <= last; ++i) {
        const SRect32 tile{i * side + 1, 0, (i + 1) * side - 1, side};
        const CPoint origin((side - width) / 2.0, i * side + (side - height) / 2.0, 0.0);
        const bool selected = i == mSelectedRow;
        port->SetClipRect(URect32::Intersection(savedClip, tile));
        port->RGBForeColor(selected ? highlight : kTileColor);
        port->PaintRect(tile);
        port->PenNormal();
        port->RGBForeColor(kBlack);
        // Drawing works on the library's own element, not a copy, so its position is changed for
        // the call and must be put back before the loop goes on. This inner "saved" is the
        // position and hides the pen state of the same name.
        const CPoint saved = element->GetPosition();
        // The origin is in pixels and the position in model units, hence the division: 20 pixels
        // at a scale of 0.25 become 80. The joints are then defined anew for this position before
        // the component is drawn.
        element->SetPosition(CPoint(origin.x / zoom, origin.y / zoom, saved.z));
        element->DefineAllJoints();
        element->DrawComponent(i, origin, zoom, true);
        element->SetPosition(saved);
        port->PenNormal();
        DrawBand(*port, tile, RGBColor{0xF000, 0xF000, 0xF000}, RGBColor{0xBE00, 0xBE00, 0xBE00});
        CBasicItemGeometry* component = element->GetBIGAtIndex(i);
        // Skipping is possible here because the position is already restored and the Or mode for
        // the texts not yet set.
        if (component == nullptr) {
            continue;
        }
        char number[16];
        CPoint centre;
        component->GetCenter(centre, 1.0, 0.0);
        // Components are numbered from 1 on screen but from 0 in the code: row 0 shows as "#  1 ".
        std::snprintf(number, sizeof number, "#%3d ", i + 1);
        const std::string angle = UDisplayFormat::Format("| %4.1f", component->GetAngle());
        const std::string centreText = UDisplayFormat::Format("| %5.1f/%5.1f", centre.x, centre.y);
        const RGBColor text = selected ? kBlack : kWhite;
        const std::int32_t top = tile.bottom - kBandHeight;
        port->PenMode(EPenMode::Or);
        port->DrawTextBox(number, SRect32{top, tile.left + 2, tile.bottom, tile.right}, STextStyle{mLabelFont, 9.0, 1},
                          text, EJustification::Left);
        port->DrawTextBox(angle, SRect32{top, tile.left + 33, tile.bottom, tile.right}, STextStyle{mLabelFont, 9.0, 0},
                          text, EJustification::Left);
        port->DrawTextBox(centreText, SRect32{top, tile.left + 70, tile.bottom, tile.right},
                          STextStyle{mLabelFont, 9.0, 0}, text, EJustification::Left);
        port->PenNormal();
    }
    C2DPainterIF::Instance()->SetTargetView(nullptr);
    port->SetClipRect(savedClip);
}
