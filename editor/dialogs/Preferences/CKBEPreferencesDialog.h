#pragma once

#include "platform/framework/FrameworkMessages.h"

#include <array>
#include <cstdint>

class CKBEPrefs;
class LCommander;
class LWindow;

// The library editor's preferences dialog (window 4000). It works on a copy of the
// preferences: OK makes the copy the program's; Cancel keeps the program's. Either way the
// preferences file is written afterwards with what the program then holds, so a language
// chosen and cancelled never reaches the next start.
class CKBEPreferencesDialog
{
public:
    // The minimum list zooms of the pop-up's items, in percent.
    static constexpr std::array<std::int32_t, 5> kListZooms{50, 33, 25, 10, 5};

    static CKBEPreferencesDialog& Instance();

    // Runs the dialog over the program's preferences (the shared editing state's); true
    // after OK.
    bool Execute(LCommander* application);

    // The dialog while Execute runs, else null.
    LWindow* GetDialog() const { return mDialog; }

private:
    CKBEPreferencesDialog() = default;
    template <class T> friend class TNeverDestroyed;

    void PrepareDialog(const CKBEPrefs& prefs);
    // The control's new value into the working copy.
    void TakeControl(MessageT message, CKBEPrefs& prefs);

    LWindow* mDialog = nullptr;
};
