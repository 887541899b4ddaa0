/*
 * Builds and runs the drag of a selection of panes. The constructor hooks the task into the canvas
 * and takes the selection's groups out of the worksheet; AddFlavors then packs the panes and
 * groups as raw bytes, and MakeDragRegion renders the picture off screen. Both work from the same
 * pane list, so the panes must outlive the task. Groups that nobody collects with TakeGroups are
 * deleted with the task.
 */
#include "ui/canvas/Drag/CQVDragTask.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Groups/CGroup.h"
#include "Source/Layouts/Groups/UGroups.h"
#include "Source/Layouts/LayoutIds.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/CRasterDrawPort.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/LWindow.h"
#include "platform/system/Program.h"
#include "ui/canvas/Canvas/CBackgroundView.h"
#include "ui/toolkit/help/VKToolTip.h"

#include <algorithm>

namespace
{
// The picture's alpha: the elements show through, as the platform's standard translucency.
constexpr std::uint32_t kTranslucent = 0xB0000000;
constexpr std::uint32_t kOutlinePixel = 0xFF000000;

// Stands in for the worksheet's own track style when no worksheet is open.
int DefaultTrackStyle()
{
    int style = CDrawingOptions::kDefaultTrackStyle;
    VKUPrefsValue::ReadValue("QVWSDefaultTrackStyle", Program::Identity().identifier, style);
    return style;
}

// Channels are 16 bits wide, so white is 0xFFFF in all three. Only exact white counts; a nearly
// white pixel is still part of the picture.
bool IsWhite(const RGBColor& c)
{
    return c.red == 0xFFFF && c.green == 0xFFFF && c.blue == 0xFFFF;
}

// A global point of the canvas's image pixel.
SPoint32 ImageToGlobal(const LView* canvas, const SPoint32& image)
{
    if (!canvas) {
        return image;
    }
    // Three steps: image to view, view to window port, then the window's global top-left is added.
    // Without a window the point stays in port coordinates.
    SPoint32 point;
    canvas->ImageToLocalPoint(image, point);
    canvas->LocalToPortPoint(point);
    if (const LWindow* window = canvas->GetWindow()) {
        const SRect32 bounds = window->GetGlobalBounds();
        point = SPoint32{point.h + bounds.left, point.v + bounds.top};
    }
    return point;
}
} // namespace

CQVDragTask::CQVDragTask(const EventRecord& mouseDown, const std::vector<CDDItem*>& elements, CBackgroundView* canvas,
                         CWorksheet* worksheet)
    : LDragTask(mouseDown), mElements(elements), mCanvas(canvas)
{
    if (mCanvas) {
        mCanvas->InstallDragInputHandler(*this);
    }
    // Groups are found through the panes, so the vector can be filled although no worksheet was
    // given; in that case nothing is removed and mGroups stays empty.
    std::vector<CGroup*> groups;
    UGroups::GetGroupsInElementVector(mElements, groups);
    if (worksheet) {
        for (std::unique_ptr<CGroup>& group : worksheet->RemoveGroupVec(groups)) {
            if (group) {
                mGroups.push_back(std::move(group));
            }
        }
    }
}

CQVDragTask::~CQVDragTask()
{
    // The panes still point at their groups; the groups unlink them as they go.
    while (!mGroups.empty()) {
        CErr::CheckNull(mGroups.back().get(), __PRETTY_FUNCTION__, "Bad CGroup reference fetched from mElements");
        // Popping destroys the group, because the vector owns it.
        mGroups.pop_back();
    }
}

std::vector<std::unique_ptr<CGroup>> CQVDragTask::TakeGroups()
{
    // Leaves mGroups empty, so the destructor has nothing left to delete and the caller becomes
    // the sole owner.
    return std::exchange(mGroups, {});
}

std::vector<CGroup*> CQVDragTask::GroupPointers() const
{
    // Asks the panes rather than mGroups, because a copy drag owns no groups and yet has to offer
    // them.
    std::vector<CGroup*> groups;
    UGroups::GetGroupsInElementVector(mElements, groups);
    return groups;
}

std::int16_t CQVDragTask::DoDrag()
{
    VKToolTip::Instance().HideTag();
    return LDragTask::DoDrag();
}

void CQVDragTask::AddFlavors()
{
    // Both flavours belong to item 1, the same item whose bounds MakeDragRegion sets.
    AddItemVecFlavor(1);
    AddGroupsFlavor(1);
}

void CQVDragTask::AddItemVecFlavor(ItemReference item)
{
    std::vector<std::uint8_t> bytes = UItemVecOperations::ItemVectorToRawMem(mElements);
    // An empty vector may return a non-null data pointer, so emptiness is turned into null
    // explicitly for the check to catch it.
    CErr::CheckNull(bytes.empty() ? nullptr : bytes.data(), __PRETTY_FUNCTION__,
                    "Failed to convert elements to raw memory for clipboard data");
    AddFlavor(item, kItemFlavour, std::move(bytes), flavorSenderOnly);
}

void CQVDragTask::AddGroupsFlavor(ItemReference item)
{
    const std::vector<CGroup*> groups = GroupPointers();
    // With no groups the flavour is left out altogether, so a receiver must not count on finding
    // it.
    if (groups.empty()) {
        return;
    }
    AddFlavor(item, kGroupFlavour, UGroups::GroupVectorToRawMem(groups, mElements), flavorSenderOnly);
}

void CQVDragTask::MakeDragRegion()
{
    if (mElements.empty()) {
        return;
    }
    const double zoom = UItemVecOperations::CurrentZoom();
    CPoint topLeft;
    CPoint size;
    UItemVecOperations::GetElementVectorBounds(mElements, topLeft, size, 2);
    // One extra millimetre each way, added before zooming. Bounds of 599 by 99 at zoom 2 become
    // 600 by 100, hence 1200 by 200 pixels: more than 1024 wide, so outline only, in a raster of
    // 1202 by 202.
    size.x += 1.0;
    size.y += 1.0;
    const SPoint32 offset = ImageToGlobal(
        mCanvas, SPoint32{static_cast<std::int32_t>(zoom * topLeft.x), static_cast<std::int32_t>(zoom * topLeft.y)});
    const double width = zoom * size.x;
    const double height = zoom * size.y;
    // Checked before the raster is allocated. Returning here leaves the drag without picture and
    // item bounds.
    if (width >= kMaxImagePixels || height >= kMaxImagePixels) {
        VKUAlerts::ShowAlertStr(kDragTooLargeTitle, kDragTooLargeText);
        return;
    }
    mOutlineOnly = width > kOutlineOnlyPixels || height > kOutlineOnlyPixels;
    const SDimension32 world{static_cast<std::int32_t>(width + 2), static_cast<std::int32_t>(height + 2)};
    CRasterDrawPort port(world);
    {
        // The raster is the current port only inside this block; the pixels are read afterwards
        // through port directly.
        StDrawPortSetter current(&port);
        DrawDragElements(topLeft, mOutlineOnly);
    }
    // The mask: every pixel that is not white. An outline keeps only the mask's border.
    auto inMask = [&](std::int32_t h, std::int32_t v) {
        // Positions outside the raster count as not in the mask, so a shape touching the edge
        // still gets its border there, and the neighbour tests below need no range checks.
        return h >= 0 && v >= 0 && h < world.width && v < world.height && !IsWhite(port.GetPixel(h, v));
    };
    SDragImage image;
    image.size = world;
    // Zero is fully transparent; pixels outside the mask keep it.
    image.pixels.assign(static_cast<std::size_t>(world.width) * static_cast<std::size_t>(world.height), 0);
    for (std::int32_t v = 0; v < world.height; ++v) {
        for (std::int32_t h = 0; h < world.width; ++h) {
            if (!inMask(h, v)) {
                continue;
            }
            std::uint32_t& pixel = image.pixels[static_cast<std::size_t>(v) * world.width + h];
            if (mOutlineOnly) {
                // A pixel whose four direct neighbours are all in the mask is interior and is
                // cleared. Of a solid block of 3 by 3 only the centre goes, leaving a ring one
                // pixel wide.
                const bool inner = inMask(h - 1, v) && inMask(h + 1, v) && inMask(h, v - 1) && inMask(h, v + 1);
                pixel = inner ? 0 : kOutlinePixel;
            } else {
                const RGBColor c = port.GetPixel(h, v);
                // Keeps the high byte of each 16-bit channel: red 0x8000 becomes 0x80 in bits 16
                // to 23, below the alpha byte.
                pixel = kTranslucent | (std::uint32_t(c.red >> 8) << 16) | (std::uint32_t(c.green >> 8) << 8) |
                        std::uint32_t(c.blue >> 8);
            }
        }
    }
    SetDragImage(std::move(image), offset);
    // The rectangle is built top, left, bottom, right, so v comes before h, unlike in the point.
    SetItemBounds(1, SRect32{offset.v, offset.h, offset.v + world.height, offset.h + world.width});
}

// Although const, this moves the real elements, not copies: each is shifted to the picture's
// origin, drawn, and put back. Nothing may leave the loop body between the two SetPosition calls,
// or the element would stay displaced in the layout.
void CQVDragTask::DrawDragElements(const CPoint& origin, bool outlineOnly) const
{
    const CWorksheet* worksheet = EData.edWorksheet.get();
    const double zoom = UItemVecOperations::CurrentZoom();
    CDrawingOptions options(worksheet ? worksheet->Settings().trackStyle : DefaultTrackStyle(), true);
    for (CDDItem* pane : mElements) {
        CCompositeItemGeometry* element = pane->GetElement();
        const CPoint position = element->GetPosition();
        // With an origin of x 480, an element at 500 is shifted to 20 and, at zoom 2, drawn at
        // pixel 40.
        const CPoint shifted{position.x - origin.x, position.y - origin.y, position.z};
        element->SetPosition(shifted);
        element->DefineAllJoints();
        // Black always passes the not-white test of MakeDragRegion, so lines and texts show up in
        // the picture whatever their own fill colour is.
        const bool black =
            outlineOnly || UElementInspector::IsLineElement(element) || UElementInspector::IsTextElement(element);
        options.fill = element->GetFillMode();
        options.fillColor = black ? RGBColor{0, 0, 0} : element->GetFillColor();
        const CPoint at{shifted.x * zoom, shifted.y * zoom, 0.0};
        element->PaintComponents(at, zoom, options);
        if (IDrawPort* port = UDrawPort::Current()) {
            port->PenNormal();
            port->RGBForeColor(options.fillColor);
        }
        element->FrameComponents(at, zoom, options, true);
        element->SetPosition(position);
        // The joints were computed for the shifted position, so they have to be computed again
        // after the move back.
        element->DefineAllJoints();
    }
}
