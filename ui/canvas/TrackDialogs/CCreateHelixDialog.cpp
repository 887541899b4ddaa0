/*
 * Runs the helix dialog in one modal loop on mRun, a working copy of the settings that OK alone
 * copies back to mSettings. PrepareDialog fills the pop-up and the fields from mRun, then each
 * change is read into mRun and CreateHelix replaces mCalculator with a new proposal, whose figures
 * and warnings are shown. The text of the chosen pop-up item is the key of the piece, angle and
 * radius maps, so label and menu text must stay equal. After OK, Execute passes the proposal's
 * pieces out and Run turns them into one posted action.
 */
#include "ui/canvas/TrackDialogs/CCreateHelixDialog.h"

#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Algorithms/CCurvedTrackHelixCalculator.h"
#include "Source/Elements/Algorithms/CFlexTrackHelixCalculator.h"
#include "Source/Elements/Utilities/UFlextrack.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "Source/TrackLibraries/URailsetQueries.h"
#include "foundation/CErr/CErr.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LAction.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LPopupButton.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/StDialogHandler.h"
#include "platform/framework/TNeverDestroyed.h"
#include "ui/canvas/CanvasIds.h"
#include "ui/canvas/TrackDialogs/UTrackDialogs.h"
#include "ui/toolkit/dialogs/StEditorDialog.h"
#include "ui/toolkit/fields/CInputVerifier.h"
#include "ui/toolkit/fields/CInputVerifierDoubleLimits.h"
#include "ui/toolkit/fields/CInputVerifierNumericLimits.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{

// The steepest grade without a warning, and the same in per mille for its text.
constexpr double kMaxGrade = 0.04;
// Goes only into the text of the warning, while kMaxGrade decides whether it appears: 0.04 * 1000
// = 40, so the two must be changed together.
constexpr double kMaxPerMille = 40.0;
// Each flex track is offered once per angle, in this order; an angle for which no radius is found
// is left out.
constexpr double kFlexAngles[] = {15.0, 30.0, 45.0, 90.0};
// The warning pane holds at most this many bytes.
constexpr std::size_t kMaxWarning = 511;

// Stands, disabled, under a heading that has no pieces, so it can't be picked and needs no entry
// in the maps.
const char* const kNoPieceItem = " -";

// Null when the first track of the composite isn't flex track; CreateHelix uses this to choose
// between the two calculators.
CFlexTrackBIG* FirstFlex(const CCompositeItemGeometry& e)
{
    return dynamic_cast<CFlexTrackBIG*>(e.GetFirstTrackBIG());
}
} // namespace

CCreateHelixDialog& CCreateHelixDialog::Instance()
{
    // A function-local static, built at the first call; the confirmed settings last from one run
    // to the next because every caller gets this same object.
    static TNeverDestroyed<CCreateHelixDialog> dialog;
    return *dialog;
}

// Constructor and destructor are defined here because the header only forward-declares the
// calculator and the geometry, and unique_ptr needs the complete types to delete them.
CCreateHelixDialog::CCreateHelixDialog() = default;
CCreateHelixDialog::~CCreateHelixDialog() = default;

void CCreateHelixDialog::ResetForTesting()
{
    // mRun needs no reset, as Execute overwrites it with mSettings before using it.
    mSettings = SSettings();
    mCalculator.reset();
    mCurvedTracks.clear();
    mFlexTracks.clear();
    mFlexAngles.clear();
    mFlexRadii.clear();
}

// The joint must not be null. The vector is emptied at the start and filled only after OK with a
// proposal that has pieces, so a caller can take an empty one as no helix.
void CCreateHelixDialog::Execute(LCommander* application, CJoint* start, const CRailSet& library,
                                 std::vector<std::unique_ptr<CDDItem>>& out)
{
    CErr::CheckNull(start, __PRETTY_FUNCTION__, "No joint to build the helix at");
    // All edits go to the copy. Cancel, a library without pieces and an empty proposal return
    // before the copy is written back, which leaves the remembered settings as they were.
    mRun = mSettings;
    out.clear();
    StEditorDialog running(kDialogID, application, mDialog);
    StDialogHandler& handler = running.Handler();
    LWindow* dialog = &running.Dialog();

    CCompositeItemGeometry* piece = nullptr;
    PrepareDialog(library, *start, piece);
    // A library with flex track but no curved piece still builds helices of the bent flex
    // track: only a library with neither is refused.
    if (!piece) {
        VKUAlerts::ShowAlertStr(txt_HelixNoPiecesTitle, txt_HelixNoPiecesText);
        return;
    }
    // The first proposal is built before the window shows and without an alert, so a helix that
    // doesn't fit at the remembered settings isn't reported before the user has done anything.
    CreateHelix(piece, start, false);
    dialog->Show();

    MessageT message = msg_Nothing;
    // The texts of the last look. Typing has no case of its own in the switch, so the default
    // branch compares against these to tell a real change from any other message.
    std::string heightText = VKUPP::GetLEditTextValue(dialog, kHeight);
    std::string turnsText = VKUPP::GetLEditTextValue(dialog, kTurns);
    while (message != msg_OK && message != msg_Cancel) {
        message = CInputVerifier::DoVerifiedDialog(handler);
        // Assumed true for the named controls and for OK; only the default branch works it out. OK
        // therefore rebuilds the proposal too, with whatever was typed last.
        bool changed = true;
        switch (message) {
        case kCH_CurvedTrackPop:
            piece = GetSelectedTrack();
            CErr::CheckNull(piece, __PRETTY_FUNCTION__, "Cannot find data for selected track");
            break;
        case kAttachJoint0:
        case kAttachJoint1:
            // The two radio buttons form a pair, so the state of one is enough, whichever of them
            // sent the message.
            mRun.attachJoint = VKUPP::GetCtrlValue(dialog, kAttachJoint1) != 0;
            break;
        case kCH_HelixTypeFull:
        case kCH_HelixTypeHalf:
            mRun.fullHelix = message == kCH_HelixTypeFull;
            VKUPP::SetCtrlValue(dialog, kCH_HelixTypeFull, mRun.fullHelix ? 1 : 0, true);
            VKUPP::SetCtrlValue(dialog, kCH_HelixTypeHalf, mRun.fullHelix ? 0 : 1, true);
            break;
        case kRising:
        case kDescending:
            mRun.ascending = VKUPP::GetCtrlValue(dialog, kDescending) == 0;
            // A descending helix can't drop further than the joint is high. With the joint at 120
            // mm and a height of 250 mm the field is set to 120, and the reading below the switch
            // then takes that value into mRun.
            if (!mRun.ascending && start->GetAbsolutePos().z < mRun.height) {
                const SInt32 unit = UUnits::GetPreferredUnit();
                VKUPP::SetCtrlDoubleValue(dialog, kHeight, UUnits::MM2Unit(unit, start->GetAbsolutePos().z), true);
            }
            break;
        case msg_OK:
            break;
        default:
            // A field typed into, or corrected by its verifier.
            changed = VKUPP::GetLEditTextValue(dialog, kHeight) != heightText ||
                      VKUPP::GetLEditTextValue(dialog, kTurns) != turnsText;
            break;
        }
        if (!changed || message == msg_Cancel) {
            continue;
        }
        // Read again after the switch, because the descending case may have rewritten the height;
        // otherwise the next message would look like a change by the user.
        heightText = VKUPP::GetLEditTextValue(dialog, kHeight);
        turnsText = VKUPP::GetLEditTextValue(dialog, kTurns);
        // Values outside the limits wait for their verifier.
        const double height = UUnits::Unit2MM(UUnits::GetPreferredUnit(), VKUPP::GetCtrlDoubleValue(dialog, kHeight));
        if (height >= CTrackHelixCalculator::kMinHeight && height <= CTrackHelixCalculator::kMaxHeight) {
            mRun.height = height;
        }
        // atoi gives 0 for text that doesn't start with a number, and the result has to pass the
        // same range test as any other. A refused value leaves the last accepted number of turns
        // in force.
        const int turns = std::atoi(turnsText.c_str());
        if (turns >= CTrackHelixCalculator::kMinTurns && turns <= CTrackHelixCalculator::kMaxTurns) {
            mRun.turns = turns;
        }
        CreateHelix(piece, start, true);
    }
    if (message != msg_OK) {
        return;
    }
    // An OK on a proposal without pieces ends the dialog with nothing handed out and nothing
    // remembered.
    if (!mCalculator || mCalculator->GetElements().empty()) {
        VKUAlerts::ShowAlertStr(txt_OutsideWorksheetTitle, txt_OutsideWorksheet);
        return;
    }
    mCalculator->GetHelixElements(out);
    // The name is stored without angle or radius, so for a bent flex track the next run can find
    // the track again, but not the angle.
    mRun.trackName = piece->GetName();
    mSettings = mRun;
}

bool CCreateHelixDialog::Run(LCommander* application, CJoint* start, const CRailSet& library)
{
    std::vector<std::unique_ptr<CDDItem>> pieces;
    Execute(application, start, library, pieces);
    // The worksheet is the one of the global edit data. A null action means there is nothing to
    // insert, and Run then returns false without posting.
    auto insert = UTrackDialogs::InsertAction(EData.edWorksheet.get(), std::move(pieces));
    if (!insert) {
        return false;
    }
    // Ownership of the action passes on here, so it can't be used after this call.
    LCommander::PostToChain(std::move(insert), application);
    return true;
}

// Fills every control from mRun and returns the preselected piece, or null if the library offers
// neither kind. The curved pieces must come first: their method empties the pop-up, the flex
// method only appends, and it makes a choice only if none has been made yet.
void CCreateHelixDialog::PrepareDialog(const CRailSet& library, const CJoint& start, CCompositeItemGeometry*& selected)
{
    selected = nullptr;
    AddCurvedTracksToPopup(library, selected);
    AddFlexTracksToPopup(library, selected);

    for (auto [id, icon, missing] :
         {std::tuple{kCH_HelixTypeFull, "FullHelix.icns",
                     "Failed to get CIcnsBevelButton reference for button ID kCH_HelixTypeFull"},
          std::tuple{kCH_HelixTypeHalf, "HalfHelix.icns",
                     "Failed to get CIcnsBevelButton reference for button ID kCH_HelixTypeHalf"}}) {
        UTrackDialogs::SetBevelIcon(mDialog, id, icon, missing);
    }

    UTrackDialogs::MakeNumberField(mDialog, kHeight);
    VKUPP::SetLEditTextValue(mDialog, kTurns, std::to_string(mRun.turns));
    // Told to their radio groups, which keep one button of each pair on.
    VKUPP::SetCtrlValue(mDialog, mRun.attachJoint ? kAttachJoint1 : kAttachJoint0, 1, false);
    VKUPP::SetCtrlValue(mDialog, mRun.ascending ? kRising : kDescending, 1, false);
    VKUPP::SetCtrlValue(mDialog, mRun.fullHelix ? kCH_HelixTypeFull : kCH_HelixTypeHalf, 1, true);

    const SInt32 unit = UUnits::GetPreferredUnit();
    // The same limit as in the loop, applied before the field is filled: a remembered 250 mm at a
    // joint 120 mm high starts as 120. This changes mRun, so the remembered height stays unless OK
    // follows.
    if (!mRun.ascending) {
        mRun.height = std::min(mRun.height, start.GetAbsolutePos().z);
    }
    VKUPP::SetCtrlDoubleValue(mDialog, kHeight, UUnits::MM2Unit(unit, mRun.height), true);
    VKUPP::SetLStaticTextValue(mDialog, kUnitName, UUnits::GetUnitStr(unit, true));

    // The limits are constants in millimetres and the field holds the user's unit, so they are
    // converted just as the value is.
    CErr::CheckNull(CInputVerifierDoubleLimits::Install(mDialog, kHeight,
                                                        UUnits::MM2Unit(unit, CTrackHelixCalculator::kMinHeight),
                                                        UUnits::MM2Unit(unit, CTrackHelixCalculator::kMaxHeight)),
                    __PRETTY_FUNCTION__, "Construction of CInputVerifierDoubleLimits instance failed");
    CErr::CheckNull(CInputVerifierNumericLimits::Install(mDialog, kTurns, CTrackHelixCalculator::kMinTurns,
                                                         CTrackHelixCalculator::kMaxTurns),
                    __PRETTY_FUNCTION__, "Construction of CInputVerifierNumericLimits instance failed");
}

// Takes the first piece as the choice, then lets the first one with the remembered name replace
// it. With R2 remembered and R1, R2, R3 listed, R1 is taken, R2 replaces it as the names differ,
// and R3 no longer matches. The map's pointers aren't owned by the dialog.
void CCreateHelixDialog::AddCurvedTracksToPopup(const CRailSet& library, CCompositeItemGeometry*& selected)
{
    mCurvedTracks.clear();
    URailsetQueries::GetCurvedTracks(library, UUnits::GetPreferredUnit(), mCurvedTracks);
    auto* popup = dynamic_cast<LPopupButton*>(mDialog->FindPaneByID(kCH_CurvedTrackPop));
    CErr::CheckNull(popup, __PRETTY_FUNCTION__, "Failed to locate popup control kCH_CurvedTrackPop");
    // Keeps the pop-up from sending messages while it is filled and its item is set; this must be
    // in place before the first change to the menu.
    StQuietBroadcaster quiet(*popup);
    popup->DeleteAllMenuItems();
    popup->AppendMenuItem(VKUStr::GetCStrFromIndString(txt_HelixCurvedHeader) + ":", false);
    std::int32_t selectedItem = 0;
    for (const auto& [label, element] : mCurvedTracks) {
        const std::int32_t item = popup->AppendMenuItem(label);
        if (!selected || (element->GetName() == mRun.trackName && selected->GetName() != mRun.trackName)) {
            selected = element;
            selectedItem = item;
        }
    }
    if (mCurvedTracks.empty()) {
        popup->AppendMenuItem(kNoPieceItem, false);
    }
    popup->AppendMenuItem("-", false);
    // Zero stands for no choice. The heading is appended first, so no piece can have that number.
    if (selectedItem != 0) {
        popup->SetCurrentMenuItem(selectedItem);
    }
}

// Appends up to four bent copies of each flex track under their own heading. The map is local,
// since the menu entries refer to the copies in mFlexTracks and not to the library's straight
// pieces.
void CCreateHelixDialog::AddFlexTracksToPopup(const CRailSet& library, CCompositeItemGeometry*& selected)
{
    std::map<std::string, CCompositeItemGeometry*> flexTracks;
    URailsetQueries::GetFlexTracks(library, UUnits::GetPreferredUnit(), flexTracks);
    auto* popup = dynamic_cast<LPopupButton*>(mDialog->FindPaneByID(kCH_CurvedTrackPop));
    CErr::CheckNull(popup, __PRETTY_FUNCTION__, "Failed to locate popup control kCH_CurvedTrackPop");
    StQuietBroadcaster quiet(*popup);
    popup->AppendMenuItem(VKUStr::GetCStrFromIndString(txt_HelixFlexHeader) + ":", false);
    // Without a curved piece the bent flex track is the choice: the one of the name last
    // chosen, else the first.
    const bool chooseFlex = selected == nullptr;
    std::int32_t selectedItem = 0;
    // Counts the entries really made, because a library can have flex track and still give none if
    // every angle is refused.
    int added = 0;
    for (const auto& [name, flex] : flexTracks) {
        for (double angle : kFlexAngles) {
            std::string label;
            CCompositeItemGeometry* bent = CreateTrackWithFlexAtAngle(*flex, angle, label);
            if (!bent) {
                continue;
            }
            const std::int32_t item = popup->AppendMenuItem(label);
            ++added;
            // All angles of one track share its name, so a remembered name selects the first angle
            // that could be bent. If 15 degrees is refused and 30 works, the entry for 30 is
            // chosen and those for 45 and 90 don't replace it.
            if (chooseFlex && (!selected || (bent->GetName() == mRun.trackName && selectedItem != 0 &&
                                             selected->GetName() != mRun.trackName))) {
                selected = bent;
                selectedItem = item;
            }
        }
    }
    if (added == 0) {
        popup->AppendMenuItem(kNoPieceItem, false);
    }
    if (selectedItem != 0) {
        popup->SetCurrentMenuItem(selectedItem);
    }
}

// Bends a copy, so the library's piece stays as it is. Returns null, with nothing stored, when no
// radius above zero exists for the angle. Otherwise the copy belongs to mFlexTracks and the
// returned pointer is only borrowed.
CCompositeItemGeometry* CCreateHelixDialog::CreateTrackWithFlexAtAngle(const CCompositeItemGeometry& flex, double angle,
                                                                       std::string& label)
{
    auto copy = std::make_unique<CCompositeItemGeometry>(&flex);
    CFlexTrackBIG* f = FirstFlex(*copy);
    CErr::CheckNull(f, __PRETTY_FUNCTION__, "No track found in composite geometry");
    const double radius = UFlextrack::GetRadiusForArcAngle(f, angle);
    if (radius <= 0.0) {
        return nullptr;
    }
    UFlextrack::BendFlexTrack(f, radius, angle);
    copy->AlignComponentsLeftTop(nullptr);
    label = UDisplayFormat::Format("%s %s (R %s, %.1f)", copy->GetManufacturer().c_str(), copy->GetName().c_str(),
                                   UUnits::BuildMeasureUnitString(UUnits::GetPreferredUnit(), radius).c_str(), angle);
    CCompositeItemGeometry* raw = copy.get();
    // The label keys all three maps and is also the menu text, so they must be filled together. A
    // label that already exists from an earlier run gets the new copy, and the old one is deleted.
    mFlexTracks[label] = std::move(copy);
    mFlexAngles[label] = angle;
    mFlexRadii[label] = radius;
    return raw;
}

// Finds the piece by the menu text, curved pieces first, then bent flex track. Null means that the
// text is in neither map; Execute checks for it.
CCompositeItemGeometry* CCreateHelixDialog::GetSelectedTrack() const
{
    const std::string text = VKUPP::GetPopupItemText(mDialog, kCH_CurvedTrackPop);
    if (auto curved = mCurvedTracks.find(text); curved != mCurvedTracks.end()) {
        return curved->second;
    }
    if (auto flex = mFlexTracks.find(text); flex != mFlexTracks.end()) {
        return flex->second.get();
    }
    return nullptr;
}

// Replaces the proposal with one built from mRun, which must be up to date before the call.
// Figures are refreshed only if the proposal has pieces; otherwise the alert flag decides whether
// the user is told.
void CCreateHelixDialog::CreateHelix(const CCompositeItemGeometry* piece, CJoint* start, bool alert)
{
    mCalculator.reset();
    if (FirstFlex(*piece)) {
        const std::string text = VKUPP::GetPopupItemText(mDialog, kCH_CurvedTrackPop);
        // The calculator wants the bend angle as a number, and the composite is not asked for it,
        // so it is looked up by the label of the selected item.
        const auto angle = mFlexAngles.find(text);
        mCalculator = std::make_unique<CFlexTrackHelixCalculator>(
            piece, angle != mFlexAngles.end() ? angle->second : 0.0, start, mRun.turns, mRun.attachJoint,
            mRun.fullHelix, mRun.ascending, mRun.height);
    } else {
        mCalculator = std::make_unique<CCurvedTrackHelixCalculator>(piece, start, mRun.turns, mRun.attachJoint,
                                                                    mRun.fullHelix, mRun.ascending, mRun.height);
    }
    CErr::CheckNull(mCalculator.get(), __PRETTY_FUNCTION__, "Failed to create CTrackHelixCalculator instance");
    if (!mCalculator->GetElements().empty()) {
        UpdateInformation(piece);
    } else if (alert) {
        VKUAlerts::ShowAlertStr(txt_OutsideWorksheetTitle, txt_OutsideWorksheet);
    }
}

void CCreateHelixDialog::UpdateInformation(const CCompositeItemGeometry* piece)
{
    const SInt32 unit = UUnits::GetPreferredUnit();
    // A curve supplies its own radius; for bent flex track it comes from the map filled while
    // bending. If neither applies, the radius shown is 0.
    double radius = 0.0;
    if (const auto* curve = dynamic_cast<const CCurveBIG*>(piece->GetFirstTrackBIG())) {
        radius = curve->GetRadius();
    } else if (auto r = mFlexRadii.find(VKUPP::GetPopupItemText(mDialog, kCH_CurvedTrackPop)); r != mFlexRadii.end()) {
        radius = r->second;
    }
    // The calculator gives the grade as an angle in degrees, the figures need rise over length. An
    // angle of 2 degrees gives tan = 0.0349, shown as 34.9 per mille; with 2000 mm per turn the
    // helix climbs about 70 mm per turn.
    const double grade = std::tan(mCalculator->GetGradeAngle() * M_PI / 180.0);
    const double heightPerTurn = mCalculator->GetLengthPerTurn() * grade;
    VKUPP::SetLStaticTextValue(mDialog, kTotalLength,
                               UUnits::BuildMeasureUnitString(unit, mCalculator->GetTotalLength()));
    VKUPP::SetLStaticTextValue(mDialog, kRadius, UUnits::BuildMeasureUnitString(unit, radius));
    VKUPP::SetPaneDescInt(mDialog, kPieces, mCalculator->GetNumberOfPieces());
    VKUPP::SetPaneCFDesc(mDialog, kGrade, kTextEncodingUTF8, "%4.1f \u2030", grade * 1000.0);
    VKUPP::SetLStaticTextValue(mDialog, kLengthPerTurn,
                               UUnits::BuildMeasureUnitString(unit, mCalculator->GetLengthPerTurn()));
    VKUPP::SetLStaticTextValue(mDialog, kHeightPerTurn, UTrackDialogs::FormatHeight(heightPerTurn));
    UpdateWarnings(piece->GetModelScale(), grade, heightPerTurn);
}

// Both warnings can apply at once and are then joined in one text. The grade must exceed 0.04 to
// warn, while a height per turn just equal to the NEM 102 value already does. Without a warning,
// text and sign are hidden, which also removes those of the previous proposal.
void CCreateHelixDialog::UpdateWarnings(int scale, double grade, double heightPerTurn)
{
    std::string warning;
    if (grade > kMaxGrade) {
        warning = VKUStr::FormatIndString(txt_HelixSteepGrade, kMaxPerMille);
    }
    if (heightPerTurn <= URailConstants::NEM102_GetMaxHeight(scale)) {
        warning += VKUStr::GetCStrFromIndString(txt_HelixLowHeadroom);
    }
    warning = warning.substr(0, kMaxWarning);
    if (warning.empty()) {
        VKUPP::HidePane(mDialog, kWarningText);
        VKUPP::HidePane(mDialog, kWarningSign);
        return;
    }
    VKUPP::SetLStaticTextValue(mDialog, kWarningText, warning);
    VKUPP::ShowPane(mDialog, kWarningText);
    VKUPP::ShowPane(mDialog, kWarningSign);
}
