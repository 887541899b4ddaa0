/*
 * Locks the application during an operation by disabling the palette windows and attaching a
 * command and a key disabler to mApplication. The locker owns both attachments, and Unlock removes
 * them and enables the windows again. mLocked makes repeated calls harmless, but locks are not
 * counted: one Unlock ends any number of Lock calls. An application must be assigned before Lock,
 * or an error is shown and nothing is locked.
 */
#include "ui/canvas/Tools/CQVAppLocker.h"

#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/TNeverDestroyed.h"
#include "ui/toolkit/attachments/CCmdDisablerAttachment.h"
#include "ui/toolkit/attachments/CKeyDisablerAttachment.h"
#include "ui/toolkit/resources/CQVWindows.h"

#include <cstdint>

namespace
{
constexpr const char* kNoApplication = "Application instance not assigned!";

struct SPaletteWindow
{
    std::int32_t id;
    const char* missing;
};

// Lock and Unlock walk this same table, so a window added here is both disabled and enabled again.
constexpr SPaletteWindow kPaletteWindows[] = {
    {CQVWindows::kRailsetPalette, "Failed to get kWin_RSPalette reference"},
    {CQVWindows::kToolbar, "Failed to get kWin_Toolbar reference"},
    {CQVWindows::kColorPalette, "Failed to get kWin_ColorPalette reference"},
    {CQVWindows::kLayerPalette, "Failed to get kWin_LayerPalette reference"},
    {CQVWindows::kInformationWindow, "Failed to get kWin_Information reference"},
};
} // namespace

// Defined here, where the attachment types are complete, as the owning pointers need in order to
// delete them.
CQVAppLocker::CQVAppLocker() = default;
CQVAppLocker::~CQVAppLocker() = default;

CQVAppLocker& CQVAppLocker::Instance()
{
    static TNeverDestroyed<CQVAppLocker> instance;
    return *instance;
}

void CQVAppLocker::Lock()
{
    if (mLocked) {
        return;
    }
    if (mApplication == nullptr) {
        VKUAlerts::ShowInternalError(kNoApplication);
        return;
    }
    LockPaletteWindows();
    mCmdDisabler = std::make_unique<CCmdDisablerAttachment>(mApplication);
    mKeyDisabler = std::make_unique<CKeyDisablerAttachment>(mApplication);
    // The application gets plain pointers; ownership stays with the locker.
    mApplication->AddAttachment(mCmdDisabler.get());
    mApplication->AddAttachment(mKeyDisabler.get());
    // Set last, so it marks a finished lock.
    mLocked = true;
}

void CQVAppLocker::Unlock()
{
    if (!mLocked) {
        return;
    }
    if (mApplication == nullptr) {
        VKUAlerts::ShowInternalError(kNoApplication);
        return;
    }
    UnlockPaletteWindows();
    // Deleting an attachment detaches it from its host.
    mCmdDisabler.reset();
    mKeyDisabler.reset();
    mLocked = false;
}

void CQVAppLocker::LockPaletteWindows()
{
    EnablePaletteWindows(false);
}

void CQVAppLocker::UnlockPaletteWindows()
{
    EnablePaletteWindows(true);
}

void CQVAppLocker::EnablePaletteWindows(bool enable)
{
    for (const SPaletteWindow& palette : kPaletteWindows) {
        LWindow* window = CQVWindows::Instance().GetWindow(palette.id);
        // Each window must exist, even when unlocking; the table's message names the one that does
        // not.
        CErr::CheckNull(window, __PRETTY_FUNCTION__, palette.missing);
        if (enable) {
            window->Enable();
        } else {
            window->Disable();
        }
    }
}

// Drops the lock without touching the palette windows, so it does not enable them as Unlock does.
// It also forgets the application, and Lock reports an error until one is assigned again.
void CQVAppLocker::Reset()
{
    mCmdDisabler.reset();
    mKeyDisabler.reset();
    mLocked = false;
    mApplication = nullptr;
}
