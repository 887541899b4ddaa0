/*
 * Fills the information window from the current selection. Update reads the worksheet's selected
 * elements and takes one of three paths: blank fields for none, full details for one, and combined
 * bounds and rail length for several. One shared instance does the work and looks the window up
 * again on each use. UpdateIfAny is the entry for callers that cannot know whether the window
 * exists.
 */
#include "ui/canvas/Info/CInfoWindow.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/UElementSelection.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "Source/Stock/UElementNameDescriptionHelper.h"
#include "Source/Utilities/Geometry/UGrades.h"
#include "foundation/CErr/CErr.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/LWindow.h"
#include "platform/system/Program.h"
#include "ui/canvas/CanvasIds.h"
#include "ui/toolkit/fields/VKUPP.h"
#include "ui/toolkit/resources/CQVWindows.h"

#include <vector>

namespace
{
std::unique_ptr<CInfoWindow> sInstance;

int ReadIntPreference(const char* key, int fallback)
{
    // Starts as the fallback, which is therefore the result whenever ReadValue writes nothing.
    int value = fallback;
    VKUPrefsValue::ReadValue(key, Program::Identity().identifier, value);
    return value;
}

void SetText(LWindow* window, PaneIDT pane, const std::string& macRomanText)
{
    // The text goes in as an argument and not as the format, so a percent sign in an element's
    // name is shown as it is.
    VKUPP::SetPaneDesc(window, pane, "%s", macRomanText.c_str());
}

void ShowRow(LWindow* window, PaneIDT row, bool shown)
{
    if (shown) {
        VKUPP::ShowPane(window, row);
    } else {
        VKUPP::HidePane(window, row);
    }
}
} // namespace

CInfoWindow& CInfoWindow::Instance()
{
    if (!sInstance) {
        // The window is checked before the instance is made, and only on the first call; later
        // calls return the instance even if the window has gone, which is why Update tests for it
        // again.
        CErr::CheckNull(CQVWindows::Instance().GetWindow(CQVWindows::kInformationWindow), __PRETTY_FUNCTION__,
                        "Failed to fetch kWin_Information instance");
        sInstance.reset(new CInfoWindow);
        CErr::CheckNull(sInstance.get(), __PRETTY_FUNCTION__, "Failed to construct CInfoWindow singleton member");
    }
    return *sInstance;
}

void CInfoWindow::ResetForTesting()
{
    // The next call of Instance makes a new object, so references obtained earlier must not be
    // used after this.
    sInstance.reset();
}

LWindow* CInfoWindow::GetWindow() const
{
    // Looked up each time: the registry forgets a window that is destroyed.
    return CQVWindows::Instance().GetWindow(CQVWindows::kInformationWindow);
}

void CInfoWindow::Update()
{
    LWindow* window = GetWindow();
    if (window == nullptr) {
        return;
    }
    // Stays empty when no worksheet is open, so that case is handled like an empty selection.
    std::vector<CDDItem*> selected;
    if (const CWorksheet* worksheet = EData.edWorksheet.get()) {
        UElementSelection::GetSelectedElements(worksheet->GetElements(), selected);
    }
    if (selected.empty()) {
        for (PaneIDT pane :
             {kXPane, kYPane, kWidthPane, kHeightPane, kAnglePane, kRailLengthPane, kZPane, kGradePane, kNamePane}) {
            SetText(window, pane, std::string());
        }
        // Angle, height and grade describe a single element, so their rows are hidden as well as
        // emptied; the other fields stay in place, blank.
        for (PaneIDT row : {kAngleRow, kZRow, kGradeRow}) {
            ShowRow(window, row, false);
        }
        return;
    }

    const SInt32 unit = UUnits::GetPreferredUnit();
    CPoint origin;
    CPoint size;
    UItemVecOperations::GetElementVectorBounds(selected, origin, size, 2);
    // Mode 2 shows the centre of the selection's bounds instead of their origin: an origin of 100
    // with a size of 40 reads 120. The width and height shown are not affected.
    if (ReadIntPreference("QVElmPosDisplayMode", 1) == 2) {
        origin.x += size.x * 0.5;
        origin.y += size.y * 0.5;
    }
    SetText(window, kXPane, UUnits::BuildMeasureUnitString(unit, origin.x));
    SetText(window, kYPane, UUnits::BuildMeasureUnitString(unit, origin.y));
    SetText(window, kWidthPane, UUnits::BuildMeasureUnitString(unit, size.x));
    SetText(window, kHeightPane, UUnits::BuildMeasureUnitString(unit, size.y));
    // Computed for the whole selection, whether one element or several; the preference chooses the
    // mode and is 1 by default.
    const double railLength =
        UItemVecOperations::GetElementVectorRailLength(selected, ReadIntPreference("QVRailLengthMode", 1));
    SetText(window, kRailLengthPane, UUnits::BuildMeasureUnitString(unit, railLength));

    if (selected.size() == 1) {
        const CCompositeItemGeometry* element = selected.front()->GetElement();
        // The rows must be shown again here, because an earlier update with no or several elements
        // has hidden them.
        ShowRow(window, kAngleRow, true);
        // The degree and per mille signs lie outside ASCII, so these two fields name their
        // encoding as UTF-8; the plain text fields go through SetText.
        VKUPP::SetPaneCFDesc(window, kAnglePane, kTextEncodingUTF8, "%4.1f \u00B0", element->GetAngle());
        ShowRow(window, kGradeRow, true);
        // AngleToPerMille gives the tangent, a fraction: shown in per mille.
        VKUPP::SetPaneCFDesc(window, kGradePane, kTextEncodingUTF8, "%4.1f \u2030",
                             UGrades::AngleToPerMille(element->GetGrade().GetGradeAngle()) * 1000.0);
        ShowRow(window, kZRow, true);
        SetText(window, kZPane, UUnits::BuildMeasureUnitString(unit, element->GetPosition().z));
        std::string name;
        std::string description;
        UElementNameDescriptionHelper::GetNameAndDescription(element, unit, name, description);
        VKUPP::SetPaneDesc(window, kNamePane, "%s :  %s", name.c_str(), description.c_str());
        return;
    }
    for (PaneIDT row : {kAngleRow, kZRow, kGradeRow}) {
        ShowRow(window, row, false);
    }
    for (PaneIDT pane : {kAnglePane, kGradePane, kZPane}) {
        // Emptied as well as hidden, so no value of a previously selected single element remains
        // in the fields.
        SetText(window, pane, std::string());
    }
    SetText(window, kNamePane, VKUStr::GetCStrFromIndString(txt_InfoSeveralElements));
}

void CInfoWindow::UpdateIfAny()
{
    // Looks for the window first, since Instance requires one when it is first made. Without a
    // window nothing is created or updated.
    if (CQVWindows::Instance().GetWindow(CQVWindows::kInformationWindow) != nullptr) {
        Instance().Update();
    }
}

void CInfoWindow::SetExpanded(bool expanded)
{
    LWindow* window = GetWindow();
    if (window == nullptr) {
        return;
    }
    const SWindowInfo& info = window->GetInfo();
    // The two states are the window's own size limits: its maximum height when expanded, its
    // minimum when collapsed.
    const std::int32_t height = expanded ? info.maximumSize.height : info.minimumSize.height;
    // Stored before the height is looked at, so the choice is written even if the window's bounds
    // stay as they are; without a window nothing is written.
    VKUPrefsValue::WriteValue("QVInfoWinIsExpanded", Program::Identity().identifier, expanded);
    SRect32 bounds = window->GetGlobalBounds();
    if (height > 0) {
        // The top edge stays put and the bottom moves: a top of 100 and a height of 240 put the
        // bottom at 340. A height of 0 or less leaves the bounds alone.
        bounds.bottom = bounds.top + height;
        window->DoSetBounds(bounds);
    }
    window->Refresh();
}
