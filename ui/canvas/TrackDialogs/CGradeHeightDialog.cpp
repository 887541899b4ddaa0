/*
 * Sets the height of connected track or lays a grade from a given item, in one modal loop.
 * PrepareDialog copies the remembered grade and type to mRunGrade and mRunType; each change is
 * read by ReadFields, shown by ShowFigures and followed by LayoutForType, which fits the window to
 * the type. The preview and Apply each calculate from the same members, so the fields must be read
 * before either. Only Apply writes the remembered values back.
 */
#include "ui/canvas/TrackDialogs/CGradeHeightDialog.h"

#include "Source/Elements/Algorithms/CLevelTracksOperation.h"
#include "Source/Elements/Algorithms/CTrackGradeCalculator.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/Utilities/CQueryConnectedItems.h"
#include "Source/Layouts/Utilities/UItemHeightMap.h"
#include "Source/Utilities/Geometry/UGrades.h"
#include "foundation/CErr/CErr.h"
#include "foundation/CPoint/CPoint.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/StDialogHandler.h"
#include "platform/framework/TNeverDestroyed.h"
#include "ui/canvas/CanvasIds.h"
#include "ui/canvas/TrackDialogs/UTrackDialogs.h"
#include "ui/toolkit/dialogs/StEditorDialog.h"
#include "ui/toolkit/fields/CInputVerifier.h"
#include "ui/toolkit/fields/CInputVerifierDoubleLimits.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <array>

namespace
{

constexpr double kMinHeight = 0.0; // mm
constexpr double kMaxHeight = 10000.0;
// The allowed grade in per mille, the unit of the field; mRunGrade holds the fraction, so 1 to 100
// here is 0.001 to 0.1 there.
constexpr double kMinPerMille = 1.0;
constexpr double kMaxPerMille = 100.0;

// Ties a button to the calculation type it stands for, its icon, and the text passed along for a
// missing button.
struct SGradeButton
{
    std::int32_t id;
    int type;
    const char* icon;
    const char* missing;
};
// The single list of the type buttons: it translates a button's message into a type, sets the
// icons and marks the current choice. A new type also needs a case in the switch of Execute.
constexpr std::array<SGradeButton, 4> kGradeButtons = {{
    {CGradeHeightDialog::kGHGradeTypeLevel, CGradeHeightDialog::kTypeLevel, "GradeLevel.icns",
     "Failed to get CIcnsBevelButton reference for button ID kGHGradeTypeLevel"},
    {CGradeHeightDialog::kGHGradeTypeUp, CGradeHeightDialog::kTypeUp, "GradeUp.icns",
     "Failed to get CIcnsBevelButton reference for button ID kGHGradeTypeUp"},
    {CGradeHeightDialog::kGHGradeTypeUpDwn, CGradeHeightDialog::kTypeUpDown, "GradeUpDown.icns",
     "Failed to get CIcnsBevelButton reference for button ID kGHGradeTypeUpDwn"},
    {CGradeHeightDialog::kGHGradeTypeDown, CGradeHeightDialog::kTypeDown, "GradeDown.icns",
     "Failed to get CIcnsBevelButton reference for button ID kGHGradeTypeDown"},
}};

// Queried anew at each call, both for the figures and for the levelling itself, so both work on
// items found in the same way.
std::vector<CDDItem*> ConnectedItems(CDDItem* pane)
{
    std::vector<CDDItem*> connected;
    CQueryConnectedItems(pane).GetConnectedItems(connected);
    return connected;
}
} // namespace

CGradeHeightDialog& CGradeHeightDialog::Instance()
{
    static TNeverDestroyed<CGradeHeightDialog> dialog;
    return *dialog;
}

void CGradeHeightDialog::ResetForTesting()
{
    // A grade of 0.02 is shown as 20 per mille in the field.
    mGrade = 0.02;
    mGradeType = kTypeUpDown;
}

// Does nothing without an item. The item's own z is the starting value of the final height, and
// the mode decides which type the dialog opens with.
void CGradeHeightDialog::Execute(LCommander* application, CDDItem* pane, tGradeDialogMode mode)
{
    if (!pane) {
        return;
    }
    CPoint position;
    pane->GetPosition(position);
    StEditorDialog running(kDialogID, application, mDialog);
    StDialogHandler& handler = running.Handler();
    LWindow* dialog = &running.Dialog();

    PrepareDialog(position.z, mode);
    ShowFigures(pane);
    LayoutForType();
    dialog->Show();

    // Taken after the fields are filled, so that the dialog's own values don't count as a change.
    std::string texts = FieldTexts();
    MessageT message = msg_Nothing;
    while (message != msg_OK && message != msg_Cancel) {
        message = CInputVerifier::DoVerifiedDialog(handler);
        // Compares the texts on every message, because a verifier can correct a field without the
        // message naming it. A type button or a field's own message counts as a change in any
        // case.
        bool changed = FieldTexts() != texts;
        switch (message) {
        case kGHGradeTypeLevel:
        case kGHGradeTypeUp:
        case kGHGradeTypeUpDwn:
        case kGHGradeTypeDown:
            for (const SGradeButton& button : kGradeButtons) {
                if (button.id == static_cast<std::int32_t>(message)) {
                    mRunType = button.type;
                }
            }
            MarkGradeType();
            changed = true;
            break;
        case kGHFinalHeight:
        case kGHPerMilleGrade:
            changed = true;
            break;
        default:
            break;
        }
        if (changed && message != msg_Cancel) {
            // A field changed by the user, or corrected by its verifier.
            ReadFields();
            texts = FieldTexts();
            ShowFigures(pane);
            LayoutForType();
        }
    }
    if (message == msg_OK) {
        // Read once more so that Apply works with what the fields show, even if the last message
        // changed nothing. Cancel skips this and leaves the remembered values alone.
        ReadFields();
        Apply(application, pane);
    }
}

void CGradeHeightDialog::PrepareDialog(double startHeight, tGradeDialogMode mode)
{
    mRunGrade = mGrade;
    mRunType = mGradeType;
    // Setting a height always opens as level. The grade mode needs a graded type, so a level type
    // remembered from the last run is replaced by up-down.
    if (mode == kGradeDialogSetHeight) {
        mRunType = kTypeLevel;
    } else if (mRunType == kTypeLevel) {
        mRunType = kTypeUpDown;
    }
    mFinalHeight = startHeight;

    UTrackDialogs::MakeNumberField(mDialog, kGHFinalHeight);
    UTrackDialogs::MakeNumberField(mDialog, kGHPerMilleGrade);
    const SInt32 unit = UUnits::GetPreferredUnit();
    VKUPP::SetCtrlDoubleValue(mDialog, kGHFinalHeight, UUnits::MM2Unit(unit, startHeight), true);
    VKUPP::SetLStaticTextValue(mDialog, kUnitName, UUnits::GetUnitStr(unit, true));
    VKUPP::SetCtrlDoubleValue(mDialog, kGHPerMilleGrade, mRunGrade * 1000.0, true);
    VKUPP::SetLStaticTextValue(mDialog, kExplanation, UTrackDialogs::GradeExplanation(unit));
    VKUPP::SetLStaticTextValue(mDialog, kRatio, UTrackDialogs::FormatRatio(mRunGrade));

    CErr::CheckNull(CInputVerifierDoubleLimits::Install(mDialog, kGHFinalHeight, UUnits::MM2Unit(unit, kMinHeight),
                                                        UUnits::MM2Unit(unit, kMaxHeight)),
                    __PRETTY_FUNCTION__, "Construction of kGHFinalHeight CInputVerifierDoubleLimits instance failed");
    CErr::CheckNull(CInputVerifierDoubleLimits::Install(mDialog, kGHPerMilleGrade, kMinPerMille, kMaxPerMille),
                    __PRETTY_FUNCTION__, "Construction of kGHPerMilleGrade CInputVerifierDoubleLimits instance failed");

    for (const SGradeButton& button : kGradeButtons) {
        UTrackDialogs::SetBevelIcon(mDialog, button.id, button.icon, button.missing);
    }
    MarkGradeType();
}

// Sets every button, not just the new one, so that the one marked before goes off.
void CGradeHeightDialog::MarkGradeType()
{
    for (const SGradeButton& button : kGradeButtons) {
        VKUPP::SetCtrlValue(mDialog, button.id, button.type == mRunType ? 1 : 0, true);
    }
}

// Each field is judged on its own: an unusable height doesn't keep a good grade from being taken.
// Typing 25 gives a grade of 0.025 and a new ratio; typing 150 leaves the last accepted grade and
// its ratio in place.
void CGradeHeightDialog::ReadFields()
{
    const SInt32 unit = UUnits::GetPreferredUnit();
    // Values outside the limits wait for their verifier; only what it would accept is taken.
    const double height = UUnits::Unit2MM(unit, VKUPP::GetCtrlDoubleValue(mDialog, kGHFinalHeight));
    if (height >= kMinHeight && height <= kMaxHeight) {
        mFinalHeight = height;
    }
    const double perMille = VKUPP::GetCtrlDoubleValue(mDialog, kGHPerMilleGrade);
    if (perMille >= kMinPerMille && perMille <= kMaxPerMille) {
        mRunGrade = perMille / 1000.0;
        VKUPP::SetLStaticTextValue(mDialog, kRatio, UTrackDialogs::FormatRatio(mRunGrade));
    }
}

std::string CGradeHeightDialog::FieldTexts() const
{
    // The line break keeps the two fields apart: without it, 12 and 3 would give the same text as
    // 1 and 23, and that change would be missed.
    return VKUPP::GetLEditTextValue(mDialog, kGHFinalHeight) + '\n' +
           VKUPP::GetLEditTextValue(mDialog, kGHPerMilleGrade);
}

void CGradeHeightDialog::ShowFigures(CDDItem* pane)
{
    if (mRunType == kTypeLevel) {
        ShowLevelFigures(pane);
    } else {
        ShowGradePreview(pane);
    }
}

// Hides the warning and the graded group first, as a graded type chosen earlier may have left them
// visible.
void CGradeHeightDialog::ShowLevelFigures(CDDItem* pane)
{
    VKUPP::HidePane(mDialog, kWarningSign);
    VKUPP::HidePane(mDialog, kWarningText);
    VKUPP::HidePane(mDialog, kGradedGroup);
    UTrackDialogs::ShowTrackFigures(mDialog, kLevelCount, kLevelLength, ConnectedItems(pane));
}

// Calculates the grade for the current values and shows either the figures or the reason why it
// isn't possible. The calculator lives only for this call; Apply builds its own.
void CGradeHeightDialog::ShowGradePreview(CDDItem* pane)
{
    CTrackGradeCalculator calculator(pane, mFinalHeight, mRunGrade, mRunType);
    VKUPP::ShowPane(mDialog, kGradedGroup);
    const int result = calculator.GetResult();
    if (result == CTrackGradeCalculator::kSuccess) {
        VKUPP::HidePane(mDialog, kWarningSign);
        VKUPP::HidePane(mDialog, kWarningText);
        std::vector<CDDItem*> level;
        std::vector<CDDItem*> graded;
        // The height map of the result is split in two, so level and graded track get separate
        // counts and lengths.
        UItemHeightMap::GetLevelTracks(calculator.GetHeightMap(), level);
        UItemHeightMap::GetGradedTracks(calculator.GetHeightMap(), graded);
        UTrackDialogs::ShowTrackFigures(mDialog, kLevelCount, kLevelLength, level);
        UTrackDialogs::ShowTrackFigures(mDialog, kGradedCount, kGradedLength, graded);
        return;
    }
    VKUPP::ShowPane(mDialog, kWarningSign);
    VKUPP::ShowPane(mDialog, kWarningText);
    std::string warning;
    if (result == CTrackGradeCalculator::kNotSingleTrack) {
        warning = VKUStr::GetCStrFromIndString(txt_GradeNotSingleTrack);
    } else if (result == CTrackGradeCalculator::kRunsIntoSection) {
        warning = VKUStr::GetCStrFromIndString(txt_GradeRunsIntoSection);
    } else {
        // A result without a text of its own is reported as an internal error, and the warning
        // text is then left empty.
        VKUAlerts::ShowInternalError(
            VKUStr::Format("Unhandled error code %d in CTrackGradeCalculator result.", result));
    }
    VKUPP::SetLStaticTextValue(mDialog, kWarningText, warning);
    // Cleared so that figures of the last possible grade don't stand beside the warning.
    for (std::int32_t id : {kLevelCount, kLevelLength, kGradedCount, kGradedLength}) {
        VKUPP::SetLStaticTextValue(mDialog, id, "");
    }
}

// Level needs no grade fields, so their group is hidden and the window gets its other height and
// title. Called after every change, since the type may have switched either way.
void CGradeHeightDialog::LayoutForType()
{
    const bool level = mRunType == kTypeLevel;
    if (level) {
        VKUPP::HidePane(mDialog, kGradeGroup);
    } else {
        VKUPP::ShowPane(mDialog, kGradeGroup);
    }
    mDialog->SetDescriptor(VKUStr::GetCStrFromIndString(level ? txt_GradeHeightLevelTitle : txt_GradeHeightGradeTitle));
    UTrackDialogs::SetWindowHeight(*mDialog, level ? kLevelHeight : kGradeHeight);
}

// Levels all connected items to the final height, or posts the grade action and reports its
// result. The type is remembered in both cases, the grade only for a graded type, because the
// level layout hides its field.
void CGradeHeightDialog::Apply(LCommander* application, CDDItem* pane)
{
    if (mRunType == kTypeLevel) {
        CLevelTracksOperation(ConnectedItems(pane), mFinalHeight).Execute(application);
    } else {
        CTrackGradeCalculator calculator(pane, mFinalHeight, mRunGrade, mRunType);
        UTrackDialogs::ReportGradeResult(calculator.PostGradeAction(application));
        mGrade = mRunGrade;
    }
    mGradeType = mRunType;
}
