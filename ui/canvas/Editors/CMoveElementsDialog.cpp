/*
 * Moves the selected elements of a worksheet by a typed position instead of by dragging. Execute
 * runs the dialog and PrepareDialog records where the selection was found, in the user's unit. An
 * edited coordinate becomes an offset from that found position, which TryMove checks against the
 * worksheet before the other pair of fields follows. The elements stay where they are until OK,
 * which posts the accepted offset, back in millimetres, as one action.
 */
#include "ui/canvas/Editors/CMoveElementsDialog.h"

#include "Source/Layouts/Actions/CIVA_MoveItemVec.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/UElementSelection.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/TNeverDestroyed.h"
#include "platform/system/services/ISoundPlayer.h"
#include "ui/canvas/CanvasIds.h"
#include "ui/canvas/Editors/UEditorDialogs.h"
#include "ui/toolkit/dialogs/UModalDialog.h"
#include "ui/toolkit/fields/VKUPP.h"

namespace
{
CPoint ToUnit(const CPoint& mm)
{
    const SInt32 unit = UEditorDialogs::Unit();
    return CPoint(UUnits::MM2Unit(unit, mm.x), UUnits::MM2Unit(unit, mm.y), 0.0);
}

CPoint ToMM(const CPoint& value)
{
    const SInt32 unit = UEditorDialogs::Unit();
    return CPoint(UUnits::Unit2MM(unit, value.x), UUnits::Unit2MM(unit, value.y), 0.0);
}
} // namespace

CMoveElementsDialog& CMoveElementsDialog::Instance()
{
    // The one instance lives on between runs, so its points and selection still hold the last
    // run's values until PrepareDialog sets them again.
    static TNeverDestroyed<CMoveElementsDialog> dialog;
    return *dialog;
}

void CMoveElementsDialog::ShowPoint(PaneIDT xField, PaneIDT yField, const CPoint& point)
{
    VKUPP::SetCtrlDoubleValue(mDialog, xField, point.x, true);
    VKUPP::SetCtrlDoubleValue(mDialog, yField, point.y, true);
}

void CMoveElementsDialog::PrepareDialog(CWorksheet* worksheet)
{
    // Cleared first because the vector is a member of the shared instance and may still hold
    // pointers from an earlier run.
    mSelection.clear();
    UElementSelection::GetSelectedElements(worksheet->GetElements(), mSelection);
    CPoint centre;
    UItemVecOperations::GetElementVectorCenter(mSelection, centre);
    CPoint origin;
    CPoint size;
    UItemVecOperations::GetElementVectorBounds(mSelection, origin, size, 2);
    mFoundCentre = ToUnit(centre);
    mFoundTopLeft = ToUnit(origin);
    // Edited starts equal to found, so the offset is zero until TryMove accepts a move.
    mEditedCentre = mFoundCentre;
    mEditedTopLeft = mFoundTopLeft;
    ShowPoint(kCentreX, kCentreY, mFoundCentre);
    ShowPoint(kTopLeftX, kTopLeftY, mFoundTopLeft);
    for (PaneIDT label : {kCentreXUnit, kCentreYUnit, kTopLeftXUnit, kTopLeftYUnit}) {
        UEditorDialogs::SetUnitLabel(mDialog, label);
    }
}

bool CMoveElementsDialog::TryMove(const CPoint& d)
{
    // The offset arrives in the user's unit, but the bounds check works in millimetres.
    const CPoint mm = ToMM(d);
    if (!UItemVecOperations::IsMoveWithinWorksheetBounds(mSelection, mm.x, mm.y)) {
        SoundPlayer::Get().SysBeep(kBeepTicks);
        VKUPP::SetLStaticTextValue(mDialog, kMessagePane, VKUStr::GetCStrFromIndString(txt_MoveRefusedText));
        return false;
    }
    // Blanks the message that an earlier refused move may have left.
    VKUPP::SetLStaticTextValue(mDialog, kMessagePane, " ");
    // Counted from the found position, not the last edited one, so repeated edits don't add up.
    // With the corner found at 80, offsets of 30 and then 35 give 115, not 145.
    mEditedTopLeft = CPoint(mFoundTopLeft.x + d.x, mFoundTopLeft.y + d.y, 0.0);
    mEditedCentre = CPoint(mFoundCentre.x + d.x, mFoundCentre.y + d.y, 0.0);
    return true;
}

void CMoveElementsDialog::Execute(LCommander* application, CWorksheet* worksheet)
{
    if (worksheet == nullptr) {
        return;
    }
    std::vector<CDDItem*> selected;
    UElementSelection::GetSelectedElements(worksheet->GetElements(), selected);
    if (selected.empty()) {
        // Nothing to place: the bounds of nothing are no place.
        return;
    }
    // Set once a move has been accepted; without one, OK closes the dialog and posts nothing.
    bool moved = false;
    UModalDialog::Run(
        kDialogID, application, mDialog, [&](LWindow&) { PrepareDialog(worksheet); },
        [&](LWindow&) {
            if (moved) {
                const CPoint d =
                    ToMM(CPoint(mEditedTopLeft.x - mFoundTopLeft.x, mEditedTopLeft.y - mFoundTopLeft.y, 0.0));
                LCommander::PostToChain(std::make_unique<CIVA_MoveItemVec>(worksheet, d.x, d.y), application);
            }
            return true;
        },
        [&](LWindow&, MessageT message) {
            if (message == kCentreX || message == kCentreY) {
                // Both fields are read, so an earlier change on the other axis is kept. With the
                // centre found at (100, 50) and X typed as 130, the offset is (30, 0) and a corner
                // found at (80, 40) is shown at (110, 40).
                const CPoint d(VKUPP::GetCtrlDoubleValue(mDialog, kCentreX) - mFoundCentre.x,
                               VKUPP::GetCtrlDoubleValue(mDialog, kCentreY) - mFoundCentre.y, 0.0);
                if (TryMove(d)) {
                    ShowPoint(kTopLeftX, kTopLeftY, mEditedTopLeft);
                    moved = true;
                }
            } else if (message == kTopLeftX || message == kTopLeftY) {
                const CPoint d(VKUPP::GetCtrlDoubleValue(mDialog, kTopLeftX) - mFoundTopLeft.x,
                               VKUPP::GetCtrlDoubleValue(mDialog, kTopLeftY) - mFoundTopLeft.y, 0.0);
                if (TryMove(d)) {
                    ShowPoint(kCentreX, kCentreY, mEditedCentre);
                    moved = true;
                }
            }
        });
}
