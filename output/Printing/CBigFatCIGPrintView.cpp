/*
 * Prints a layout page by page, with the view scrolled to one panel at a time. SetElements and
 * SetPrintZoom come first; PanelHasElements then scrolls to a panel and tells whether anything
 * lies on it, and DrawSelf paints whatever panel is revealed. Boxes and DrawHeightLabels build
 * their results on first use and keep them for later pages. Drawing also relies on shared state
 * outside the view: the painter's clipping, the name text style, and the worksheet held in EData.
 */
#include "output/Printing/CBigFatCIGPrintView.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Elements/Utilities/UElementNameGenerator.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "foundation/CErr/CErr.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/StColorPenState.h"
#include "ui/canvas/Heights/CSmartWSItemHeightPainter.h"
#include "ui/canvas/Painters/CItemNamePainter.h"
#include "ui/canvas/Painters/CWSBackgroundPainter.h"
#include "ui/toolkit/printing/UPanels.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* kNameFontFamily = "Lucida Grande";
} // namespace

CBigFatCIGPrintView::CBigFatCIGPrintView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo)
    : LView(paneInfo, viewInfo)
{
}

CBigFatCIGPrintView::~CBigFatCIGPrintView()
{
    // The total counts an element once for every page it was drawn on, the unique figure once
    // altogether: one element across two pages gives 2 and 1.
    CErr::DebugPrint("Done (total:%d, unique:%d).", mDrawCount, int(mDrawnElements.size()));
}

// Copies the pointers only, so the elements must stay alive while the view uses them. The draw
// counters are not reset and run on over the life of the view.
void CBigFatCIGPrintView::SetElements(const std::vector<CCompositeItemGeometry*>& elements)
{
    mElements = elements;
    mBoxesMade = false;
    mHeightLabels.reset();
}

void CBigFatCIGPrintView::SetPrintZoom(double zoom)
{
    mPrintZoom = zoom;
    mBoxesMade = false;
    mHeightLabels.reset();
}

// The box list runs parallel to mElements: a null element gets an entry too, because callers use
// one index for both. Only SetElements and SetPrintZoom discard the list, so an element moved or
// resized in between keeps its old box.
const std::vector<CRect>& CBigFatCIGPrintView::Boxes()
{
    if (!mBoxesMade) {
        mBoxes.clear();
        mBoxes.reserve(mElements.size());
        for (CCompositeItemGeometry* element : mElements) {
            DRect box;
            if (element != nullptr) {
                element->CalcBoundingBox(box, mPrintZoom);
            }
            CRect rect(box);
            if (element != nullptr) {
                // The bounding box is scaled but still relative to the element, so the position
                // must be scaled by the same zoom: x = 100 at zoom 4 shifts the box by 400.
                rect.MoveBy(mPrintZoom * element->GetPosition().x, mPrintZoom * element->GetPosition().y);
            }
            mBoxes.push_back(rect);
        }
        mBoxesMade = true;
    }
    return mBoxes;
}

bool CBigFatCIGPrintView::IsOnVisibleLayer(const CCompositeItemGeometry* element)
{
    const CLayer* layer = element->GetLayer();
    // An element without a layer counts as visible.
    return layer == nullptr || layer->GetIsVisible();
}

std::ptrdiff_t CBigFatCIGPrintView::IndexOf(const CCompositeItemGeometry* element) const
{
    const auto found = std::find(mElements.begin(), mElements.end(), element);
    return found == mElements.end() ? -1 : found - mElements.begin();
}

// Converts the revealed part of the frame from port to local coordinates, so the result follows
// the current scroll position and must be fetched again after scrolling.
CRect CBigFatCIGPrintView::GetPanelImageRect() const
{
    const SRect32 revealed = GetRevealedRect();
    if (revealed.IsEmpty()) {
        return CRect(0.0, 0.0, 0.0, 0.0);
    }
    SPoint32 topLeft{revealed.left, revealed.top};
    SPoint32 bottomRight{revealed.right, revealed.bottom};
    PortToLocalPoint(topLeft);
    // The rectangle below is built vertical value first: top, left, height, width.
    PortToLocalPoint(bottomRight);
    // A view's local coordinates are its image coordinates.
    return CRect(topLeft.v, topLeft.h, bottomRight.v - topLeft.v, bottomRight.h - topLeft.h);
}

// Listed elements are answered from the stored boxes. For others the box is worked out anew on
// each call, in the same way as in Boxes. Layer visibility is not considered here, unlike in
// PanelHasElements.
bool CBigFatCIGPrintView::ElementIntersectsPanel(const CCompositeItemGeometry* element, const CRect& panel)
{
    const std::ptrdiff_t index = IndexOf(element);
    if (index >= 0) {
        return Boxes()[std::size_t(index)].Intersects(panel);
    }
    if (element == nullptr) {
        return false;
    }
    DRect box;
    const_cast<CCompositeItemGeometry*>(element)->CalcBoundingBox(box, mPrintZoom);
    CRect rect(box);
    rect.MoveBy(mPrintZoom * element->GetPosition().x, mPrintZoom * element->GetPosition().y);
    return rect.Intersects(panel);
}

// Leaves the view scrolled to the panel. The test uses bounding boxes, so a panel that meets only
// an empty corner of a box still counts; names, height labels and the background play no part in
// it.
bool CBigFatCIGPrintView::PanelHasElements(const PanelPosition& panel)
{
    UPanels::ScrollToPanel(*this, panel);
    // Must follow the scrolling, or the rectangle would describe the previous panel.
    const CRect panelRect = GetPanelImageRect();
    const std::vector<CRect>& boxes = Boxes();
    bool found = false;
    for (std::size_t i = 0; i < mElements.size() && !found; ++i) {
        found = mElements[i] != nullptr && boxes[i].Intersects(panelRect) && IsOnVisibleLayer(mElements[i]);
    }
    CErr::DebugPrint("PrintPanel (%.1f/%.1f, W:%.1f, H:%.1f) contains elements:%d", panelRect.GetLeft(),
                     panelRect.GetTop(), panelRect.GetWidth(), panelRect.GetHeight(), int(found));
    return found;
}

void CBigFatCIGPrintView::DrawPanelBackground()
{
    SRect32 frame;
    CalcLocalFrameRect(frame);
    const SDimension32 image = GetImageSize();
    // The last panels can reach beyond the layout, so the background stops at the image's edge: a
    // frame ending at 3000 over an image 2500 wide is filled to 2500.
    const std::int32_t right = std::min(frame.right, image.width);
    const std::int32_t bottom = std::min(frame.bottom, image.height);
    CWSBackgroundPainter background(this);
    background.DrawBackground(frame.left, frame.top, right, bottom);
    const SInt32 edges = mDrawsLeftTopEdges
                             ? CWSBackgroundPainter::kLeftTopEdges | CWSBackgroundPainter::kRightBottomEdges
                             : CWSBackgroundPainter::kRightBottomEdges;
    background.DrawWorksheetFrame(edges, frame.left, frame.top, right, bottom, image.width, image.height);
}

// Paints in layers: background, elements in list order, then names and height labels, so the text
// lies over the elements. Elements whose box misses the panel or whose layer is hidden are
// skipped.
void CBigFatCIGPrintView::DrawSelf()
{
    IDrawPort* port = UDrawPort::Current();
    C2DPainterIF* painter = C2DPainterIF::Instance();
    if (port == nullptr) {
        return;
    }
    const CRect panelRect = GetPanelImageRect();
    painter->SetClipRect(panelRect);
    painter->SetClipping(true);
    CErr::DebugPrint("PrintPanel (%.1f/%.1f, W:%.1f, H:%.1f)", panelRect.GetLeft(), panelRect.GetTop(),
                     panelRect.GetWidth(), panelRect.GetHeight());
    // The painter is shared, so clipping must be switched off however the function ends; the
    // destructor does this on an early exit or an exception too.
    struct StClippingOff
    {
        C2DPainterIF* painter;
        ~StClippingOff() { painter->SetClipping(false); }
    } clippingOff{painter};
    // The background's colours, names and labels stay on this view: the footline and the
    // marks drawn after it take the page's pen and colours.
    StColorPenState page(*port);

    DrawPanelBackground();
    // The layout's own style, as the canvas draws it.
    const SInt32 trackStyle = CDDItem::CurrentTrackStyle();
    const std::vector<CRect>& boxes = Boxes();
    int drawn = 0;
    {
        // Ends with the element loop, so names and labels do not start with the pen and colours of
        // the last element.
        StColorPenState background(*port);
        for (std::size_t i = 0; i < mElements.size(); ++i) {
            CCompositeItemGeometry* element = mElements[i];
            if (element == nullptr || !boxes[i].Intersects(panelRect) || !IsOnVisibleLayer(element)) {
                continue;
            }
            // Each element starts from the normal state, whatever the one before it left behind.
            StColorPenState::Normalize(*port);
            CDrawingOptions options(trackStyle, element->GetFillMode());
            options.fillColor = element->GetFillColor();
            // The same scaled position that Boxes uses, which keeps the painted shape and the box
            // tested above in step.
            const CPoint origin(mPrintZoom * element->GetPosition().x, mPrintZoom * element->GetPosition().y, 0.0);
            element->PaintComponents(origin, mPrintZoom, options);
            // Filling may change the pen, and the outline should not inherit that.
            port->PenNormal();
            element->FrameComponents(origin, mPrintZoom, options, false);
            mDrawnElements.insert(element);
            ++drawn;
        }
    }
    mDrawCount += drawn;
    CErr::DebugPrint("%d elements visible & printed (total:%d unique:%d)", drawn, mDrawCount,
                     int(mDrawnElements.size()));

    // The name size follows the layout's zoom, which is the print zoom during a job.
    CItemNamePainter::SetTextStyle(kNameFontFamily, EData.edNameTextSize);
    // The text style has to be set before this point: the names are drawn in it, and
    // DrawHeightLabels compares it with the style its stored labels were made for.
    if (const CWorksheet* worksheet = EData.edWorksheet.get()) {
        if (worksheet->HasElementLabelFlag(CWorksheet::kShowElementNames)) {
            DrawElementNames(panelRect);
        }
        if (worksheet->HasElementLabelFlag(CWorksheet::kShowJointHeights)) {
            DrawHeightLabels();
        }
    }
}

// Applies the same null, layer and box tests as DrawSelf, plus the track filter. An element that
// meets several panels gets its name drawn on each of them, so a name crossing a seam appears in
// part on both pages.
void CBigFatCIGPrintView::DrawElementNames(const CRect& panel)
{
    const CWorksheet* worksheet = EData.edWorksheet.get();
    if (worksheet == nullptr) {
        return;
    }
    const bool tracksOnly = worksheet->HasElementLabelFlag(CWorksheet::kTrackNamesOnly);
    const RGBColor colour = worksheet->Settings().nameColor;
    const C2DPainterIF* painter = C2DPainterIF::Instance();
    const std::vector<CRect>& boxes = Boxes();
    for (std::size_t i = 0; i < mElements.size(); ++i) {
        CCompositeItemGeometry* element = mElements[i];
        if (element == nullptr || !IsOnVisibleLayer(element) ||
            (tracksOnly && !UElementInspector::IsTrackElement(element)) || !boxes[i].Intersects(panel)) {
            continue;
        }
        const std::string name = UElementNameGenerator::GetPrefixedElementName(element);
        if (name.empty()) {
            continue;
        }
        SPoint32 topLeft;
        SPoint32 bottomRight;
        // Both branches yield two corners in local coordinates, between which DrawName sets the
        // text; only the rectangle they come from differs.
        if (mCentresNamesAsCanvas) {
            const SRect32 pane = CDDItem::FrameAtZoom(*element, mPrintZoom);
            painter->ModelToLocal(pane.left, pane.top, topLeft);
            painter->ModelToLocal(pane.right, pane.bottom, bottomRight);
        } else {
            painter->ModelToLocal(boxes[i].GetLeft(), boxes[i].GetTop(), topLeft);
            painter->ModelToLocal(boxes[i].GetRight(), boxes[i].GetBottom(), bottomRight);
        }
        CItemNamePainter::DrawName(name, topLeft, bottomRight, colour);
    }
}

// The labels are chosen from all the worksheet's elements, not from the list given to SetElements.
void CBigFatCIGPrintView::DrawHeightLabels()
{
    const CWorksheet* worksheet = EData.edWorksheet.get();
    if (worksheet == nullptr) {
        return;
    }
    // Every page of a job has the same labels: chosen, written and measured once, each page
    // draws those that meet it.
    const double zoom = worksheet->GetZoomFactor();
    const STextStyle& style = CItemNamePainter::GetTextStyle();
    // Rebuilds when nothing is stored or when the zoom or style has changed. The zoom compared is
    // the worksheet's own, not mPrintZoom, so a change of either one leads to new labels: this
    // test notices the first, and SetPrintZoom discards the labels for the second.
    if (!mHeightLabels || mHeightLabels->zoom != zoom || !(mHeightLabels->style == style)) {
        const CSmartWSItemHeightPainter chooser(*worksheet, worksheet->GetElements(), this);
        mHeightLabels = SHeightLabels{zoom, style, chooser.Labels(zoom)};
    }
    const CJointZPosPainter painter(this);
    for (const CJointZPosPainter::SLabel& label : mHeightLabels->labels) {
        painter.PaintLabel(label);
    }
}
