/*
 * Edits the preferences on a working copy. PrepareDialog fills the controls from the copy, and
 * TakeControl writes each changed control back into it as its message arrives. After OK, Execute
 * copies the result to the shared preferences and has the main window redrawn; after Cancel the
 * shared preferences stay as they were.
 */
#include "editor/dialogs/Preferences/CKBEPreferencesDialog.h"

#include "editor/dialogs/KitbenchDialogIds.h"
#include "editor/dialogs/Library/IKBELibraryHost.h"
#include "editor/model/CGlobalEdData.h"
#include "editor/model/CKBEPrefs.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/TNeverDestroyed.h"
#include "ui/toolkit/dialogs/UModalDialog.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <memory>

CKBEPreferencesDialog& CKBEPreferencesDialog::Instance()
{
    static TNeverDestroyed<CKBEPreferencesDialog> dialog;
    return *dialog;
}

void CKBEPreferencesDialog::PrepareDialog(const CKBEPrefs& prefs)
{
    VKUPP::SetCtrlValue(mDialog, pane_PrefFullPaths, prefs.fullPaths, true);
    std::int32_t zoomItem = 0;
    for (std::size_t i = 0; i < kListZooms.size(); ++i) {
        // Pop-up items count from 1, so the zoom at index 2 is item 3, and 0 is left to mean no
        // match.
        if (kListZooms[i] == prefs.minListZoom) {
            zoomItem = std::int32_t(i + 1);
        }
    }
    // A value none of the items stands for shows none until one is chosen.
    VKUPP::SetPopupItem(mDialog, pane_PrefMinListZoom, zoomItem, true);
    VKUPP::SetCtrlValue(mDialog, pane_PrefJoinedJointsInactive, prefs.joinedJointsInactive, true);
    VKUPP::SetCtrlValue(mDialog, pane_PrefRememberValues, prefs.rememberGeneratorValues, true);
    // The preferences store these two as "no confirmation" while the check boxes ask for a
    // confirmation, so the value is inverted here and again in TakeControl.
    VKUPP::SetCtrlValue(mDialog, pane_PrefConfirmDeletions, !prefs.noDeletionConfirmation, true);
    VKUPP::SetCtrlValue(mDialog, pane_PrefConfirmComponentDeletions, !prefs.noComponentDeletionConfirmation, true);
    // The component box depends on the general one: it is enabled only while deletions are
    // confirmed at all. TakeControl keeps this up as the general box changes, and the component
    // setting itself is kept meanwhile.
    VKUPP::EnablePaneIf(mDialog, pane_PrefConfirmComponentDeletions, !prefs.noDeletionConfirmation);
    VKUPP::SetCtrlValue(mDialog, pane_PrefHideIdentical, prefs.hideIdentical, true);
    VKUPP::SetPopupItem(mDialog, pane_PrefLanguage, prefs.language, true);
    VKUPP::HidePane(mDialog, pane_PrefLanguageNote);
    VKUPP::SetPopupItem(mDialog, pane_PrefStartupAction, prefs.startupAction, true);
    VKUPP::SetPopupItem(mDialog, pane_PrefWindowPlacement, prefs.windowPlacement, true);
}

// The message of a control is also its pane ID, so it serves both to read the value and to pick
// the setting. Other messages reach the default case and change nothing.
void CKBEPreferencesDialog::TakeControl(MessageT message, CKBEPrefs& prefs)
{
    const std::int32_t value = VKUPP::GetCtrlValue(mDialog, PaneIDT(message));
    switch (message) {
    case pane_PrefFullPaths:
        prefs.fullPaths = value != 0;
        break;
    case pane_PrefMinListZoom:
        // With item 0, no zoom chosen, the stored value is kept. Otherwise the shift from
        // PrepareDialog is undone: item 3 gives kListZooms[2].
        if (value >= 1 && value <= std::int32_t(kListZooms.size())) {
            prefs.minListZoom = kListZooms[std::size_t(value - 1)];
        }
        break;
    case pane_PrefJoinedJointsInactive:
        prefs.joinedJointsInactive = value != 0;
        break;
    case pane_PrefRememberValues:
        prefs.rememberGeneratorValues = value != 0;
        break;
    case pane_PrefConfirmDeletions:
        prefs.noDeletionConfirmation = value == 0;
        VKUPP::EnablePaneIf(mDialog, pane_PrefConfirmComponentDeletions, value != 0);
        break;
    case pane_PrefConfirmComponentDeletions:
        prefs.noComponentDeletionConfirmation = value == 0;
        break;
    case pane_PrefHideIdentical:
        prefs.hideIdentical = value != 0;
        break;
    case pane_PrefLanguage:
        // The comparison must come before the assignment, after which the two are equal and the
        // note would not appear.
        if (value != prefs.language) {
            VKUPP::ShowPane(mDialog, pane_PrefLanguageNote);
        }
        prefs.language = value;
        break;
    case pane_PrefStartupAction:
        prefs.startupAction = value;
        break;
    case pane_PrefWindowPlacement:
        prefs.windowPlacement = value;
        break;
    default:
        break;
    }
}

bool CKBEPreferencesDialog::Execute(LCommander* application)
{
    CKBEPrefs* prefs = CGlobalEdData::gdPrefs;
    if (prefs == nullptr) {
        return false;
    }
    // Destroyed last of all, which writes the file.
    auto working = std::make_unique<CKBEPrefs>();
    *working = *prefs;
    const bool accepted = UModalDialog::Run(
        win_Preferences, application, mDialog, [&](LWindow&) { PrepareDialog(*working); }, {},
        [&](LWindow&, MessageT message) { TakeControl(message, *working); });
    // Both branches leave the two sets equal, so the file written when the copy is destroyed holds
    // the new values after OK and the previous ones after Cancel.
    if (accepted) {
        *prefs = *working;
        KBELibraryHost::Get().UpdateAllDisplays();
    } else {
        *working = *prefs;
    }
    working.reset();
    return accepted;
}
