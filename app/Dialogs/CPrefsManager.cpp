/*
 * Keeps the settings of the preferences dialog by pane ID and moves values both ways:
 * UpdateControlsInPanel writes them to a panel's controls, and a control's message makes its
 * setting read the control.
 */
#include "app/Dialogs/CPrefsManager.h"

#include "app/Dialogs/CPrefsSetting.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"

CPrefsManager::CPrefsManager() = default;

CPrefsManager::~CPrefsManager() = default;

bool CPrefsManager::Register(std::unique_ptr<CPrefsSetting> setting)
{
    const PaneIDT paneID = setting->GetPaneID();
    // The first registration stays; the second setting is destroyed on return.
    if (mSettings.count(paneID) != 0) {
        VKUAlerts::ShowInternalError("Key for CPrefsSetting instance already registered");
        return false;
    }
    mSettings.emplace(paneID, std::move(setting));
    return true;
}

void CPrefsManager::UpdateControlsInPanel(int panel)
{
    for (const auto& [paneID, setting] : mSettings) {
        CErr::CheckNull(setting.get(), __PRETTY_FUNCTION__, "Invalid reference in mPrefSettings map");
        if (setting->GetPanel() == panel) {
            setting->ApplyValueToControl();
        }
    }
}

// The message number serves as the pane ID; a message that matches no setting is ignored.
void CPrefsManager::ListenToMessage(MessageT message, void*)
{
    if (CPrefsSetting* setting = Find(static_cast<PaneIDT>(message))) {
        setting->FetchValueFromControl();
    }
}

CPrefsSetting* CPrefsManager::Find(PaneIDT paneID) const
{
    const auto found = mSettings.find(paneID);
    return found != mSettings.end() ? found->second.get() : nullptr;
}
