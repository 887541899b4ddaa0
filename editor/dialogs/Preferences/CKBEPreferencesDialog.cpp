#include "editor/dialogs/Preferences/CKBEPreferencesDialog.h"

#include "editor/dialogs/Library/IKBELibraryHost.h"
#include "editor/model/CGlobalEdData.h"
#include "editor/model/CKBEPrefs.h"
#include "foundation/CErr/CErr.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/StDialogHandler.h"
#include "platform/framework/TNeverDestroyed.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <memory>

CKBEPreferencesDialog& CKBEPreferencesDialog::Instance()
{
    static TNeverDestroyed<CKBEPreferencesDialog> dialog;
    return *dialog;
}

void CKBEPreferencesDialog::PrepareDialog(const CKBEPrefs& prefs)
{
    VKUPP::SetCtrlValue(mDialog, kFullPaths, prefs.fullPaths, true);
    std::int32_t zoomItem = 0;
    for (std::size_t i = 0; i < kListZooms.size(); ++i) {
        if (kListZooms[i] == prefs.minListZoom) {
            zoomItem = std::int32_t(i + 1);
        }
    }
    // A value none of the items stands for shows none until one is chosen.
    VKUPP::SetPopupItem(mDialog, kMinListZoom, zoomItem, true);
    VKUPP::SetCtrlValue(mDialog, kJoinedJointsInactive, prefs.joinedJointsInactive, true);
    VKUPP::SetCtrlValue(mDialog, kRememberGeneratorValues, prefs.rememberGeneratorValues, true);
    VKUPP::SetCtrlValue(mDialog, kConfirmDeletions, !prefs.noDeletionConfirmation, true);
    VKUPP::SetCtrlValue(mDialog, kConfirmComponentDeletions, !prefs.noComponentDeletionConfirmation, true);
    VKUPP::EnablePaneIf(mDialog, kConfirmComponentDeletions, !prefs.noDeletionConfirmation);
    VKUPP::SetCtrlValue(mDialog, kHideIdentical, prefs.hideIdentical, true);
    VKUPP::SetPopupItem(mDialog, kLanguage, prefs.language, true);
    VKUPP::HidePane(mDialog, kLanguageNote);
    VKUPP::SetPopupItem(mDialog, kStartupAction, prefs.startupAction, true);
    VKUPP::SetPopupItem(mDialog, kWindowPlacement, prefs.windowPlacement, true);
    mDialog->Show();
}

void CKBEPreferencesDialog::TakeControl(MessageT message, CKBEPrefs& prefs)
{
    const std::int32_t value = VKUPP::GetCtrlValue(mDialog, PaneIDT(message));
    switch (message) {
    case kFullPaths:
        prefs.fullPaths = value != 0;
        break;
    case kMinListZoom:
        if (value >= 1 && value <= std::int32_t(kListZooms.size())) {
            prefs.minListZoom = kListZooms[std::size_t(value - 1)];
        }
        break;
    case kJoinedJointsInactive:
        prefs.joinedJointsInactive = value != 0;
        break;
    case kRememberGeneratorValues:
        prefs.rememberGeneratorValues = value != 0;
        break;
    case kConfirmDeletions:
        prefs.noDeletionConfirmation = value == 0;
        VKUPP::EnablePaneIf(mDialog, kConfirmComponentDeletions, value != 0);
        break;
    case kConfirmComponentDeletions:
        prefs.noComponentDeletionConfirmation = value == 0;
        break;
    case kHideIdentical:
        prefs.hideIdentical = value != 0;
        break;
    case kLanguage:
        if (value != prefs.language) {
            VKUPP::ShowPane(mDialog, kLanguageNote);
        }
        prefs.language = value;
        break;
    case kStartupAction:
        prefs.startupAction = value;
        break;
    case kWindowPlacement:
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
    MessageT message = 0;
    {
        StDialogHandler handler(kDialogID, application);
        mDialog = handler.GetDialog();
        CErr::CheckNull(mDialog, __PRETTY_FUNCTION__, "Can't get window");
        PrepareDialog(*working);
        for (;;) {
            message = handler.DoDialog();
            if (message == msg_OK || message == msg_Cancel) {
                break;
            }
            TakeControl(message, *working);
        }
        mDialog = nullptr;
    }
    if (message == msg_OK) {
        *prefs = *working;
        KBELibraryHost::Get().UpdateAllDisplays();
    } else {
        *working = *prefs;
    }
    working.reset();
    return message == msg_OK;
}
