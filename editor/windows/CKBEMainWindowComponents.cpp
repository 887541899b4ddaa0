// The main window's component operations: append, duplicate, delete, select, turn, mirror,
// the geometry of curves, straights, flex tracks, polygons and circles, joints and positions.
#include "editor/windows/CKBEMainWindow.h"

#include "editor/model/CGlobalEdData.h"
#include "editor/model/CKBEPrefs.h"
#include "editor/model/UKBELibraryOps.h"
#include "editor/windows/CItemList.h"
#include "editor/windows/CItemView.h"
#include "editor/windows/KitbenchWindowIds.h"
#include "ui/toolkit/dialogs/UModalDialog.h"

#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/COvalBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/UBIGFactory.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CGradeVector.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/IWindowSystem.h"
#include "platform/framework/LWindow.h"
#include "ui/toolkit/fields/VKUPP.h"
#include "ui/toolkit/help/VKToolTip.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// Works on the active component and the active element, which CGlobalEdData holds as shared raw
// pointers. A typical edit takes the pointer, stops if it is null or of the wrong kind, changes
// the geometry, brings the element back to its left-top alignment and then refreshes fields, lists
// and views and marks the library as modified. The append methods take the element as a parameter
// instead, so they can also fill one that is not active yet. Deleting or replacing a component
// ends the old object's life, so the shared pointer is cleared or redirected as part of that step.
constexpr double kPi = 3.14159265358979323846;

// Falls back to 16.5 when no library is open, so that a component can still be built with a usable
// gauge.
double LibraryGauge()
{
    return CGlobalEdData::gdRailSet ? CGlobalEdData::gdRailSet->GetTrackGauge() : 16.5;
}

double LibraryTrackbed()
{
    return CGlobalEdData::gdRailSet ? CGlobalEdData::gdRailSet->GetTrackbedWidth() : 30.0;
}

// Brings an angle into the range from 0 up to 360. fmod keeps the sign of its first argument, so a
// negative remainder needs one more turn: 450 gives 90, while -90 stays -90 and becomes 270.
double Modulo360(double angle)
{
    double result = std::fmod(angle, 360.0);
    if (result < 0.0) {
        result += 360.0;
    }
    return result;
}

// A track component turned into another kind: it takes the old one's place and stays active.
void ReplaceActiveComponent(CCompositeItemGeometry& element, int index, std::unique_ptr<CBasicItemGeometry> replacement)
{
    // The plain pointer is taken first, because replacement may no longer hold the object after
    // ReplaceBIGAt.
    CBasicItemGeometry* made = replacement.get();
    element.ReplaceBIGAt(index, replacement);
    if (CGlobalEdData::gdRailSet != nullptr) {
        CGlobalEdData::gdRailSet->GiveLibraryWidths(element);
    }
    element.AlignComponentsLeftTop(nullptr);
    // The old component has left the element, so the shared pointer must move to the new one.
    // Callers must not use their pointer to the old component after this call.
    CGlobalEdData::gdActiveBIG = made;
}
} // namespace

// Aligns only when the bounding box reaches below zero on the left or top. A box starting at -12
// is shifted back, one starting at 5 stays where it is; callers that want alignment in either case
// call AlignComponentsLeftTop themselves. An empty element has nothing to measure and is skipped.
void CKBEMainWindow::Normalise()
{
    CCompositeItemGeometry* element = CGlobalEdData::gdActiveCIG;
    if (element == nullptr || element->GetNumberOfBIGs() == 0) {
        return;
    }
    DRect box;
    element->CalcBoundingBox(box, 1.0);
    if (box.top < 0.0 || box.left < 0.0) {
        element->AlignComponentsLeftTop(nullptr);
    }
}

// The common tail of edits that change a component's size. The zoom is worked out before displays
// and views are refreshed, so that they follow the changed geometry.
void CKBEMainWindow::AfterGeometryChange(bool full)
{
    ComputeListZoom();
    AdjustCompDisplays(full);
    RefreshViews();
    SetModified();
}

// --- Appending

void CKBEMainWindow::SelectAppendedComponent(CCompositeItemGeometry& element)
{
    // The component list shows the active element, so an append to another element must leave the
    // list's selection alone.
    if (&element == CGlobalEdData::gdActiveCIG) {
        // The list has to learn of the new row before that row can be selected. Appending puts the
        // component last, so with three components the row is 2.
        mCompList->ItemHasChanged();
        mCompList->SelectComponentAtIndex(element.GetNumberOfBIGs() - 1);
        mCompList->Refresh();
        UpdateAllDisplays();
    }
}

// Shared end of the append methods. CreateNewElement passes select as false, because its element
// is not in the library yet and gets selected there later.
void CKBEMainWindow::AfterAppend(CCompositeItemGeometry& element, bool select)
{
    if (CGlobalEdData::gdRailSet != nullptr) {
        CGlobalEdData::gdRailSet->GiveLibraryWidths(element);
    }
    if (select) {
        SelectAppendedComponent(element);
    }
    SetModified();
}

void CKBEMainWindow::AppendStraightComponent(CCompositeItemGeometry& element, bool select)
{
    auto straight = std::make_unique<CStraightBIG>();
    CErr::CheckNull(straight.get(), __PRETTY_FUNCTION__, "Failed to create CStraightBIG object");
    // The new straight lies at offset 0/0 with length 200 and angle 0, and both of its joints are
    // allowed.
    straight->SpecifyStraightGeometry(0.0, 0.0, 200.0, 0.0, LibraryGauge(), LibraryTrackbed(), true, true);
    // AppendBIG is handed a variable holding the base-class pointer, so ownership moves out of the
    // typed pointer first. The typed pointer is empty from here on.
    std::unique_ptr<CBasicItemGeometry> component = std::move(straight);
    element.AppendBIG(component);
    AfterAppend(element, select);
}

void CKBEMainWindow::AppendCurvedComponent(CCompositeItemGeometry& element, bool select)
{
    auto curve = std::make_unique<CCurveBIG>();
    CErr::CheckNull(curve.get(), __PRETTY_FUNCTION__, "Failed to create CCurveBIG object");
    curve->SpecifyCurveGeometry(0.0, 0.0, 500.0, 15.0, 0.0, LibraryGauge(), LibraryTrackbed(), true, true);
    std::unique_ptr<CBasicItemGeometry> component = std::move(curve);
    element.AppendBIG(component);
    AfterAppend(element, select);
}

void CKBEMainWindow::AppendCircleComponent(CCompositeItemGeometry& element, bool select)
{
    auto circle = std::make_unique<COvalBIG>();
    CErr::CheckNull(circle.get(), __PRETTY_FUNCTION__, "Failed to create COvalBIG object");
    circle->SpecifyOvalGeometry(25.0, 25.0, 25.0, 1);
    std::unique_ptr<CBasicItemGeometry> component = std::move(circle);
    element.AppendBIG(component);
    AfterAppend(element, select);
}

void CKBEMainWindow::AppendPolyComponent(CCompositeItemGeometry& element, bool select)
{
    // The hook does the appending and reports whether it did. Without a hook, or when it returns
    // false, the element counts as unchanged and is neither selected in nor marked as modified.
    if (!mHooks.appendPolygon || !mHooks.appendPolygon(element)) {
        return;
    }
    AfterAppend(element, select);
}

void CKBEMainWindow::AppendLineComponent(CCompositeItemGeometry& element, bool select)
{
    if (!mHooks.appendLine || !mHooks.appendLine(element)) {
        return;
    }
    AfterAppend(element, select);
}

void CKBEMainWindow::DuplicateActiveComponent()
{
    CCompositeItemGeometry* element = CGlobalEdData::gdActiveCIG;
    CBasicItemGeometry* active = CGlobalEdData::gdActiveBIG;
    if (element == nullptr || active == nullptr) {
        return;
    }
    const SInt32 type = active->GetType();
    // Only these four kinds can be copied here. Others, flex tracks among them, end in an internal
    // error message and leave the element as it was.
    if (type != CBasicItemGeometry::kStraight && type != CBasicItemGeometry::kCurve &&
        type != CBasicItemGeometry::kPoly && type != CBasicItemGeometry::kOval) {
        VKUAlerts::ShowInternalError("Cannot duplicate the active component-type.");
        return;
    }
    std::unique_ptr<CBasicItemGeometry> copy = UBIGFactory::NewCopy(*active);
    // copy is handed over to the element; if either the copying or the appending fails, the
    // selection and the modified mark stay untouched.
    if (!copy || !element->AppendBIG(copy)) {
        return;
    }
    SelectAppendedComponent(*element);
    SetModified();
}

void CKBEMainWindow::DeleteActiveComponent()
{
    CCompositeItemGeometry* element = CGlobalEdData::gdActiveCIG;
    CBasicItemGeometry* active = CGlobalEdData::gdActiveBIG;
    if (element == nullptr || active == nullptr) {
        return;
    }
    // The list's row, not the active pointer, decides which component goes, so the two have to
    // agree. The pointer only serves as the check that something is active.
    const std::int32_t index = mCompList->GetSelectedRow();
    // Either preference is enough to suppress the question: the general one or the one for
    // components. With no preferences loaded, the user is asked.
    const bool ask = !(CGlobalEdData::gdPrefs && (CGlobalEdData::gdPrefs->noDeletionConfirmation ||
                                                  CGlobalEdData::gdPrefs->noComponentDeletionConfirmation));
    // Rows count from 0, but the message shows numbers from 1.
    if (ask && !VKUAlerts::AskOKCancelStr(txt_DeleteComponentTitle, txt_DeleteComponent, static_cast<int>(index + 1))) {
        return;
    }
    if (index < 0 || index >= element->GetNumberOfBIGs()) {
        return;
    }
    // Cleared before the removal, so that no code run by the later refreshes finds a pointer to a
    // destroyed component.
    CGlobalEdData::gdActiveBIG = nullptr;
    element->RemoveBIGAt(index);
    // An element is not kept without components: removing the last one deletes the element too,
    // with no second question. The local element pointer must not be used after that.
    if (element->GetNumberOfBIGs() == 0) {
        DeleteActiveElement(true);
    } else {
        mCompList->ItemHasChanged();
        // The selection moves to the component before the removed one. Removing row 3 selects row
        // 2; removing row 0 selects the component that has moved up into row 0.
        mCompList->SelectComponentAtIndex(index > 0 ? index - 1 : 0);
    }
    UpdateCommandStatus();
    UpdateAllDisplays();
    SetModified();
}

void CKBEMainWindow::SelectNextComponent()
{
    mCompList->SelectNext();
    AdjustCompDisplays(true);
    RefreshViews();
}

void CKBEMainWindow::SelectPreviousComponent()
{
    mCompList->SelectPrevious();
    AdjustCompDisplays(true);
    RefreshViews();
}

// --- Angle and rotation

void CKBEMainWindow::SetActiveComponentAngle(double angle, bool rewriteField)
{
    CBasicItemGeometry* active = CGlobalEdData::gdActiveBIG;
    if (active == nullptr || !std::isfinite(angle)) {
        return;
    }
    // Reduced before it is shown or stored, so the field, the control and the component agree: an
    // entry of -90 becomes 270 in all three.
    angle = Modulo360(angle);
    // With rewriteField false the text in the angle field stays as it is and only the control
    // follows.
    if (rewriteField) {
        VKUPP::SetCtrlDoubleValue(&mWindow, pane_Angle, angle, true);
    }
    // The control takes whole degrees, so 44.9 sets it to 44 while the component keeps 44.9.
    VKUPP::SetCtrlValue(&mWindow, pane_AngleControl, static_cast<std::int32_t>(angle), true);
    active->SetAngle(angle);
    Normalise();
    AdjustCompDisplays(false);
    RefreshViews();
    SetModified();
}

void CKBEMainWindow::RotateActiveComponentStep(bool backwards)
{
    CBasicItemGeometry* active = CGlobalEdData::gdActiveBIG;
    if (active == nullptr) {
        return;
    }
    // A step back is written as 270 forward, which is the same turn as -90: from 30 it gives 300,
    // and a forward step from 300 gives 390, reduced to 30.
    active->SetAngle(Modulo360(active->GetAngle() + (backwards ? 270.0 : 90.0)));
    const SPoint32 mouse = WindowSystem::Get().GetGlobalMouse();
    // The two escaped bytes are the degree sign in UTF-8. The angle is read back from the
    // component, so the tag shows what was stored.
    VKToolTip::Instance().ShowTag(mouse.h, mouse.v, UDisplayFormat::Format("%4.1f\xC2\xB0", active->GetAngle()));
    Normalise();
    AdjustCompDisplays(true);
    SetModified();
    RefreshViews();
}

void CKBEMainWindow::Dialog_RotateComp()
{
    CBasicItemGeometry* active = CGlobalEdData::gdActiveBIG;
    if (active == nullptr) {
        return;
    }
    // Splits an angle over the degrees field and the tenths popup. Popup items count from 1, so
    // 22.5 becomes 22 and item 6. fabs keeps the tenths positive for a negative angle, and the
    // remainder by 10 keeps the item between 1 and 10.
    const auto showParts = [](LWindow& dialog, double angle) {
        const double degrees = std::trunc(angle);
        const int tenths = static_cast<int>(std::lround(std::fabs(angle - degrees) * 10.0)) % 10;
        VKUPP::SetLEditTextValue(&dialog, pane_RotateDegrees, std::to_string(static_cast<int>(degrees)));
        VKUPP::SetPopupItem(&dialog, pane_RotateTenths, tenths + 1, true);
    };
    // The first callback fills the dialog, the second applies the result and the third keeps the
    // single angle field and the degrees and tenths pair in step while the user edits either. The
    // component itself changes only in the second.
    UModalDialog::Run(
        win_RotateComponent, &mWindow,
        [&](LWindow& dialog) {
            VKUPP::SetCtrlDoubleValue(&dialog, pane_RotateAngle, active->GetAngle(), true);
            showParts(dialog, active->GetAngle());
        },
        [&](LWindow& dialog) {
            const double angle = VKUPP::GetCtrlDoubleValue(&dialog, pane_RotateAngle);
            // The angle field is the one that counts on confirming. A value that is not finite
            // leaves the component unchanged.
            if (std::isfinite(angle)) {
                active->SetAngle(Modulo360(angle));
                Normalise();
                AdjustCompDisplays(true);
                RefreshViews();
                SetModified();
            }
            return true;
        },
        [&](LWindow& dialog, MessageT message) {
            if (message == pane_RotateDegrees || message == pane_RotateTenths) {
                const int degrees = VKUPP::GetCtrlValue(&dialog, pane_RotateDegrees);
                const double tenths = (VKUPP::GetPopupItem(&dialog, pane_RotateTenths) - 1) / 10.0;
                // The tenths count away from zero, so they are subtracted for negative degrees:
                // -22 with 5 tenths is -22.5, not -21.5.
                VKUPP::SetCtrlDoubleValue(&dialog, pane_RotateAngle, degrees < 0 ? degrees - tenths : degrees + tenths,
                                          true);
            } else if (message == pane_RotateAngle) {
                showParts(dialog, VKUPP::GetCtrlDoubleValue(&dialog, pane_RotateAngle));
            }
        });
}

void CKBEMainWindow::MirrorComponentUpDown()
{
    CBasicItemGeometry* active = CGlobalEdData::gdActiveBIG;
    if (active == nullptr) {
        return;
    }
    // A curve's mirror image starts from its other end, so the arc angle enters the sum as well.
    // With arc 30 and angle 20 the result is 130, and mirroring again gives 180 - 30 - 130 = 20,
    // the starting angle.
    if (active->GetType() == CBasicItemGeometry::kCurve) {
        auto* curve = dynamic_cast<CCurveBIG*>(active);
        CErr::CheckNull(curve, __PRETTY_FUNCTION__, "BIG not a CCurveBIG");
        active->SetAngle(Modulo360(180.0 - curve->GetArcAngle() - active->GetAngle()));
    } else {
        // Without an arc the reflection is 180 minus the angle: 20 becomes 160, and a second call
        // brings back 20.
        active->SetAngle(Modulo360(180.0 - active->GetAngle()));
    }
    Normalise();
    AdjustCompDisplays(true);
    SetModified();
    RefreshViews();
}

// --- Curves, straights and flex tracks

void CKBEMainWindow::SetCurveMeasure(std::int32_t paneID, double value, double limit, bool (*withinLimit)(double),
                                     double (CCurveBIG::*get)() const, void (CCurveBIG::*set)(double))
{
    // Radius and arc angle share this method through the getter and setter they pass in. The cast
    // gives null both for no active component and for one that is not a curve.
    auto* curve = dynamic_cast<CCurveBIG*>(CGlobalEdData::gdActiveBIG);
    if (curve == nullptr) {
        return;
    }
    if (!withinLimit(value)) {
        // The nearest value a curve takes, which the field then shows: it never shows a value
        // the curve does not have.
        value = limit;
    } else if (!AcceptPositive(paneID, value, (curve->*get)())) {
        return;
    }
    // Written before the comparison below, so that a value cut to the limit replaces the typed one
    // even when the curve already stands at that limit.
    VKUPP::SetCtrlDoubleValue(&mWindow, paneID, value, true);
    // An unchanged value ends here, so confirming a field without editing it does not mark the
    // library as modified.
    if (value == (curve->*get)()) {
        return;
    }
    (curve->*set)(value);
    // The track length depends on both radius and arc angle, so either change makes the shown
    // length out of date.
    VKUPP::SetPaneDesc(&mWindow, pane_CurveLength, "%.3f", curve->GetTrackLength());
    // The element pointer is used unchecked: an active component is taken to imply an active
    // element.
    CGlobalEdData::gdActiveCIG->AlignComponentsLeftTop(nullptr);
    AfterGeometryChange(false);
}

// A radius that CheckCurveRadius turns down ends up as kMaxCurveRadius; SetCurveArcAngle works the
// same way with its own limit.
void CKBEMainWindow::SetCurveRadius(double radius)
{
    SetCurveMeasure(pane_CurveRadius, radius, UKBELibraryOps::kMaxCurveRadius, &UKBELibraryOps::CheckCurveRadius,
                    &CCurveBIG::GetRadius, &CCurveBIG::SetRadius);
}

void CKBEMainWindow::SetCurveArcAngle(double angle)
{
    SetCurveMeasure(pane_CurveArc, angle, UKBELibraryOps::kMaxArcAngle, &UKBELibraryOps::CheckArcAngle,
                    &CCurveBIG::GetArcAngle, &CCurveBIG::SetArcAngle);
}

// Follows the order of SetCurveMeasure: accept the value, show it, stop if nothing changes and
// only then store it. The horizontal radius stands for the circle's radius.
void CKBEMainWindow::SetCircleRadius(double radius)
{
    auto* circle = dynamic_cast<COvalBIG*>(CGlobalEdData::gdActiveBIG);
    if (circle == nullptr || !AcceptPositive(pane_CircleRadius, radius, circle->GetRadX())) {
        return;
    }
    VKUPP::SetCtrlDoubleValue(&mWindow, pane_CircleRadius, radius, true);
    if (radius == circle->GetRadX()) {
        return;
    }
    circle->SetRadX(radius);
    ComputeListZoom();
    RefreshViews();
    SetModified();
}

// One length field serves two kinds of track. For a straight it is the length itself, for a flex
// track the maximum length, and setting that also lays the track out straight again.
void CKBEMainWindow::SetStraightLength(double length)
{
    CBasicItemGeometry* active = CGlobalEdData::gdActiveBIG;
    if (active == nullptr) {
        return;
    }
    const SInt32 type = active->GetType();
    if (type == CBasicItemGeometry::kStraight) {
        auto* straight = dynamic_cast<CStraightBIG*>(active);
        if (straight == nullptr) {
            VKUAlerts::ShowInternalError("Couldn't convert active component to a straight-component ?");
            return;
        }
        if (!AcceptPositive(pane_StraightLength, length, straight->GetLength())) {
            return;
        }
        VKUPP::SetCtrlDoubleValue(&mWindow, pane_StraightLength, length, true);
        if (length == straight->GetLength()) {
            return;
        }
        straight->SetLength(length);
    } else if (type == CBasicItemGeometry::kFlexTrack) {
        auto* flex = dynamic_cast<CFlexTrackBIG*>(active);
        if (flex == nullptr) {
            VKUAlerts::ShowInternalError("Couldn't convert active component to a flextrack-component ?");
            return;
        }
        if (!AcceptPositive(pane_StraightLength, length, flex->GetMaxLength())) {
            return;
        }
        VKUPP::SetCtrlDoubleValue(&mWindow, pane_StraightLength, length, true);
        if (length == flex->GetMaxLength()) {
            return;
        }
        std::vector<CPoint> points = flex->GetPoints();
        // Direction is taken from the first and last points, so a track with fewer than two is
        // left alone, before its maximum length is touched.
        if (points.size() < 2) {
            return;
        }
        flex->SetMaxLength(length);
        const CPoint start = points.front();
        const CPoint oldEnd = points.back();
        double dx = oldEnd.x - start.x;
        double dy = oldEnd.y - start.y;
        // The line from start to end is reduced to unit length and then stretched to the new
        // length. From 0/0 to 30/40 the distance is 50 and the direction 0.6/0.8, so a length of
        // 100 puts the end at 60/80 and the middle at 30/40.
        const double distance = std::sqrt(dx * dx + dy * dy);
        if (distance > 0.0) {
            dx /= distance;
            dy /= distance;
        } else {
            // Start and end coincide, as on a closed track, so there is no direction and dividing
            // would fail. The track then runs along the x axis.
            dx = 1.0;
            dy = 0.0;
        }
        // The end keeps its old height and the middle gets the mean of both. Any other points the
        // track had, and with them its bends, are dropped.
        const CPoint end(start.x + dx * length, start.y + dy * length, oldEnd.z);
        const CPoint middle((start.x + end.x) / 2.0, (start.y + end.y) / 2.0, (start.z + end.z) / 2.0);
        flex->SetPoints({start, middle, end});
    } else {
        return;
    }
    CGlobalEdData::gdActiveCIG->AlignComponentsLeftTop(nullptr);
    AfterGeometryChange(false);
}

void CKBEMainWindow::StraightToFlexBIG()
{
    CCompositeItemGeometry* element = CGlobalEdData::gdActiveCIG;
    auto* straight = dynamic_cast<CStraightBIG*>(CGlobalEdData::gdActiveBIG);
    if (element == nullptr || straight == nullptr) {
        return;
    }
    // The replacement goes in at the same index, so the order of components stays as it was. A
    // negative index means the straight is not in this element.
    const int index = element->GetBIGIndex(straight);
    if (index < 0) {
        VKUAlerts::ShowInternalError("Failed to fetch index of CStraightBIG BIG to be replaced");
        return;
    }
    auto flex = std::make_unique<CFlexTrackBIG>();
    CErr::CheckNull(flex.get(), __PRETTY_FUNCTION__, "Failed to create flextrack instance");
    // The joints are laid out from a zero point at angle 0 before one is read, so start and end
    // can be given along the x axis. The straight's real angle is put on the flex track afterwards
    // with SetAngle.
    straight->DefineJoints(CPoint(), 0.0, CGradeVector(), 1);
    double sx = 0.0;
    double sy = 0.0;
    straight->GetJointPos(0, sx, sy);
    const CPoint start(sx, sy, 0.0);
    const CPoint end(start.x + straight->GetLength(), start.y, 0.0);
    // Everything needed from the straight has to be read before ReplaceActiveComponent takes it
    // out of the element.
    flex->SpecifyFlexGeometry(straight->GetItemXOffset(), straight->GetItemYOffset(), start, end, straight->GetLength(),
                              straight->GetGauge(), straight->GetTrackbedWidth(), straight->IsJointAllowed(0),
                              straight->IsJointAllowed(1));
    flex->SetAngle(straight->GetAngle());
    ReplaceActiveComponent(*element, index, std::move(flex));
}

// Only offset, angle, maximum length, widths and joint permissions carry over. The flex track's
// points are not used, so a bent track becomes a straight of its full maximum length.
void CKBEMainWindow::FlexToStraightBIG()
{
    CCompositeItemGeometry* element = CGlobalEdData::gdActiveCIG;
    auto* flex = dynamic_cast<CFlexTrackBIG*>(CGlobalEdData::gdActiveBIG);
    if (element == nullptr || flex == nullptr) {
        return;
    }
    const int index = element->GetBIGIndex(flex);
    if (index < 0) {
        VKUAlerts::ShowInternalError("Failed to fetch index of CFlexTrackBIG BIG to be replaced");
        return;
    }
    auto straight = std::make_unique<CStraightBIG>();
    CErr::CheckNull(straight.get(), __PRETTY_FUNCTION__, "Failed to create straight-track instance");
    straight->SpecifyStraightGeometry(flex->GetItemXOffset(), flex->GetItemYOffset(), flex->GetMaxLength(),
                                      flex->GetAngle(), flex->GetGauge(), flex->GetTrackbedWidth(),
                                      flex->IsJointAllowed(0), flex->IsJointAllowed(1));
    ReplaceActiveComponent(*element, index, std::move(straight));
}

// --- Polygon points

std::int32_t CKBEMainWindow::SelectPolyPoint(std::int32_t index)
{
    auto* polygon = dynamic_cast<CPolyBIG*>(CGlobalEdData::gdActiveBIG);
    if (polygon == nullptr) {
        return -1;
    }
    // Steps past either end wrap round: with five points, index -1 selects 4 and index 5 selects
    // 0. Indexes count from 0, while the field and the control show them from 1.
    const std::int32_t points = polygon->GetNumberOfPoints();
    if (index < 0) {
        index = points - 1;
    } else if (index >= points) {
        index = 0;
    }
    // For a polygon without points the wrap gives -1, which is raised to 0 here.
    CGlobalEdData::gdSelectedPoint = std::max(0, index);
    VKUPP::SetLEditTextValue(&mWindow, pane_PolyPoint, std::to_string(CGlobalEdData::gdSelectedPoint + 1));
    if (VKUPP::GetCtrlValue(&mWindow, pane_PolyPointControl) != CGlobalEdData::gdSelectedPoint + 1) {
        VKUPP::SetCtrlValue(&mWindow, pane_PolyPointControl, CGlobalEdData::gdSelectedPoint + 1, true);
    }
    RefreshViews();
    ShowPolyPointPosition();
    return CGlobalEdData::gdSelectedPoint;
}

void CKBEMainWindow::AfterPolyPointCountChange(std::int32_t points)
{
    // The maximum is set before the value, since a point inserted at the end has a number above
    // the old maximum. Callers must have updated gdSelectedPoint already.
    VKUPP::SetCtrlMaxValue(&mWindow, pane_PolyPointControl, points);
    VKUPP::SetCtrlValue(&mWindow, pane_PolyPointControl, CGlobalEdData::gdSelectedPoint + 1, true);
    VKUPP::SetLEditTextValue(&mWindow, pane_PolyPoint, std::to_string(CGlobalEdData::gdSelectedPoint + 1));
    ShowPolyPointPosition();
    RefreshViews();
    SetModified();
}

void CKBEMainWindow::InsertPolyPoint()
{
    auto* polygon = dynamic_cast<CPolyBIG*>(CGlobalEdData::gdActiveBIG);
    if (polygon == nullptr) {
        return;
    }
    if (polygon->GetNumberOfPoints() >= kMaxPolyPoints) {
        VKUAlerts::ShowAlertStr(txt_TooManyPointsTitle, txt_TooManyPoints);
        return;
    }
    polygon->InsertPointAfter(CGlobalEdData::gdSelectedPoint);
    // The new point follows the selected one and takes over the selection: inserting after index 2
    // selects index 3.
    CGlobalEdData::gdSelectedPoint += 1;
    AfterPolyPointCountChange(polygon->GetNumberOfPoints());
}

void CKBEMainWindow::RemovePolyPoint()
{
    auto* polygon = dynamic_cast<CPolyBIG*>(CGlobalEdData::gdActiveBIG);
    if (polygon == nullptr) {
        return;
    }
    // Refusing at two points or fewer means that a removal leaves at least two.
    if (polygon->GetNumberOfPoints() < 3) {
        VKUAlerts::ShowAlertStr(txt_TooFewPointsTitle, txt_TooFewPoints);
        return;
    }
    // The selected index is shared state that may not fit this polygon, so it is brought into
    // range before use.
    const std::int32_t removed = std::clamp(CGlobalEdData::gdSelectedPoint, 0, polygon->GetNumberOfPoints() - 1);
    polygon->DelPoint(removed);
    // The point before the removed one gets selected, wrapping to the last. The count is read
    // after the removal: taking point 0 out of four leaves three and selects index 2.
    CGlobalEdData::gdSelectedPoint = removed == 0 ? polygon->GetNumberOfPoints() - 1 : removed - 1;
    AfterPolyPointCountChange(polygon->GetNumberOfPoints());
}

void CKBEMainWindow::InvokePolyTools(std::int32_t tool)
{
    auto* polygon = dynamic_cast<CPolyBIG*>(CGlobalEdData::gdActiveBIG);
    bool changed = false;
    if (polygon != nullptr) {
        switch (tool) {
        case 3:
        case 4:
            changed = mHooks.polygonTool && mHooks.polygonTool(tool);
            break;
        case 5:
            polygon->RoundPointPositions();
            changed = true;
            break;
        case 6:
            polygon->MirrorPointsHorizontally();
            changed = true;
            break;
        case 7:
            polygon->MirrorPointsVertically();
            changed = true;
            break;
        default:
            break;
        }
    }
    // changed can be true only when a polygon was found, which is why the pointer is used below
    // without another check.
    if (changed) {
        SetModified();
        Normalise();
        RefreshViews();
        ShowPolyPointPosition();
        // A hook tool may leave a different number of points, so the control's range is set again.
        VKUPP::SetCtrlMaxValue(&mWindow, pane_PolyPointControl, polygon->GetNumberOfPoints());
    }
    // The popup goes back to its first item even when no tool ran, so it does not keep showing the
    // last choice.
    VKUPP::SetPopupItem(&mWindow, pane_PolyTools, 1, true);
}

// --- Joints and position

void CKBEMainWindow::SetComponentJointState(int joint, bool allowed)
{
    CBasicItemGeometry* active = CGlobalEdData::gdActiveBIG;
    if (active == nullptr) {
        return;
    }
    if (allowed) {
        active->EnableJoint(joint);
        // Enabling a joint can conflict with others in the element, so the joints are validated as
        // a whole, and the displays are rewritten if that returns true. Disabling skips this
        // check.
        if (CGlobalEdData::gdActiveCIG && UKBELibraryOps::ValidateElementJoints(*CGlobalEdData::gdActiveCIG)) {
            AdjustCompDisplays(true);
        }
    } else {
        active->DisableJoint(joint);
    }
    RefreshViews();
    SetModified();
}

void CKBEMainWindow::ChangeComponentPosition()
{
    CBasicItemGeometry* active = CGlobalEdData::gdActiveBIG;
    if (active == nullptr) {
        return;
    }
    const double x = FieldNumber(pane_PositionX);
    const double y = FieldNumber(pane_PositionY);
    // The same two fields mean the centre, one of the joints or the offset, depending on the
    // positioning mode.
    switch (mPositioningMode) {
    case kPositionCentre:
        active->SetCenter(x, y);
        break;
    case kPositionJointA:
    case kPositionJointB:
        // A polygon is not moved by its joints; in these modes the entry has no effect on it, but
        // the views are still refreshed.
        if (active->GetType() != CBasicItemGeometry::kPoly) {
            active->SetJointPos(mPositioningMode == kPositionJointA ? 0 : 1, x, y);
        }
        break;
    case kPositionOffset:
        active->SetItemXOffset(x);
        active->SetItemYOffset(y);
        break;
    default:
        VKUAlerts::ShowInternalError(
            VKUStr::Format("Changing Component Position:\nSorry, don't know how to move ?! (%04d)",
                           static_cast<int>(mPositioningMode)));
        return;
    }
    ComputeListZoom();
    RefreshViews();
    double ax = 0.0;
    double ay = 0.0;
    double bx = 0.0;
    double by = 0.0;
    // Moving the component by any of its reference points shifts both joints, so their positions
    // are fetched again and shown.
    ActiveJointPositions(ax, ay, bx, by);
    VKUPP::SetPaneDesc(&mWindow, pane_JointA, "%4.1f / %4.1f", ax, ay);
    VKUPP::SetPaneDesc(&mWindow, pane_JointB, "%4.1f / %4.1f", bx, by);
}

// --- Whole element

void CKBEMainWindow::AlignElementLeftTop()
{
    if (CGlobalEdData::gdActiveCIG == nullptr) {
        return;
    }
    CGlobalEdData::gdActiveCIG->AlignComponentsLeftTop(nullptr);
    UpdateAllDisplays();
    SetModified();
}

void CKBEMainWindow::AlignComponentsOnFirst()
{
    if (CGlobalEdData::gdActiveCIG == nullptr) {
        return;
    }
    CGlobalEdData::gdActiveCIG->AlignComponentsOnFirst();
    UpdateAllDisplays();
    SetModified();
}

void CKBEMainWindow::JoinComponents(int joint)
{
    if (CGlobalEdData::gdActiveCIG == nullptr) {
        return;
    }
    // With no preferences loaded, joints that get joined are made inactive.
    const bool disable = CGlobalEdData::gdPrefs == nullptr || CGlobalEdData::gdPrefs->joinedJointsInactive;
    CGlobalEdData::gdActiveCIG->JoinComponents(joint, disable);
    UpdateAllDisplays();
    SetModified();
}
