/*
 * Runs a modal loop that edits the terrain settings of one worksheet in place. Execute fills the
 * controls from the settings, places the window beside its parent, then turns each control message
 * into a write to the settings, followed by a rebuild through the pane. The dialog belongs to a
 * handler local to Execute, so the shared instance only borrows its pointer for that long.
 */
#include "output/View3D/CTerrainOptionsDialog.h"

#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUWindowPositioning/VKUWindowPositioning.h"
#include "output/View3D/COpenGLPane.h"
#include "output/View3D/View3DIds.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/StDialogHandler.h"
#include "platform/framework/TNeverDestroyed.h"
#include "ui/toolkit/fields/VKUPP.h"

CTerrainOptionsDialog* CTerrainOptionsDialog::Instance()
{
    static TNeverDestroyed<CTerrainOptionsDialog> dialog;
    return &*dialog;
}

bool CTerrainOptionsDialog::Execute(LCommander* application, LWindow* parent, COpenGLPane* pane)
{
    const char* function = "bool CTerrainOptionsDialog::Execute(LApplication*, LWindow*, COpenGLPane*)";
    // A null pane is allowed: the open worksheet is then edited and the rebuild at the end of the
    // loop is skipped.
    CWorksheet* worksheet = pane != nullptr ? pane->GetWorksheet() : EData.edWorksheet.get();
    CErr::CheckNull(worksheet, function, "No valid worksheet reference");
    LCommander::SetDefaultCommander(application);
    StDialogHandler handler(View3DIds::kTerrainDialog, application);
    mDialog = handler.GetDialog();
    CErr::CheckNull(mDialog, function, "Failed to fetch window reference from dialog");

    // A reference, not a copy: the loop writes straight into the worksheet and keeps no old values
    // to go back to.
    SWorksheetSettings& settings = worksheet->Settings();
    if (settings.halfSizeTerrainGrid) {
        VKUPP::SetCtrlValue(mDialog, View3DIds::kFineTerrainBox, 1, true);
    }
    // The settings count from 0 and the pop-up items from 1, so code 2 shows as item 3 and the
    // loop takes the 1 off again. Roughness is terrainCode2 and slope is terrainCode; they are
    // easily swapped.
    VKUPP::SetPopupItem(mDialog, View3DIds::kRoughnessPopup, settings.terrainCode2 + 1, true);
    VKUPP::SetPopupItem(mDialog, View3DIds::kSlopePopup, settings.terrainCode + 1, true);
    if (parent != nullptr) {
        SWindowGeometry geometry = VKUWindowPositioning::GetWindowGeometry(*mDialog);
        const SRect32 reference = parent->GetStructureBounds();
        // The second placement starts from the result of the first, and the window itself moves
        // only when the final geometry is applied.
        geometry = VKUWindowPositioning::PlaceWindowBeside(geometry, reference, VKUWindowPositioning::kSideRight, 5,
                                                           VKUWindowPositioning::kModeMove);
        geometry = VKUWindowPositioning::PlaceWindowBeside(geometry, reference, VKUWindowPositioning::kSideTopsAligned,
                                                           5, VKUWindowPositioning::kModeMove);
        VKUWindowPositioning::ApplyWindowGeometry(*mDialog, geometry);
    }
    // A modal dialog off the screen would leave the view looking frozen.
    VKUWindowPositioning::ConstrainWindowToScreen(*mDialog);
    mDialog->Show();

    for (;;) {
        const MessageT message = handler.DoDialog();
        bool changed = true;
        if (message == View3DIds::kSlopePopup) {
            settings.terrainCode = VKUPP::GetPopupItem(mDialog, View3DIds::kSlopePopup) - 1;
        } else if (message == View3DIds::kRoughnessPopup) {
            settings.terrainCode2 = VKUPP::GetPopupItem(mDialog, View3DIds::kRoughnessPopup) - 1;
        } else if (message == View3DIds::kFineTerrainBox) {
            settings.halfSizeTerrainGrid = VKUPP::GetCtrlValue(mDialog, View3DIds::kFineTerrainBox) != 0;
        } else if (message == msg_OK || message == msg_Cancel) {
            // The handler ends with this return, so the borrowed pointer is cleared first and
            // GetDialog gives null again.
            mDialog = nullptr;
            return true;
        } else {
            // Messages from anything but the three controls neither mark the worksheet as modified
            // nor rebuild the terrain.
            changed = false;
        }
        if (changed) {
            // Unsaved terrain options would be lost at quitting without a question.
            if (worksheet == EData.edWorksheet.get()) {
                EData.edModified = true;
            }
            if (pane != nullptr) {
                pane->ApplyTerrainOptions();
            }
        }
    }
}
