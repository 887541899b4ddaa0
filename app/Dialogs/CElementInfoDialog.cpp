/*
 * Shows one element in a modal dialog: a preview, its name and description and, where they apply,
 * its library data and its placement. Execute hands two callbacks to UModalDialog::Run: the first
 * finds the preview pane and calls PrepareDialog to fill the fields, the second answers the check
 * box of the cross while the dialog is open. Both work through mWindow and mPreview, so
 * PrepareDialog needs an open dialog whose preview has been found. The choice of the cross lives
 * in the single instance and so carries over to the next opening.
 */
#include "app/Dialogs/CElementInfoDialog.h"

#include "Source/BuildingBlocks/BasicGeometries/CBasicItemGeometry.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CGradeVector.h"
#include "Source/Elements/Utilities/Prices.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "Source/Stock/UElementNameDescriptionHelper.h"
#include "Source/Utilities/Geometry/UGrades.h"
#include "app/Dialogs/UInfoDialogs.h"
#include "foundation/CErr/CErr.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/TNeverDestroyed.h"
#include "platform/system/Program.h"
#include "ui/canvas/CanvasIds.h"
#include "ui/canvas/Editors/UEditorDialogs.h"
#include "ui/canvas/Info/CCIGPane.h"
#include "ui/toolkit/dialogs/UModalDialog.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <cmath>

namespace
{
std::int32_t TrackStyle()
{
    // An open worksheet's own track style wins; the stored preference counts only when there is no
    // worksheet.
    if (const CWorksheet* worksheet = EData.edWorksheet.get()) {
        return worksheet->Settings().trackStyle;
    }
    // The preview's default is set first, then the preference is read into the same variable.
    int style = CCIGPane::kDefaultTrackStyle;
    VKUPrefsValue::ReadValue("QVWSDefaultTrackStyle", Program::Identity().identifier, style);
    return style;
}

void ShowGroup(LWindow* window, PaneIDT group, bool shown)
{
    if (shown) {
        VKUPP::ShowPane(window, group);
    } else {
        VKUPP::HidePane(window, group);
    }
}

std::string Pair(double x, double y)
{
    return UInfoDialogs::Length(x) + " / " + UInfoDialogs::Length(y);
}
} // namespace

CElementInfoDialog& CElementInfoDialog::Instance()
{
    static TNeverDestroyed<CElementInfoDialog> dialog;
    return *dialog;
}

void CElementInfoDialog::Execute(LCommander* application, CDDItem* pane, bool onWorksheet)
{
    UModalDialog::Run(
        kDialogLayout, application, mWindow,
        [&](LWindow& dialog) {
            // Found before PrepareDialog runs, since that configures the preview through mPreview.
            mPreview = dynamic_cast<CCIGPane*>(dialog.FindPaneByID(kPreview));
            CErr::CheckNull(mPreview, __PRETTY_FUNCTION__, "Can't fetch CCIGPane instance");
            PrepareDialog(pane, onWorksheet);
        },
        {},
        [this](LWindow&, MessageT message) {
            if (message == kShowCross) {
                mShowCross = VKUPP::GetCtrlValue(mWindow, kShowCross) != 0;
                // Configure takes the whole state at once, so the other values are read back from
                // the preview and only the cross changes.
                mPreview->Configure(mPreview->GetElement(), true, mShowCross, mPreview->GetFillFlag(),
                                    mPreview->GetTrackStyle());
                mPreview->Refresh();
            }
        });
    // The pointer is good only while the dialog runs; the next Execute looks the pane up again.
    mPreview = nullptr;
}

void CElementInfoDialog::PrepareDialog(CDDItem* pane, bool onWorksheet)
{
    // A null pane and a pane without an element end at the same check below.
    CCompositeItemGeometry* element = pane != nullptr ? pane->GetElement() : nullptr;
    CErr::CheckNull(element, __PRETTY_FUNCTION__, "GetGeometry() failed");
    const SInt32 unit = UUnits::GetPreferredUnit();

    VKUPP::SetCtrlValue(mWindow, kShowCross, mShowCross ? 1 : 0, true);
    // The fourth argument is the fill flag: a piece on the worksheet is previewed with the fill
    // flag set and in its own colour, a library piece with the flag off and the default colour.
    mPreview->Configure(element, true, mShowCross, onWorksheet, TrackStyle());
    mPreview->SetFillColor(onWorksheet ? element->GetFillColor() : CCIGPane::kDefaultFillColor);

    std::string name;
    std::string description;
    UElementNameDescriptionHelper::GetNameAndDescription(element, unit, name, description);
    UInfoDialogs::SetText(mWindow, kName, name);
    UInfoDialogs::SetText(mWindow, kDescription, description);

    // Generic flex track counts as a library piece here, although it is generic; other generic
    // shapes have the group hidden and its fields left unfilled.
    const bool library = !UElementInspector::IsGenericElement(element) || UElementInspector::IsGenericFlex(element);
    ShowGroup(mWindow, kLibraryGroup, library);
    if (library) {
        UInfoDialogs::SetText(mWindow, kRailset, element->GetRailsetName());
        UInfoDialogs::SetText(mWindow, kScale, URailConstants::GetModelScaleTxt(element->GetModelScale(), false));
        // Gauge and trackbed width come from the first track geometry alone; an element without
        // one shows dashes.
        if (const CBasicItemGeometry* track = element->GetFirstTrackBIG()) {
            UInfoDialogs::SetText(mWindow, kGauge, UInfoDialogs::SmallLength(track->GetGauge()));
            UInfoDialogs::SetText(mWindow, kTrackbedWidth, UInfoDialogs::SmallLength(track->GetTrackbedWidth()));
        } else {
            UInfoDialogs::SetText(mWindow, kGauge, "-");
            UInfoDialogs::SetText(mWindow, kTrackbedWidth, "-");
        }
        UInfoDialogs::SetText(mWindow, kManufacturer, element->GetManufacturer());
        // The texts lie one after the other: 1 takes txt_FirstAvailability itself, 3 the text two
        // further on. Other values leave the field blank.
        const SInt32 availability = element->GetAvailability();
        UInfoDialogs::SetText(mWindow, kAvailability,
                              availability >= 1 && availability <= 3
                                  ? VKUStr::GetCStrFromIndString(txt_FirstAvailability.Plus(availability - 1))
                                  : std::string());
        UInfoDialogs::SetText(mWindow, kPrice, FormatPrice(element->GetPrice(), element->GetCurrency()));
        UInfoDialogs::SetText(mWindow, kTrackLength,
                              UInfoDialogs::Length(element->GetTrackLength(UInfoDialogs::RailLengthMode())));
    }

    ShowGroup(mWindow, kPlacementGroup, onWorksheet);
    if (!onWorksheet) {
        return;
    }
    const CLayer* layer = element->GetLayer();
    UInfoDialogs::SetText(mWindow, kLayer, layer != nullptr ? std::string(layer->GetName()) : std::string());
    CPoint origin;
    CPoint size;
    // The centre is that of the bounds, not the element's position: an origin x of 100 and a width
    // of 50 give 125.
    UItemVecOperations::GetElementVectorBounds({pane}, origin, size, 2);
    UInfoDialogs::SetText(mWindow, kCentre, Pair(origin.x + size.x / 2.0, origin.y + size.y / 2.0));
    const CPoint& position = element->GetPosition();
    UInfoDialogs::SetText(mWindow, kPosition, Pair(position.x, position.y));
    VKUPP::SetPaneCFDesc(mWindow, kAngle, kTextEncodingUTF8, "%4.1f \u00B0", element->GetAngle());
    UInfoDialogs::SetText(mWindow, kHeight, UInfoDialogs::Length(position.z));
    const CGradeVector& grade = element->GetGrade();
    // Despite the function's name the value is used as a plain ratio: 0.025 is shown as 25.0 ‰
    // (1:40.0).
    const double tangent = UGrades::AngleToPerMille(grade.GetGradeAngle());
    // A ratio of zero gets a dash even when the element counts as graded, because the 1:n form
    // divides by it.
    if (!grade.IsGraded() || tangent == 0.0) {
        UInfoDialogs::SetText(mWindow, kGrade, "-");
    } else {
        VKUPP::SetPaneCFDesc(mWindow, kGrade, kTextEncodingUTF8, "%4.1f \u2030 (1:%.1f)", tangent * 1000.0,
                             1.0 / tangent);
    }
}
