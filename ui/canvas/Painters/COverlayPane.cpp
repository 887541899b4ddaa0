#include "ui/canvas/Painters/COverlayPane.h"

#include "Source/BuildingBlocks/CJoint.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "foundation/CErr/CErr.h"
#include "foundation/UUnits/UUnits.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/LView.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/StColorPenState.h"
#include "platform/framework/URegistrar.h"
#include "ui/canvas/Heights/CSmartWSItemHeightPainter.h"
#include "ui/canvas/Painters/CItemNamePainter.h"
#include "ui/canvas/Painters/CItemOverlayPainter.h"
#include "ui/canvas/Rulers/CRulerPane.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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
    mVRuler = dynamic_cast<CRulerPane*>(root->FindPaneByID(kVRulerPaneID));
    mHRuler = dynamic_cast<CRulerPane*>(root->FindPaneByID(kHRulerPaneID));
    mProfilePane = root->FindPaneByID(kHiProfilePaneID);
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
        if (worksheet->HasElementLabelFlag(CWorksheet::kShowElementNames)) {
            DrawElementNames();
        }
        if (worksheet->HasElementLabelFlag(CWorksheet::kShowJointHeights)) {
            DrawJointHeights();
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
    const C2DPainterIF* painter = C2DPainterIF::Instance();
    LView* canvas = GetSuperView();
    if (canvas && painter->IsClipping()) {
        // Within a canvas pass only the panes near the area being drawn can show anything
        // there; handles stand a few pixels out of their pane's frame.
        constexpr double kMargin = 32.0;
        const CRect& clip = painter->GetClipRect();
        const SRect32 area{std::int32_t(std::max(std::floor(clip.GetTop() - kMargin), double(INT32_MIN))),
                           std::int32_t(std::max(std::floor(clip.GetLeft() - kMargin), double(INT32_MIN))),
                           std::int32_t(std::min(std::ceil(clip.GetBottom() + kMargin), double(INT32_MAX))),
                           std::int32_t(std::min(std::ceil(clip.GetRight() + kMargin), double(INT32_MAX)))};
        for (LPane* near : canvas->FindSubPanesMeeting(area)) {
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
    const CWorksheet* worksheet = EData.edWorksheet.get();
    if (!worksheet) {
        return;
    }
    const bool tracksOnly = worksheet->HasElementLabelFlag(CWorksheet::kTrackNamesOnly);
    const RGBColor colour = worksheet->Settings().nameColor;
    ForEachShownPane(*worksheet, __PRETTY_FUNCTION__, [&](CDDItem* pane) {
        if (!tracksOnly || UElementInspector::IsTrackElement(pane->GetElement())) {
            CItemNamePainter(pane).Draw(colour);
        }
    });
}

void COverlayPane::DrawJointHeights()
{
    const CWorksheet* worksheet = EData.edWorksheet.get();
    if (!worksheet) {
        return;
    }
    CSmartWSItemHeightPainter painter(*worksheet, worksheet->GetElements(), GetSuperView());
    painter.Paint(worksheet->GetZoomFactor());
}
