#pragma once

#include <cstdint>

class LCommander;
class LWindow;

// Synchronising descriptions or prices from another library (window 5000): the dialog names
// both libraries and tells how many elements the other one has, how many of them the open
// library shares and how many would change; OK changes them.
class CSyncDialog
{
public:
    enum tRSSyncMode : int
    {
        kSyncDescriptions = 1,
        kSyncPrices = 2
    };

    static CSyncDialog& Instance();

    // True when the open library was changed.
    bool Execute(LCommander* application, int mode);

    // The dialog while Execute runs, else null.
    LWindow* GetDialog() const { return mDialog; }

private:
    CSyncDialog() = default;
    template <class T> friend class TNeverDestroyed;

    LWindow* mDialog = nullptr;
};
