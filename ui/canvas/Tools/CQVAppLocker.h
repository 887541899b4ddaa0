#pragma once

#include <memory>

class CCmdDisablerAttachment;
class CKeyDisablerAttachment;
class LCommander;

// Locks the program while the user picks a joint: the palettes and the information window
// are disabled, every command is disabled and every key refused with a beep.
class CQVAppLocker
{
public:
    static CQVAppLocker& Instance();

    // The commander the locks are attached to (the application), set at start-up.
    void SetApplication(LCommander* application) { mApplication = application; }
    LCommander* GetApplication() const { return mApplication; }

    void Lock();
    void Unlock();
    bool IsLocked() const { return mLocked; }

    void LockPaletteWindows();
    void UnlockPaletteWindows();

    // Unlocked, without application (tests start afresh with it).
    void Reset();

private:
    CQVAppLocker();
    ~CQVAppLocker();
    template <class T> friend class TNeverDestroyed;

    void EnablePaletteWindows(bool enable);

    bool mLocked = false;
    LCommander* mApplication = nullptr;
    std::unique_ptr<CCmdDisablerAttachment> mCmdDisabler;
    std::unique_ptr<CKeyDisablerAttachment> mKeyDisabler;
};
