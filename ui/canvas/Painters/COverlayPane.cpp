#include "ui/canvas/Painters/COverlayPane.h"

#include "Source/BuildingBlocks/CJoint.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "foundation/CErr/CErr.h"
#include "foundation/UUnits/UUnits.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/ITextMeasurer.h"
#include "platform/framework/LView.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/StColorPenState.h"
#include "platform/framework/URect32.h"
#include "platform/framework/URegistrar.h"
#include "ui/canvas/Heights/CSmartWSItemHeightPainter.h"
#include "ui/canvas/Painters/CItemNamePainter.h"
#include "ui/canvas/Painters/CItemOverlayPainter.h"
#include "ui/canvas/Rulers/CRulerPane.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace
{
// The font of the element names (the theme's label font).
constexpr const char* kLabelFontFamily = "Lucida Grande";

// The worksheet's panes worth an overlay: visible, on a visible layer. A null entry is a
// broken worksheet.
template <typename Visit> void ForShownPane(CDDItem* pane, const char* function, Visit visit)
{
    CErr::CheckNull(pane, function, "Invalid reference for worksheet element");
    const CCompositeItemGeometry* element = pane->GetElement();
    if (pane->IsVisible() && element && (!element->GetLayer() || element->GetLayer()->GetIsVisible())) {
        visit(pane);
    }
}

template <typename Visit> void ForEachShownPane(const CWorksheet& worksheet, const char* function, Visit visit)
{
    // Drawing changes no element list, so the worksheet's own list is walked.
    for (CDDItem* pane : worksheet.GetElements()) {
        ForShownPane(pane, function, visit);
    }
}

std::int32_t ToPixel(double v)
{
    return std::int32_t(std::clamp(v, double(INT32_MIN), double(INT32_MAX)));
}

// Within a canvas pass, the area being drawn (the canvas's image coordinates) grown by the
// margins; nothing outside one, where everything is drawn.
std::optional<SRect32> DrawnArea(double marginH, double marginV)
{
    const C2DPainterIF* painter = C2DPainterIF::Instance();
    if (!painter->IsClipping()) {
        return std::nullopt;
    }
    const CRect& clip = painter->GetClipRect();
    return SRect32{ToPixel(std::floor(clip.GetTop() - marginV)), ToPixel(std::floor(clip.GetLeft() - marginH)),
                   ToPixel(std::ceil(clip.GetBottom() + marginV)), ToPixel(std::ceil(clip.GetRight() + marginH))};
}

// Whether pane, placed in canvas, lies wholly outside area: nothing it labels can show
// there. Checked before anything else of the pane, since a canvas holds thousands of them.
bool LiesOutside(const CDDItem* pane, const LView* canvas, const std::optional<SRect32>& area)
{
    return area && pane && canvas && pane->GetSuperView() == canvas &&
           !URect32::Intersects(URect32::FromLocationAndSize(pane->GetLocationInSuperImage(), pane->GetFrameSize()),
                                *area);
}
// The worksheet's panes, in its order, that do not lie outside area: those of canvas whose
// frame meets it, every other pane and every null entry. The canvas's index finds the panes
// near the area; one walk along the worksheet's and the canvas's lists, which reads no pane,
// shows that every pane is the canvas's and puts those found in the worksheet's order.
// Only where that fails is each pane looked at: reading thousands of panes scattered in
// memory costs more than drawing the few near the area.
std::vector<CDDItem*> PanesNear(const std::vector<CDDItem*>& panes, const LView* canvas, const SRect32& area)
{
    std::vector<CDDItem*> near;
    const std::vector<LPane*> meeting = canvas->FindSubPanesMeeting(area);
    const std::vector<LPane*>& subPanes = canvas->GetSubPanes();
    std::size_t next = 0; // in subPanes
    std::size_t met = 0;  // in meeting, which lists subpanes in their order
    for (CDDItem* pane : panes) {
        if (!pane) {
            near.push_back(pane);
            continue;
        }
        const LPane* sought = pane;
        for (; next < subPanes.size() && subPanes[next] != sought; ++next) {
            if (met < meeting.size() && meeting[met] == subPanes[next]) {
                ++met;
            }
        }
        if (next == subPanes.size()) {
            near.clear();
            for (CDDItem* each : panes) {
                if (!LiesOutside(each, canvas, area)) {
                    near.push_back(each);
                }
            }
            return near;
        }
        if (met < meeting.size() && meeting[met] == sought) {
            near.push_back(pane);
            ++met;
        }
        ++next;
    }
    return near;
}

// Where element names can show: a name is centred in its pane's frame and may stand out
// of it by half its width (two ems a character at most) and by its line height, a halo and
// a smoothed edge.
std::optional<SRect32> NamesArea()
{
    const STextStyle& style = CItemNamePainter::GetTextStyle();
    const double lineHeight = TextMeasurer::Get().FontMetrics(style).LineHeight();
    const double slack = lineHeight + style.size + 4.0;
    return DrawnArea(double(CItemNamePainter::kMaxNameLength) * style.size + slack, lineHeight + slack);
}

// Where joint heights can show: a height is centred at its joint, or beside the track by
// two and a quarter gauges; its text ("%+.1f", a sign and up to 16 digits for any height a
// layout has) is at most 20 characters of an em each, with its shadow and a smoothed edge.
// Of the joints that share a millimetre only the highest is labelled, so the joints of a
// millimetre near the area all count: their panes lie within the margin too.
std::optional<SRect32> HeightsArea(const CWorksheet& worksheet)
{
    static const double kWidestGauge = [] {
        double widest = 0.0;
        for (tModelScale scale = 0; scale < 256; ++scale) {
            widest = std::max(widest, URailConstants::GetModelScaleTW(scale));
        }
        return widest;
    }();
    const STextStyle& style = CItemNamePainter::GetTextStyle();
    const double lineHeight = TextMeasurer::Get().FontMetrics(style).LineHeight();
    const double beside = worksheet.HasElementLabelFlag(CWorksheet::kHeightsBesideTrack) ? 2.25 * kWidestGauge : 0.0;
    const double margin =
        10.0 * style.size + lineHeight + style.size + 4.0 + (beside + 2.0) * std::fabs(worksheet.GetZoomFactor());
    return std::isfinite(margin) ? DrawnArea(margin, margin) : std::nullopt;
}
} // namespace

COverlayPane::COverlayPane(const SPaneInfo& paneInfo) : LPane(paneInfo)
{
}

void COverlayPane::RegisterClass()
{
    URegistrar::RegisterPaneClass(kClassID, {}, [](const SResourceObject& o, const SCreateContext&) {
        return std::make_unique<COverlayPane>(o.paneInfo);
    });
}

void COverlayPane::FinishCreate()
{
    LPane* root = GetWindow();
    if (!root) {
        root = this;
        while (root->GetSuperView()) {
            root = root->GetSuperView();
        }
    }
    mVRuler = dynamic_cast<CRulerPane*>(root->FindPaneByID(kVerticalRulerPane));
    mHRuler = dynamic_cast<CRulerPane*>(root->FindPaneByID(kHorizontalRulerPane));
    mProfilePane = root->FindPaneByID(kHeightProfilePane);
    const SInt32 unit = UUnits::GetPreferredUnit();
    for (CRulerPane* ruler : {mVRuler, mHRuler}) {
        if (ruler) {
            ruler->SetUnit(unit);
        }
    }
}

void COverlayPane::AdaptToSuperScroll(std::int32_t dh, std::int32_t dv)
{
    for (LPane* pane : {static_cast<LPane*>(mVRuler), static_cast<LPane*>(mHRuler), mProfilePane}) {
        if (pane) {
            pane->Refresh();
        }
    }
}

void COverlayPane::SetWorksheetSizePreview(double width, double height)
{
    const LView* canvas = GetSuperView();
    const CWorksheet* worksheet = EData.edWorksheet.get();
    const double zoom = worksheet ? worksheet->GetZoomFactor() : 1.0;
    const SPoint32 image{std::int32_t(width * zoom), std::int32_t(height * zoom)};
    SPoint32 corner = image;
    if (canvas) {
        canvas->ImageToLocalPoint(image, corner);
    }
    mPreviewRect = SRect32{0, 0, corner.v, corner.h};
    Refresh();
}

void COverlayPane::ShowWorksheetSizePreview(bool shown)
{
    mPreviewShown = shown;
    Refresh();
}

void COverlayPane::DrawSelf()
{
    const CWorksheet* worksheet = EData.edWorksheet.get();
    CItemNamePainter::SetTextStyle(kLabelFontFamily, EData.edNameTextSize);
    if (worksheet) {
        DrawElementOverlayGfx();
        const bool names = worksheet->HasElementLabelFlag(CWorksheet::kShowElementNames);
        const bool heights = worksheet->HasElementLabelFlag(CWorksheet::kShowJointHeights);
        // The panes near the area of either are found once.
        const std::optional<SRect32> namesArea = names ? NamesArea() : std::nullopt;
        const std::optional<SRect32> heightsArea = heights ? HeightsArea(*worksheet) : std::nullopt;
        std::optional<SRect32> area = names ? namesArea : heightsArea;
        if (names && heights) {
            area = std::nullopt;
            if (namesArea && heightsArea) {
                area = SRect32{std::min(namesArea->top, heightsArea->top), std::min(namesArea->left, heightsArea->left),
                               std::max(namesArea->bottom, heightsArea->bottom),
                               std::max(namesArea->right, heightsArea->right)};
            }
        }
        const std::vector<CDDItem*>* candidates = &worksheet->GetElements();
        std::vector<CDDItem*> near;
        if (area && GetSuperView()) {
            near = PanesNear(worksheet->GetElements(), GetSuperView(), *area);
            candidates = &near;
        }
        if (names) {
            DrawNamesAmong(*worksheet, *candidates);
        }
        if (heights) {
            DrawHeightsAmong(*worksheet, *candidates);
        }
    }
    if (mPreviewShown) {
        DrawWorksheetSizePreview();
    }
}

void COverlayPane::DrawWorksheetSizePreview()
{
    IDrawPort* port = UDrawPort::Current();
    if (!port) {
        return;
    }
    StColorPenState saved(*port);
    port->PenNormal();
    port->OpColor(kPreviewBlend);
    port->PenMode(EPenMode::Blend);
    port->RGBForeColor({0, 0, 0});
    port->RGBBackColor({0xFFFF, 0xFFFF, 0xFFFF});
    port->PaintRect(mPreviewRect);
    port->PenNormal();
    port->FrameRect(mPreviewRect);
}

void COverlayPane::DrawElementOverlayGfx()
{
    const CWorksheet* worksheet = EData.edWorksheet.get();
    if (!worksheet) {
        return;
    }
    // Only selected panes show handles, and joint flags only while some joint has one.
    if (CJoint::GetFlaggedJointCount() > 0) {
        ForEachShownPane(*worksheet, __PRETTY_FUNCTION__, [](CDDItem* pane) { CItemOverlayPainter(pane).Draw(); });
        return;
    }
    LView* canvas = GetSuperView();
    // Within a canvas pass only the panes near the area being drawn can show anything
    // there; handles stand a few pixels out of their pane's frame.
    constexpr double kMargin = 32.0;
    if (const std::optional<SRect32> area = DrawnArea(kMargin, kMargin); canvas && area) {
        for (LPane* near : canvas->FindSubPanesMeeting(*area)) {
            auto* pane = dynamic_cast<CDDItem*>(near);
            if (pane && pane->IsSelected()) {
                ForShownPane(pane, __PRETTY_FUNCTION__, [](CDDItem* shown) { CItemOverlayPainter(shown).Draw(); });
            }
        }
        return;
    }
    for (CDDItem* pane : worksheet->GetElements()) {
        if (pane && pane->IsSelected()) {
            ForShownPane(pane, __PRETTY_FUNCTION__, [](CDDItem* shown) { CItemOverlayPainter(shown).Draw(); });
        }
    }
}

void COverlayPane::DrawElementNames()
{
    if (const CWorksheet* worksheet = EData.edWorksheet.get()) {
        DrawNamesAmong(*worksheet, worksheet->GetElements());
    }
}

void COverlayPane::DrawJointHeights()
{
    if (const CWorksheet* worksheet = EData.edWorksheet.get()) {
        DrawHeightsAmong(*worksheet, worksheet->GetElements());
    }
}

void COverlayPane::DrawNamesAmong(const CWorksheet& worksheet, const std::vector<CDDItem*>& candidates)
{
    const bool tracksOnly = worksheet.HasElementLabelFlag(CWorksheet::kTrackNamesOnly);
    const RGBColor colour = worksheet.Settings().nameColor;
    const std::optional<SRect32> area = NamesArea();
    const LView* canvas = GetSuperView();
    for (CDDItem* pane : candidates) {
        if (LiesOutside(pane, canvas, area)) {
            continue;
        }
        ForShownPane(pane, __PRETTY_FUNCTION__, [&](CDDItem* shown) {
            if (!tracksOnly || UElementInspector::IsTrackElement(shown->GetElement())) {
                CItemNamePainter(shown).Draw(colour);
            }
        });
    }
}

void COverlayPane::DrawHeightsAmong(const CWorksheet& worksheet, const std::vector<CDDItem*>& candidates)
{
    const std::optional<SRect32> area = HeightsArea(worksheet);
    const LView* canvas = GetSuperView();
    std::vector<CDDItem*> near;
    const std::vector<CDDItem*>* panes = &worksheet.GetElements();
    if (area) {
        for (CDDItem* pane : candidates) {
            if (!LiesOutside(pane, canvas, area)) {
                near.push_back(pane);
            }
        }
        panes = &near;
    }
    CSmartWSItemHeightPainter painter(worksheet, *panes, GetSuperView());
    painter.Paint(worksheet.GetZoomFactor());
}
