#pragma once

#include "app/QuorvelCommands.h"
#include "platform/framework/FrameworkTypes.h"
#include "platform/framework/LPane.h"

#include <cstdint>

class CCIGBrowser;
class CDDItem;
class CStock;
class LCommander;
class LWindow;

// The modal dialog in which the user keeps the stock: pieces dragged from the railset palette
// or the worksheet onto the list are added (the same piece again counts one more), counts are edited in place (a
// count below 1 removes the piece), pieces are removed or all cleared, and the stock is
// exported or imported. OK saves the stock; Cancel reads it back from its file, dropping every
// change made in the dialog, an import's too.
class CStockDialog
{
public:
    static constexpr std::int32_t kDialogID = kStockDialog;
    static constexpr PaneIDT kList = 28003;
    static constexpr PaneIDT kStatus = 28004;
    static constexpr PaneIDT kImport = 28005;
    static constexpr PaneIDT kExport = 28006;
    static constexpr PaneIDT kRemove = 28007;
    static constexpr PaneIDT kClear = 28008;
    static constexpr PaneIDT kExportRemaining = 28009;
    static constexpr PaneIDT kEmptyNote1 = 28010;
    static constexpr PaneIDT kEmptyNote2 = 28011;

    static CStockDialog& Instance();

    // Runs the dialog until OK or Cancel; the information window and the colour and layer
    // palettes are hidden meanwhile.
    void Execute(LCommander* application);

    // While Execute runs, else null.
    LWindow* GetDialog() const { return mDialog; }
    CCIGBrowser* GetBrowser() const { return mBrowser; }

    // The dropped pane's library piece counted once more, or added and its count opened for
    // editing.
    void AddElementToStock(const CDDItem* pane);

private:
    CStockDialog() = default;
    template <class T> friend class TNeverDestroyed;

    void SetUp();
    void Place();
    void Refill();
    // The list lets go of every row first: the stock may free them.
    void EmptyList();
    void UpdateStatus();
    void UpdateEmptyNotes();
    void RemoveSelected();
    void ClearStock();
    void RemoveZeroCounts();
    void Export(bool remaining);
    void Import();
    void ActivateAgain();

    LWindow* mDialog = nullptr;
    CCIGBrowser* mBrowser = nullptr;
    CStock* mStock = nullptr;
    // The dialog's bounds when it last closed; empty before.
    SRect32 mLastBounds{};
};
