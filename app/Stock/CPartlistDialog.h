#pragma once

#include "app/QuorvelCommands.h"
#include "platform/framework/FrameworkTypes.h"
#include "platform/framework/LPane.h"

#include <cstdint>

class CCIGBrowser;
class CPartlist;
class CWorksheet;
class LCommander;
class LWindow;

// The modal dialog that shows the part list of a worksheet (every piece, or what the stock
// lacks), lets the user edit prices and the currency for the whole worksheet, take prices
// from the libraries, select a row's pieces on the worksheet, and export the list. Each price
// change is pushed onto the worksheet's elements at once; Cancel puts the prices and the
// currency back as they were, OK marks the worksheet modified when a price changed.
class CPartlistDialog
{
public:
    static constexpr std::int32_t kDialogID = kPartlistDialog;
    static constexpr PaneIDT kExport = 9003;
    static constexpr PaneIDT kPricesFromLibraries = 9004;
    static constexpr PaneIDT kClearPrices = 9005;
    static constexpr PaneIDT kSelectInWorksheet = 9006;
    static constexpr PaneIDT kMode = 9007;
    static constexpr PaneIDT kCurrency = 9008;
    static constexpr PaneIDT kList = 9010;
    static constexpr PaneIDT kStatus = 9021;
    static constexpr PaneIDT kStockNote1 = 9022;
    static constexpr PaneIDT kStockNote2 = 9023;

    static CPartlistDialog& Instance();

    // Runs the dialog on the worksheet, whose statistics must exist.
    void Execute(LCommander* application, CWorksheet* worksheet);

    // While Execute runs, else null.
    LWindow* GetDialog() const { return mDialog; }
    CCIGBrowser* GetBrowser() const { return mBrowser; }
    CPartlist* GetPartlist() const { return mPartlist; }

private:
    CPartlistDialog() = default;
    template <class T> friend class TNeverDestroyed;

    void SetUp();
    void Place();
    void FillList();
    void UpdateStatus();
    // The rows' prices and currency onto the worksheet's elements, and the list rebuilt from
    // them with the same row selected.
    void Apply();
    void Export();
    void SelectInWorksheet();
    void ChangeMode();

    LWindow* mDialog = nullptr;
    CCIGBrowser* mBrowser = nullptr;
    CPartlist* mPartlist = nullptr;
    CWorksheet* mWorksheet = nullptr;
    bool mApplied = false;
    // The dialog's bounds when it last closed; empty before.
    SRect32 mLastBounds{};
};
