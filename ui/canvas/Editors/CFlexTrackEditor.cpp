/*
 * Edits a flex track as a free curve, a straight or an arc, one dialog panel for each. Execute
 * loops over the dialog's messages: it generates shapes in a scratch component, copies their
 * points to the pane, and sets the trackbed width on the element's own component. The layout
 * therefore shows changes at once, and the opening points and sizes are kept aside for Cancel and
 * for the undo action. The radii popup draws on the given library and on the libraries used in the
 * worksheet. Applying a width to all tracks takes effect immediately and is not reversed by
 * Cancel.
 */
#include "ui/canvas/Editors/CFlexTrackEditor.h"

#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Elements/Utilities/UFlextrack.h"
#include "Source/Elements/Utilities/UPolyItem.h"
#include "Source/Layouts/Actions/CIA_FlexItemModified.h"
#include "Source/Layouts/Actions/CQVUndoAttachment.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/LayoutIds.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "Source/Stock/CWorksheetStatistics.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "Source/TrackLibraries/CRailsetFolder.h"
#include "Source/TrackLibraries/URailsetQueries.h"
#include "foundation/CErr/CErr.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUNum/VKUNum.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LControl.h"
#include "platform/framework/LMultiPanelView.h"
#include "platform/framework/LPopupButton.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/StDialogHandler.h"
#include "platform/framework/TNeverDestroyed.h"
#include "ui/canvas/CanvasIds.h"
#include "ui/canvas/Editors/UEditorDialogs.h"
#include "ui/toolkit/dialogs/StEditorDialog.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <cmath>
#include <memory>

namespace
{
// The angle in radians of a 30-degree arc, the arc proposed when the panel opens.
constexpr double kThirtyDegrees = 0.5235987755982988;
// The same angle as kThirtyDegrees, in degrees for the field; change the two together.
constexpr double kProposedAngle = 30.0;
// The step the lengths and angles are cut to (the single-precision 0.001 of the old code).
constexpr double kPrecision = 0.001;
constexpr double kSinglePrecisionStep = 0.0010000000474974513;

// Lengths are held in millimetres throughout; this converts them for the texts shown to the user.
double InUnit(double mm)
{
    return UUnits::MM2Unit(UEditorDialogs::Unit(), mm);
}

std::string UnitName()
{
    return UUnits::GetUnitStr(UEditorDialogs::Unit(), true);
}
} // namespace

CFlexTrackEditor& CFlexTrackEditor::Instance()
{
    static TNeverDestroyed<CFlexTrackEditor> editor;
    return *editor;
}

void CFlexTrackEditor::PrepareDialog(LListener* listener, CCompositeItemGeometry* element, CFlexTrackBIG* flex,
                                     const CRailSet* library)
{
    auto* panels = dynamic_cast<LMultiPanelView*>(mDialog->FindPaneByID(kPanels));
    CErr::CheckNull(panels, __PRETTY_FUNCTION__, "Failed to fetch kFTEMPV instance");
    // Panels are numbered from 1. Each one's controls are linked now, including those of panels
    // not yet showing, so that their messages reach the listener after a switch.
    for (std::int32_t i = 1; i <= panels->CountPanels(); ++i) {
        LView* panel = panels->GetPanel(i);
        CErr::CheckNull(panel, __PRETTY_FUNCTION__, "Current multiview panel not found!");
        LControl::LinkListenerToControls(listener, panel);
    }
    panels->SwitchToPanel(kFreePanel);
    // Popup items and panels share their numbers: SwitchEditorPanel uses the chosen item directly
    // as the panel number, so the menu and the panels must keep the same order.
    VKUPP::SetPopupItem(mDialog, kLayoutPopup, kFreePanel, true);

    UEditorDialogs::SetLength(mDialog, kMaxLength, flex->GetMaxLength(), true);
    UEditorDialogs::SetLength(mDialog, kTrackbedWidth, flex->GetTrackbedWidth(), true);
    for (PaneIDT label : {kMaxLengthUnit, kTrackbedUnit, kRadiusUnit, kLengthUnit}) {
        UEditorDialogs::SetUnitLabel(mDialog, label);
    }
    if (!UElementInspector::IsGenericElement(element)) {
        // A library's flex track keeps what its library says.
        VKUPP::DisablePane(mDialog, kMaxLength);
        VKUPP::DisablePane(mDialog, kTrackbedWidth);
        VKUPP::ShowPane(mDialog, kLibraryNote);
    }
    // Fewer than four points selects the three-point button; four or more select the other.
    VKUPP::SetCtrlValue(mDialog, flex->GetNumberOfPoints() < 4 ? kThreePoints : kFourPoints, 1, true);
    BuildRadiiPopup(library);
    mDialog->Show();
}

// Appends to the vector without clearing it first.
void CFlexTrackEditor::GetWorksheetRailsetVector(std::vector<std::string>& libraries)
{
    CWorksheet* worksheet = UEditorDialogs::RequireWorksheet(__PRETTY_FUNCTION__);
    CWorksheetStatistics* statistics = worksheet->GetStatistics();
    CErr::CheckNull(statistics, __PRETTY_FUNCTION__, "Failed to fetch worksheet statistics");
    std::vector<CCountedCIG*> rows;
    statistics->GetRailsetStatistics(rows);
    for (CCountedCIG* row : rows) {
        // The name has to be read before the row is deleted.
        libraries.push_back(row->GetRailsetName());
        delete row; // the rows are the caller's
    }
}

// Fills two parallel vectors, where a label and its radius share an index. The given library's
// radii come first, followed by those of the worksheet's libraries.
void CFlexTrackEditor::GetAllWorksheetAndRailsetRadii(const CRailSet* library, std::vector<double>& radii,
                                                      std::vector<std::string>& labels)
{
    const SInt32 unit = UEditorDialogs::Unit();
    if (library != nullptr) {
        URailsetQueries::GetRadii(*library, unit, radii, labels);
    }
    std::vector<std::string> names;
    GetWorksheetRailsetVector(names);
    for (const std::string& name : names) {
        // A layout can name a library that the folder does not hold; such a library adds no radii.
        if (!CRailsetFolder::Instance()->ContainsRailset(name)) {
            continue;
        }
        std::unique_ptr<CRailSet> used = CRailsetFolder::Instance()->GetRailset(name);
        CErr::CheckNull(used.get(), __PRETTY_FUNCTION__, "Can't create railset");
        // The rail set must be loaded before it is asked for its radii.
        used->Load();
        URailsetQueries::GetRadii(*used, unit, radii, labels);
    }
}

void CFlexTrackEditor::BuildRadiiPopup(const CRailSet* library)
{
    // The editor is a single shared instance, so the radii of the previous run would otherwise
    // still be here and shift the indexes.
    mRadii.clear();
    std::vector<std::string> labels;
    GetAllWorksheetAndRailsetRadii(library, mRadii, labels);
    auto* popup = dynamic_cast<LPopupButton*>(mDialog->FindPaneByID(kFBCRadiiPop));
    CErr::CheckNull(popup, __PRETTY_FUNCTION__, "Failed to locate popup control kFBCRadiiPop");
    popup->DeleteAllMenuItems();
    // A heading the user cannot choose, and a separator line.
    popup->AppendMenuItem(VKUStr::GetCStrFromIndString(txt_FlexRadiiHeading), false);
    popup->AppendMenuItem("-", false);
    // The heading and the separator are items 1 and 2, so the first radius is item 3. Execute
    // subtracts this number from the chosen item: item 4 gives index 1, the second radius.
    mFirstRadiusItem = popup->CountMenuItems() + 1;
    for (const std::string& label : labels) {
        popup->AppendMenuItem(label);
    }
}

// Bends the working copy to the radius and angle in the fields. If the arc is longer than the
// track allows, it tells the user, writes a smaller radius into the field and tries again, bending
// three times at most. Only the working copy changes; the caller passes its points on to the pane.
void CFlexTrackEditor::GenerateArc(CFlexTrackBIG* working, const CFlexTrackBIG* flex)
{
    double radius = UEditorDialogs::GetLength(mDialog, kRadius);
    double angle = VKUPP::GetCtrlDoubleValue(mDialog, kArcAngle);
    // An angle outside 1 to 90 degrees, such as 0 or 120, is replaced by 30, and the field is
    // corrected to match. This also keeps the division by the angle below away from zero.
    if (angle < 1.0 || angle > 90.0) {
        angle = kProposedAngle;
        VKUPP::SetCtrlDoubleValue(mDialog, kArcAngle, angle, true);
    }
    const double maximum = flex->GetMaxLength();
    for (int divisor = 2; divisor <= 4; ++divisor) {
        UFlextrack::BendFlexTrack(working, radius, angle);
        double length = working->GetTrackLength();
        // Drops the tiny remainder of the arithmetic, so that 900.0000001 is not refused against a
        // maximum of 900.
        VKUNum::FixFloatingPrecision(length, kPrecision);
        if (length <= maximum) {
            return;
        }
        VKUAlerts::ShowAlertStr(txt_FlexLengthTitle, txt_FlexArcTooLongText, InUnit(maximum), UnitName().c_str(),
                                InUnit(length), UnitName().c_str());
        // Radius of an arc half the maximum length, cut to whole millimetres and then divided by
        // 2, 3 or 4. For a maximum of 900 and 30 degrees: 450 / 0.5236 is 859.4, cut to 859, and
        // the first retry uses 429.5, an arc of about 225.
        radius = std::floor(maximum * 0.5 / (angle / 360.0 * 2.0 * M_PI)) / divisor;
        UEditorDialogs::SetLength(mDialog, kRadius, radius, true);
    }
    VKUAlerts::ShowInternalError("A program loop was detected while parametrically bending the flextrack.");
}

// Straightens the working copy to the length in the field, after bringing that length into range.
// Corrected values are written back, so the field shows the length really used.
void CFlexTrackEditor::GenerateStraight(CFlexTrackBIG* working, const CFlexTrackBIG* flex)
{
    double length = UEditorDialogs::GetLength(mDialog, kLength);
    if (length > 1.0) {
        VKUNum::FixFloatingPrecision(length, kSinglePrecisionStep);
    }
    if (length < 1.0) {
        // Below one millimetre the length becomes one of the user's units, which for inches is
        // 25.4 mm and not 1 mm.
        length = UUnits::Unit2MM(UEditorDialogs::Unit(), 1.0);
        UEditorDialogs::SetLength(mDialog, kLength, length, true);
    }
    const double maximum = flex->GetMaxLength();
    // Comes after the lower limit, so the replacement length is held to the maximum as well.
    if (length > maximum) {
        VKUAlerts::ShowAlertStr(txt_FlexLengthTitle, txt_FlexStraightTooLongText, InUnit(maximum), UnitName().c_str());
        length = maximum;
        UEditorDialogs::SetLength(mDialog, kLength, length, true);
    }
    UFlextrack::StraightenFlexTrack(working, length);
}

// Called after a choice in the layout popup: proposes values for the new panel, generates the
// matching shape, shows it on the pane and only then switches the panel. The fields must be set
// before the generators run, because those read their input from them.
void CFlexTrackEditor::SwitchEditorPanel(CDDItem* pane, CFlexTrackBIG* working, CFlexTrackBIG* flex,
                                         const std::vector<CPoint>& savedPoints)
{
    const std::int32_t panel = VKUPP::GetPopupItem(mDialog, kLayoutPopup);
    working->SetMaxLength(flex->GetMaxLength());
    if (panel == kStraightPanel) {
        // Proposes the present track length in whole millimetres: 432.7 becomes 432.
        UEditorDialogs::SetLength(mDialog, kLength, std::floor(flex->GetTrackLength()), true);
        // Starts from the points the track had when the dialog opened, so a shape generated in
        // another panel does not carry over.
        working->SetPoints(savedPoints);
        GenerateStraight(working, flex);
    } else if (panel == kArcPanel) {
        // Arc length is radius times angle in radians, so this gives a 30-degree arc of about half
        // the maximum length: for 900 it is 450 / 0.5236, cut to 859.
        const double radius = std::floor(flex->GetMaxLength() * 0.5 / kThirtyDegrees);
        VKUPP::SetCtrlDoubleValue(mDialog, kArcAngle, kProposedAngle, true);
        UEditorDialogs::SetLength(mDialog, kRadius, radius, true);
        working->SetPoints(savedPoints);
        GenerateArc(working, flex);
    }
    // Choosing the free panel generates nothing, so the pane keeps the shape it has at that
    // moment.
    if (panel == kStraightPanel || panel == kArcPanel) {
        pane->ReplaceFlexPoints(working->GetPoints(), 0.0);
    }
    auto* panels = dynamic_cast<LMultiPanelView*>(mDialog->FindPaneByID(kPanels));
    CErr::CheckNull(panels, __PRETTY_FUNCTION__, "Failed to fetch kFTEMPV instance");
    CErr::CheckNull(panels->GetPanel(panel), __PRETTY_FUNCTION__, "Current multiview panel not found!");
    panels->SwitchToPanel(panel);
}

void CFlexTrackEditor::ApplyTrackbedToAll(const CFlexTrackBIG* flex)
{
    // Taken from the component and not from the field, so a typed width that was refused cannot
    // spread to other tracks.
    const double width = flex->GetTrackbedWidth();
    if (!VKUAlerts::AskOKCancelStr(txt_FlexApplyTitle, txt_FlexApplyQuestion, InUnit(width), UnitName().c_str())) {
        return;
    }
    CWorksheet* worksheet = UEditorDialogs::RequireWorksheet(__PRETTY_FUNCTION__);
    std::vector<CDDItem*> tracks;
    // Only generic flex tracks are collected; those of a library keep the width their library
    // gives them.
    UItemVecOperations::GetAllGenericFlextracks(worksheet->GetElements(), tracks);
    if (tracks.empty()) {
        return;
    }
    const int changed = UItemVecOperations::ApplyTrackbedWidth(tracks, width);
    for (CDDItem* track : tracks) {
        UEditorDialogs::RedrawResized(track);
    }
    if (changed > 0) {
        // The change is no undoable action, so nothing else tells the document it was
        // changed: without this, closing the layout dropped the new widths unasked.
        const bool first = !EData.edModified;
        // The old value was read just before, because it decides the message: the first change
        // announces that the document has changed, later ones only update the info window.
        EData.edModified = true;
        if (CQVUndoAttachment* undoer = CQVUndoAttachment::Instance()) {
            undoer->BroadcastMessage(first ? msg_DocumentChanged : msg_UpdateInfoWindow, nullptr);
        }
    }
    // Also reached with a count of zero, when the tracks found needed no change.
    VKUAlerts::ShowAlertStr(txt_FlexAppliedTitle,
                            VKUStr::ForCount(txt_FlexAppliedText, txt_FlexAppliedOneText, changed), changed);
}

// Runs the dialog from opening to OK or Cancel. Three components are involved: flex belongs to the
// element and is what the user sees, initial is an untouched copy for the undo action, and working
// is the scratch copy in which arcs and straights are generated.
void CFlexTrackEditor::Execute(LCommander* application, CDDItem* pane, const CRailSet* library)
{
    auto* flex = UEditorDialogs::EditedComponent<CFlexTrackBIG>(
        pane, "Sorry, the given item doesn't contain a flextrack component", __PRETTY_FUNCTION__);
    if (flex == nullptr) {
        return;
    }
    CCompositeItemGeometry* element = pane->GetElement();
    // Created only after the null check above, so an item without a flex track opens no dialog.
    StEditorDialog running(kDialogID, application, mDialog);
    StDialogHandler& handler = running.Handler();

    const auto initial = std::make_unique<CFlexTrackBIG>(flex);
    CErr::CheckNull(initial.get(), __PRETTY_FUNCTION__, "Failed to create flextrack component");
    // A copy is needed, as ReplaceFlexPoints changes the element's points during the session.
    const std::vector<CPoint> savedPoints = flex->GetPoints();
    const double initialMaxLength = flex->GetMaxLength();
    const double initialTrackbedWidth = flex->GetTrackbedWidth();
    const auto working = std::make_unique<CFlexTrackBIG>(flex);
    // The handler is the listener, which is how a control's message comes back from DoDialog
    // below.
    PrepareDialog(&handler, element, flex, library);

    for (;;) {
        const MessageT message = handler.DoDialog();
        // The element's points may be replaced below; its component stays the same object.
        switch (message) {
        case kTrackbedWidth: {
            const double width = UEditorDialogs::GetLength(mDialog, kTrackbedWidth);
            // The trackbed may not be narrower than the gauge; a width equal to it is accepted.
            if (width < flex->GetGauge()) {
                VKUAlerts::ShowAlertStr(txt_ValueRefusedTitle, txt_FlexBelowGaugeText);
                UEditorDialogs::SetLength(mDialog, kTrackbedWidth, flex->GetGauge(), true);
            } else {
                flex->SetTrackbedWidth(width);
                UEditorDialogs::RedrawResized(pane);
                UEditorDialogs::RefreshCanvas();
            }
            break;
        }
        case kMaxLength: {
            const double length = UEditorDialogs::GetLength(mDialog, kMaxLength);
            if (length >= kMinimumLength && length <= kMaximumLength) {
                // Goes back to the opening points along with the new maximum, so an arc or
                // straight generated meanwhile is given up.
                pane->ReplaceFlexPoints(savedPoints, length);
                // The working copy has to follow, since kFullLength reads its maximum from there.
                working->SetMaxLength(length);
                UEditorDialogs::RefreshCanvas();
            } else {
                // Only a length that is too great gets a message; one that is too small is just
                // replaced by the current maximum.
                if (length > kMaximumLength) {
                    VKUAlerts::ShowAlertStr(txt_FlexLengthTitle, txt_FlexTooLongText);
                }
                UEditorDialogs::SetLength(mDialog, kMaxLength, flex->GetMaxLength(), true);
            }
            break;
        }
        case kFourPoints:
            // The count is checked because the button can report again when four points already
            // exist; a second insertion would make five.
            if (flex->GetNumberOfPoints() == 3) {
                UPolyItem::InsertPolyPoint(pane, element, flex, 2, 1);
            }
            break;
        case kThreePoints:
            if (flex->GetNumberOfPoints() > 3) {
                UPolyItem::DeletePolyPoint(pane, element, flex, 2);
            }
            break;
        case kApplyTrackbedToAll:
            ApplyTrackbedToAll(flex);
            break;
        case kLayoutPopup:
            SwitchEditorPanel(pane, working.get(), flex, savedPoints);
            break;
        case kAngleFromRadius: {
            double radius = UEditorDialogs::GetLength(mDialog, kRadius);
            VKUNum::FixFloatingPrecision(radius, kPrecision);
            // Computes the angle that suits the typed radius and writes it to the field, where
            // GenerateArc picks it up after the fall-through. An angle outside 1 to 90 is replaced
            // there.
            double angle = UFlextrack::GetArcAngleForRadius(flex, radius);
            VKUNum::FixFloatingPrecision(angle, kPrecision);
            VKUPP::SetCtrlDoubleValue(mDialog, kArcAngle, angle, true);
            [[fallthrough]];
        }
        case kRadius:
        case kArcAngle:
            // GenerateArc may correct the radius and angle, so the points are taken from the
            // working copy afterwards and not derived from the fields here.
            working->SetMaxLength(flex->GetMaxLength());
            GenerateArc(working.get(), flex);
            pane->ReplaceFlexPoints(working->GetPoints(), 0.0);
            break;
        case kFBCRadiiPop: {
            const std::int32_t index = VKUPP::GetPopupItem(mDialog, kFBCRadiiPop) - mFirstRadiusItem;
            // The heading and separator would give -2 and -1, so the lower bound keeps them out of
            // the vector.
            if (index >= 0 && index < static_cast<std::int32_t>(mRadii.size())) {
                UEditorDialogs::SetLength(mDialog, kRadius, mRadii[static_cast<std::size_t>(index)], true);
            }
            break;
        }
        case kFullLength: {
            double length = working->GetMaxLength();
            VKUNum::FixFloatingPrecision(length, kPrecision);
            // Only fills in the field; the fall-through then builds the straight from it, just as
            // if the length had been typed.
            UEditorDialogs::SetLength(mDialog, kLength, length, true);
            [[fallthrough]];
        }
        case kLength:
            working->SetMaxLength(flex->GetMaxLength());
            GenerateStraight(working.get(), flex);
            pane->ReplaceFlexPoints(working->GetPoints(), 0.0);
            break;
        case msg_OK:
            if (!UEditorDialogs::AcceptInsideWorksheet(pane, txt_FlexOutsideWorksheetText)) {
                // Leaves the switch and not the loop, so after a refusal the dialog keeps running
                // with the edits in place.
                break;
            }
            // The two states of the change: initial as the track was on opening, flex as the live
            // edits have left it.
            LCommander::PostToChain(std::make_unique<CIA_FlexItemModified>(pane, initial.get(), flex), application);
            return;
        case msg_Cancel:
            // Told, but cancelled all the same: the track goes back inside.
            UEditorDialogs::AcceptInsideWorksheet(pane, txt_FlexOutsideWorksheetText);
            // The width first: the points are placed in the box it widens.
            flex->SetTrackbedWidth(initialTrackbedWidth);
            // Restores points and maximum length together, since either may have been changed
            // during the session.
            pane->ReplaceFlexPoints(savedPoints, initialMaxLength);
            UEditorDialogs::RedrawResized(pane);
            return;
        default:
            break;
        }
    }
}
