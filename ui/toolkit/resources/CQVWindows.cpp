/*
 * Maps window ids to windows that others own, and shows or hides some of them by a stored or
 * looked-up preference. Registering a window also hangs a small attachment on it; when the window
 * destroys its attachments, that link calls Forget and the entries vanish, so GetWindow does not
 * hand out a dead pointer. The preference lookup is kept apart from the registry, and Reset leaves
 * it installed.
 */
#include "ui/toolkit/resources/CQVWindows.h"

#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/LAttachment.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/TNeverDestroyed.h"
#include "platform/system/Program.h"

#include <iterator>

// Lets the registry hear of a window's end: an attachment of the window, destroyed with it.
class CQVWindowsLink : public LAttachment
{
public:
    explicit CQVWindowsLink(const LWindow* window) : LAttachment(msg_Nothing, true), mWindow(window) {}
    // Forget only compares the address and never follows it, which matters because the window is
    // already being destroyed.
    ~CQVWindowsLink() override { CQVWindows::Instance().Forget(mWindow); }

private:
    const LWindow* mWindow;
};

namespace
{
CQVWindows::TPreferenceLookup& PreferenceLookup()
{
    static TNeverDestroyed<CQVWindows::TPreferenceLookup> lookup;
    return *lookup;
}

// Starts from true, so a read that leaves the variable untouched shows the window.
bool ReadStoredPreference(const std::string& key)
{
    bool shown = true;
    VKUPrefsValue::ReadValue(key, Program::Identity().identifier, shown);
    return shown;
}

// One link is enough for a window under several ids, since Forget erases every entry that points
// to it. The link also outlasts UnregisterWindow and Reset, so registering the window again finds
// it here.
bool HasRegistryAttachment(const LWindow& window)
{
    for (LAttachment* attachment : window.GetAttachments()) {
        if (dynamic_cast<CQVWindowsLink*>(attachment) != nullptr) {
            return true;
        }
    }
    return false;
}
} // namespace

CQVWindows& CQVWindows::Instance()
{
    static TNeverDestroyed<CQVWindows> registry;
    return *registry;
}

// The id is given apart from the window, so a window can be filed under an id other than its pane
// id. Registering the same window twice under one id also raises the alert.
void CQVWindows::RegisterWindow(std::int32_t windowID, LWindow* window)
{
    if (window == nullptr) {
        return;
    }
    if (mWindows.contains(windowID)) {
        VKUAlerts::ShowInternalError("Key for LWindow object already registered");
        return;
    }
    mWindows[windowID] = window;
    if (!HasRegistryAttachment(*window)) {
        window->AdoptAttachment(std::make_unique<CQVWindowsLink>(window));
    }
}

void CQVWindows::Register(LWindow* window)
{
    if (window != nullptr) {
        RegisterWindow(window->GetPaneID(), window);
    }
}

void CQVWindows::UnregisterWindow(std::int32_t windowID)
{
    mWindows.erase(windowID);
}

LWindow* CQVWindows::GetWindow(std::int32_t windowID) const
{
    auto found = mWindows.find(windowID);
    return found != mWindows.end() ? found->second : nullptr;
}

const char* CQVWindows::VisibilityPreferenceKey(std::int32_t windowID)
{
    switch (windowID) {
    case kRailsetPalette:
        return "QVWinShowRSPalette";
    case kToolbar:
        return "QVWinShowToolbar";
    case kColorPalette:
        return "QVWinShowColorPalette";
    case kLayerPalette:
        return "QVWinShowLayerPalette";
    case kInformationWindow:
        return "QVWinShowInfo";
    default:
        return nullptr;
    }
}

void CQVWindows::ApplyVisibilityPref(std::int32_t windowID)
{
    const char* key = VisibilityPreferenceKey(windowID);
    // The key is tested before the window is looked up, so an id such as kWorksheetWindow raises
    // the alert whether or not it is registered.
    if (key == nullptr) {
        VKUAlerts::ShowInternalError(VKUStr::Format("Unsupported window ID %d", int(windowID)));
        return;
    }
    const TPreferenceLookup& lookup = PreferenceLookup();
    bool shown = lookup ? lookup(key) : ReadStoredPreference(key);
    LWindow* window = GetWindow(windowID);
    if (window == nullptr) {
        return;
    }
    shown ? window->Show() : window->Hide();
}

void CQVWindows::SetPreferenceLookup(TPreferenceLookup lookup)
{
    PreferenceLookup() = std::move(lookup);
}

void CQVWindows::Reset()
{
    mWindows.clear();
}

void CQVWindows::Forget(const LWindow* window)
{
    std::erase_if(mWindows, [window](const auto& entry) { return entry.second == window; });
}
