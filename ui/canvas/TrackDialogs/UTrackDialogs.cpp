/*
 * Holds the stateless helpers that the track dialogs share: texts for grades and heights, figures
 * of tracks, changes to panes and windows, alerts for grade results and the action that inserts
 * new panes. Lengths come in as mm and are turned into the preferred unit when the text is built.
 */
#include "ui/canvas/TrackDialogs/UTrackDialogs.h"

#include "Source/Layouts/Actions/CIVA_InsertItemVec.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/Groups/CGroup.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "foundation/CBundle/CQVBundle.h"
#include "foundation/CErr/CErr.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/LBevelButton.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LEditText.h"
#include "platform/framework/LWindow.h"
#include "platform/system/Program.h"
#include "ui/canvas/CanvasIds.h"
#include "ui/toolkit/fields/CDoubleEditText.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <filesystem>

namespace
{
// The undo text of inserted elements (string lists 1000 and 1001).
constexpr std::int16_t kInsertElementsText = 29;
} // namespace

std::string UTrackDialogs::FormatRatio(double grade)
{
    // The test also prevents a division by zero. A grade of 0.025 gives "1 : 40.0".
    return grade > 0.0 ? UDisplayFormat::Format("1 : %.1f", 1.0 / grade) : std::string();
}

std::string UTrackDialogs::GradeExplanation(std::int32_t unit)
{
    const std::string name = UUnits::GetUnitStr(unit, false);
    const std::string shortName = UUnits::GetUnitStr(unit, true);
    // A unit whose two names are the same gets the text with one placeholder, so the name is not
    // repeated.
    if (shortName == name) {
        return VKUStr::FormatIndString(txt_GradeExplanationOneName, name.c_str());
    }
    return VKUStr::FormatIndString(txt_GradeExplanation, name.c_str(), shortName.c_str());
}

std::string UTrackDialogs::FormatHeight(double mm)
{
    return UUnits::BuildMeasureUnitString(UUnits::GetPreferredUnit(), mm);
}

void UTrackDialogs::ShowTrackFigures(LView* view, PaneIDT countID, PaneIDT lengthID,
                                     const std::vector<CDDItem*>& tracks)
{
    // Mode 1 applies if reading the preference leaves the variable alone.
    int mode = 1;
    VKUPrefsValue::ReadValue("QVRailLengthMode", Program::Identity().identifier, mode);
    VKUPP::SetPaneDescInt(view, countID, static_cast<std::int32_t>(tracks.size()));
    VKUPP::SetLStaticTextValue(
        view, lengthID,
        UUnits::BuildMeasureUnitString(UUnits::GetPreferredUnit(),
                                       UItemVecOperations::GetElementVectorRailLength(tracks, mode)));
}

void UTrackDialogs::SetWindowHeight(LWindow& window, std::int32_t height)
{
    SRect32 bounds = window.GetGlobalBounds();
    if (bounds.Height() != height) {
        // Only the bottom edge moves: with the top at 100, a height of 325 puts it at 425. A
        // window that already has the height is not touched.
        bounds.bottom = bounds.top + height;
        window.DoSetBounds(bounds);
    }
}

void UTrackDialogs::ReportGradeResult(int result)
{
    // The codes are those of CGradedSectionCalculator, which the section dialog's preview also
    // tells apart; there they become a warning in the window, here an alert.
    switch (result) {
    case 0:
        break;
    case 1:
        VKUAlerts::ShowAlertStr(txt_GradedSectionTitle, txt_GradeNotSingleTrackText);
        break;
    case 2:
        VKUAlerts::ShowAlertStr(txt_GradedSectionTitle, txt_GradeRunsIntoSectionText);
        break;
    default:
        VKUAlerts::ShowAlert("Error", "Error %d occured.", result);
        break;
    }
}

std::unique_ptr<LAction> UTrackDialogs::InsertAction(CWorksheet* worksheet, std::vector<std::unique_ptr<CDDItem>> panes)
{
    // Callers must expect null for an empty list. Otherwise the panes' ownership moves into the
    // action, with an empty list of groups.
    if (panes.empty()) {
        return nullptr;
    }
    return std::make_unique<CIVA_InsertItemVec>(worksheet, std::move(panes), std::vector<std::unique_ptr<CGroup>>(),
                                                false, kInsertElementsText);
}

void UTrackDialogs::MakeNumberField(LView* view, PaneIDT fieldID)
{
    auto* old = dynamic_cast<LEditText*>(view ? view->FindPaneByID(fieldID) : nullptr);
    CErr::CheckNull(old, __PRETTY_FUNCTION__, "Missing edit field for a number");
    // A field that was already replaced is kept, so a repeated call does no harm to its text.
    if (dynamic_cast<CDoubleEditText*>(old)) {
        return;
    }
    // Everything the new field needs is copied from the old one first, because the old one is
    // destroyed further down.
    SPaneInfo pane;
    pane.paneID = fieldID;
    pane.width = old->GetFrameSize().width;
    pane.height = old->GetFrameSize().height;
    // Where the old field sits in its own view: a field inside a group view would otherwise
    // move by the group's offset, out of sight.
    pane.left = old->GetLocationInSuperImage().h;
    pane.top = old->GetLocationInSuperImage().v;
    pane.visible = old->IsVisible();
    pane.enabled = old->IsEnabled();
    SEditTextInfo info;
    info.valueMessage = old->GetValueMessage();
    info.maxChars = old->GetMaxChars();
    LCommander* super = old->GetSuperCommander();
    LView* superView = old->GetSuperView();
    const bool target = old->IsTarget();
    // The reset destroys the old field, so old must not be used from here on. Removing it before
    // the new one is adopted also avoids two panes with the same ID in the view.
    superView->RemoveSubPane(old).reset();
    auto field = std::make_unique<CDoubleEditText>(pane, info, super);
    // Kept because the move below empties field, while the target switch still needs the pointer.
    CDoubleEditText* raw = field.get();
    superView->AdoptSubPane(std::move(field));
    // Typing goes on in the new field if the old one had the focus.
    if (target) {
        LCommander::SwitchTarget(raw);
    }
}

void UTrackDialogs::SetBevelIcon(LView* view, PaneIDT buttonID, const std::string& iconFile, const char* missing)
{
    CErr::CheckNull(dynamic_cast<LBevelButton*>(view ? view->FindPaneByID(buttonID) : nullptr), __PRETTY_FUNCTION__,
                    missing);
    // Only the extension changes: "a.icns" becomes "a.png", and a name without an extension gets
    // ".png" added.
    const std::string png = std::filesystem::path(iconFile).replace_extension(".png").string();
    const std::filesystem::path file = CQVBundle::Instance()->GetURLForResource(png, "Icons");
    // A missing file is reported and the button is left as it was, unlike a missing button, which
    // is checked above.
    if (file.empty()) {
        VKUAlerts::ShowInternalError("CQVBundle::GetFSRefForResource() failed for icon file '" + iconFile + "'");
        return;
    }
    VKUPP::SetIconRef(view, buttonID, file);
}
