/*
 * Lets the user set the heights of the two ends of a selected run of tracks and grades the run
 * between them. Execute finds the end joints, stores what the run needs in members and loops on
 * the dialog; ReadFields turns the field texts into heights, and ShowPreview tries them on a new
 * calculator. Heights stay in mm in the members and are converted to the preferred unit only for
 * fields and texts. The height change is posted only after OK, from the heights last accepted.
 */
#include "ui/canvas/TrackDialogs/CGradeSectionDialog.h"

#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Algorithms/CGradedSectionCalculator.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/Utilities/UElementSelection.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "foundation/CErr/CErr.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/StDialogHandler.h"
#include "platform/framework/TNeverDestroyed.h"
#include "ui/canvas/CanvasIds.h"
#include "ui/canvas/TrackDialogs/StDialogRefs.h"
#include "ui/canvas/TrackDialogs/UTrackDialogs.h"
#include "ui/toolkit/dialogs/StEditorDialog.h"
#include "ui/toolkit/fields/CInputVerifier.h"
#include "ui/toolkit/fields/CInputVerifierDoubleLimits.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <cmath>

namespace
{

// Both limits are inclusive and in mm; the verifiers get them converted to the preferred unit.
constexpr double kMinHeight = 0.0; // mm
constexpr double kMaxHeight = 10000.0;
// Ends this close to the wanted height stay where they are.
constexpr double kSameHeight = 0.1;
} // namespace

CGradeSectionDialog& CGradeSectionDialog::Instance()
{
    // One instance serves every run, so Execute has to set the section, joints, heights, length
    // and count before PrepareDialog or ShowPreview reads them.
    static TNeverDestroyed<CGradeSectionDialog> dialog;
    return *dialog;
}

void CGradeSectionDialog::Execute(LCommander* application, const std::vector<CDDItem*>& selection)
{
    if (selection.size() < 2) {
        return;
    }
    CDDItem* trackA = nullptr;
    CDDItem* trackB = nullptr;
    CJoint* jointA = nullptr;
    CJoint* jointB = nullptr;
    if (!UElementSelection::GetFirstLastTrackFromSection(selection, &trackA, &trackB, &jointA, &jointB)) {
        VKUAlerts::ShowAlertStr(txt_GradedSectionTitle, txt_GradeNoSectionText);
        return;
    }
    // Both joints are dereferenced below, so a null here ends the run even though the search
    // reported success.
    if (!trackA || !trackB || !jointA || !jointB) {
        VKUAlerts::ShowInternalError("Failed to calculate required properties for selected track section.");
        return;
    }
    // Borrowed from the caller, whose vector must outlive this modal run. It is set after the
    // early returns, so they leave no pointer behind.
    mSection = &selection;
    mJointA = jointA;
    mJointB = jointB;
    mHeightA = jointA->GetAbsolutePos().z;
    mHeightB = jointB->GetAbsolutePos().z;
    const double grade = CGradedSectionCalculator(selection, jointA, mHeightA, mHeightB).GetGrade();
    // Length and count do not depend on the typed heights, so they are taken once and shown again
    // as needed.
    mLength = UItemVecOperations::GetElementVectorRailLength(selection, 1);
    mCount = static_cast<int>(selection.size());

    // Declared before the dialog object and therefore destroyed after it, on whatever way the
    // function is left.
    StJointMarks marks(jointA, jointB);

    StEditorDialog running(kDialogID, application, mDialog);
    StDialogHandler& handler = running.Handler();
    LWindow* dialog = &running.Dialog();
    // PrepareDialog needs mDialog, which was handed to the object above. Fields and preview are
    // filled before Show, so the window appears complete.
    PrepareDialog(mHeightA, mHeightB, grade);
    ShowPreview();
    dialog->Show();

    // Taken after the fields are filled, so the program's own texts do not count as a change.
    std::string texts = FieldTexts();
    MessageT message = msg_Nothing;
    while (message != msg_OK && message != msg_Cancel) {
        message = CInputVerifier::DoVerifiedDialog(handler);
        // Comparing the texts also catches an edit that arrives with some other message. Cancel is
        // left out because nothing uses the heights after it.
        if (message != msg_Cancel &&
            (message == kGSTrackAHeight || message == kGSTrackBHeight || FieldTexts() != texts)) {
            ReadFields();
            texts = FieldTexts();
            ShowPreview();
        }
    }
    if (message == msg_OK) {
        CErr::DebugPrint("**  Grading ");
        // Brings the heights in line with the fields once more; a value outside the limits leaves
        // the last accepted height in force.
        ReadFields();
        CGradedSectionCalculator calculator(selection, jointA, mHeightA, mHeightB);
        UTrackDialogs::ReportGradeResult(calculator.PostGradeAction(application));
    }
    mSection = nullptr;
}

void CGradeSectionDialog::PrepareDialog(double heightA, double heightB, double grade)
{
    // The fields are replaced first: the new field does not take over the old one's text, and the
    // verifiers must be installed on the pane that stays.
    UTrackDialogs::MakeNumberField(mDialog, kGSTrackAHeight);
    UTrackDialogs::MakeNumberField(mDialog, kGSTrackBHeight);
    const SInt32 unit = UUnits::GetPreferredUnit();
    VKUPP::SetCtrlDoubleValue(mDialog, kGSTrackAHeight, UUnits::MM2Unit(unit, heightA), true);
    VKUPP::SetCtrlDoubleValue(mDialog, kGSTrackBHeight, UUnits::MM2Unit(unit, heightB), true);
    VKUPP::SetLStaticTextValue(mDialog, kUnitNameA, UUnits::GetUnitStr(unit, true));
    VKUPP::SetLStaticTextValue(mDialog, kUnitNameB, UUnits::GetUnitStr(unit, true));
    // The grade is a fraction: 0.02 is shown as 20.0 here and as "1 : 50.0" in the ratio.
    VKUPP::SetLStaticTextValue(mDialog, kPerMille, UDisplayFormat::Format("%.1f", grade * 1000.0));
    VKUPP::SetLStaticTextValue(mDialog, kExplanation, UTrackDialogs::GradeExplanation(unit));
    VKUPP::SetLStaticTextValue(mDialog, kRatio, UTrackDialogs::FormatRatio(grade));
    ShowSectionFigures();
    CErr::CheckNull(CInputVerifierDoubleLimits::Install(mDialog, kGSTrackAHeight, UUnits::MM2Unit(unit, kMinHeight),
                                                        UUnits::MM2Unit(unit, kMaxHeight)),
                    __PRETTY_FUNCTION__, "Construction of kGSTrackAHeight CInputVerifierDoubleLimits instance failed");
    CErr::CheckNull(CInputVerifierDoubleLimits::Install(mDialog, kGSTrackBHeight, UUnits::MM2Unit(unit, kMinHeight),
                                                        UUnits::MM2Unit(unit, kMaxHeight)),
                    __PRETTY_FUNCTION__, "Construction of kGSTrackBHeight CInputVerifierDoubleLimits instance failed");
}

// Also called by ShowPreview after a success, because a failed preview empties both texts.
void CGradeSectionDialog::ShowSectionFigures()
{
    VKUPP::SetPaneDescInt(mDialog, kCount, mCount);
    VKUPP::SetLStaticTextValue(mDialog, kLength, UUnits::BuildMeasureUnitString(UUnits::GetPreferredUnit(), mLength));
}

void CGradeSectionDialog::ReadFields()
{
    const SInt32 unit = UUnits::GetPreferredUnit();
    // Values outside the limits wait for their verifier; only what it would accept is taken.
    for (auto [id, height] : {std::pair{kGSTrackAHeight, &mHeightA}, std::pair{kGSTrackBHeight, &mHeightB}}) {
        const double value = UUnits::Unit2MM(unit, VKUPP::GetCtrlDoubleValue(mDialog, id));
        // With mm as the unit, 10000 is taken while 10001 leaves the earlier height as it was, so
        // the preview goes on with the last good value.
        if (value >= kMinHeight && value <= kMaxHeight) {
            *height = value;
        }
    }
}

std::string CGradeSectionDialog::FieldTexts() const
{
    // The line break keeps the two texts apart: without it "1" and "23" would compare equal to
    // "12" and "3", and the change would be missed.
    return VKUPP::GetLEditTextValue(mDialog, kGSTrackAHeight) + '\n' +
           VKUPP::GetLEditTextValue(mDialog, kGSTrackBHeight);
}

void CGradeSectionDialog::ShowPreview()
{
    // Made anew for each preview, since the heights go in through the constructor. Only its result
    // and grade are read here; posting is left to Execute.
    CGradedSectionCalculator calculator(*mSection, mJointA, mHeightA, mHeightB);
    const int result = calculator.GetResult();
    if (result == CGradedSectionCalculator::kSuccess) {
        VKUPP::HidePane(mDialog, kWarningSign);
        VKUPP::HidePane(mDialog, kWarningText);
        const double grade = calculator.GetGrade();
        // The cast drops the fraction while the ratio uses the full grade: 0.0125 gives "12" and
        // "1 : 80.0".
        VKUPP::SetLStaticTextValue(mDialog, kPerMille, VKUStr::Format("%d", static_cast<int>(grade * 1000.0)));
        VKUPP::SetLStaticTextValue(mDialog, kRatio, UTrackDialogs::FormatRatio(grade));
        ShowSectionFigures();
    } else {
        VKUPP::ShowPane(mDialog, kWarningSign);
        VKUPP::ShowPane(mDialog, kWarningText);
        std::string warning;
        if (result == CGradedSectionCalculator::kNotSingleTrack) {
            warning = VKUStr::GetCStrFromIndString(txt_GradeNotSingleTrack);
        } else if (result == 2) {
            warning = VKUStr::GetCStrFromIndString(txt_GradeRunsIntoSection);
        } else {
            // The warning text stays empty for such a code; the alert carries the number instead.
            VKUAlerts::ShowInternalError(
                VKUStr::Format("Unhandled error code %d in CGradedSectionCalculator result.", result));
        }
        VKUPP::SetLStaticTextValue(mDialog, kWarningText, warning);
        VKUPP::SetLStaticTextValue(mDialog, kCount, "");
        VKUPP::SetLStaticTextValue(mDialog, kLength, "");
    }
    // Shown after success and failure alike, as these texts depend only on the joint and the
    // wanted height.
    ShowChange(kChangeA, mJointA, mHeightA);
    ShowChange(kChangeB, mJointB, mHeightB);
}

void CGradeSectionDialog::ShowChange(std::int32_t paneID, const CJoint* joint, double wanted)
{
    const SInt32 unit = UUnits::GetPreferredUnit();
    // Read from the joint because mHeightA and mHeightB already hold the typed values.
    const double present = joint->GetAbsolutePos().z;
    std::string text;
    // Compared in mm, whatever the unit. From a present height of 50, a wanted 50.05 counts as
    // unchanged, 47 as lowered by 3 and 53 as raised by 3; the amount shown is therefore positive.
    if (std::fabs(wanted - present) < kSameHeight) {
        text = VKUStr::GetCStrFromIndString(txt_GradeAtHeight);
    } else if (wanted <= present) {
        text = VKUStr::FormatIndString(txt_GradeLowered, UUnits::MM2Unit(unit, present - wanted),
                                       UUnits::GetUnitStr(unit, true).c_str());
    } else {
        text = VKUStr::FormatIndString(txt_GradeRaised, UUnits::MM2Unit(unit, wanted - present),
                                       UUnits::GetUnitStr(unit, true).c_str());
    }
    VKUPP::SetLStaticTextValue(mDialog, paneID, text);
}
