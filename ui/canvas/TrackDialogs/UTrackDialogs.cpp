#include "ui/canvas/TrackDialogs/UTrackDialogs.h"

#include "Source/Layouts/Actions/CIVA_InsertItemVec.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/Groups/CGroup.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LWindow.h"
#include "platform/system/Program.h"
#include "ui/toolkit/VKUPP.h"

namespace
{
constexpr int kMessages = 300;
constexpr int kGradeFailedTitle = 360;
constexpr int kNotSingleTrackText = 361;
constexpr int kRunsIntoSectionText = 362;
// The undo text of inserted elements (string lists 1000 and 1001).
constexpr std::int16_t kInsertElementsText = 29;
} // namespace

std::string UTrackDialogs::FormatRatio(double grade)
{
    return grade > 0.0 ? VKUStr::Format("1 : %.1f", 1.0 / grade) : std::string();
}

std::string UTrackDialogs::FormatHeight(double mm)
{
    return UUnits::BuildMeasureUnitString(UUnits::GetPreferredUnit(), mm);
}

void UTrackDialogs::ShowTrackFigures(LView* view, PaneIDT countID, PaneIDT lengthID,
                                     const std::vector<CDDItem*>& tracks)
{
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
        bounds.bottom = bounds.top + height;
        window.DoSetBounds(bounds);
    }
}

void UTrackDialogs::ReportGradeResult(int result)
{
    switch (result) {
    case 0:
        break;
    case 1:
        VKUAlerts::ShowAlertStr(kMessages, kGradeFailedTitle, kNotSingleTrackText);
        break;
    case 2:
        VKUAlerts::ShowAlertStr(kMessages, kGradeFailedTitle, kRunsIntoSectionText);
        break;
    default:
        VKUAlerts::ShowAlert("Error", "Error %d occured.", result);
        break;
    }
}

bool UTrackDialogs::PostInsert(LCommander* application, CWorksheet* worksheet,
                               std::vector<std::unique_ptr<CDDItem>> panes)
{
    if (panes.empty() || !application) {
        return false;
    }
    application->PostAction(std::make_unique<CIVA_InsertItemVec>(
        worksheet, std::move(panes), std::vector<std::unique_ptr<CGroup>>(), false, kInsertElementsText));
    return true;
}
