#pragma once

#include "platform/framework/LPane.h"

#include <cstdint>
#include <memory>
#include <vector>

class CCountedCIG;
class CWorksheet;
class LCommander;
class LWindow;

// The layout described on three panels: its file and texts, its elements counted by kind
// with its size and track length, and its catalogue pieces counted per track library. The
// panel last shown is remembered while the program runs.
class CWorksheetInfoDialog
{
public:
    static constexpr std::int32_t kDialogLayout = 14000;
    static constexpr PaneIDT kPanelSelector = 14003;
    static constexpr PaneIDT kPanels = 14004;
    static constexpr PaneIDT kFileName = 14010;
    static constexpr PaneIDT kDescription = 14011;
    static constexpr PaneIDT kAuthor = 14012;
    static constexpr PaneIDT kRailsetList = 14013;
    static constexpr PaneIDT kSaveDate = 14014;
    static constexpr PaneIDT kCreationDate = 14015;
    static constexpr PaneIDT kSize = 14017;
    static constexpr PaneIDT kNotes = 14018;
    static constexpr PaneIDT kPath = 14019;
    // The counts by kind (14020 to 14024), their sum and the number of elements.
    static constexpr PaneIDT kFirstCount = 14020;
    static constexpr PaneIDT kCountSum = 14025;
    static constexpr PaneIDT kElementCount = 14026;
    static constexpr PaneIDT kTrackLength = 14027;
    static constexpr PaneIDT kRevision = 14028;
    static constexpr PaneIDT kFileSize = 14029;
    // The library column is this much wider than the list makes it.
    static constexpr std::int32_t kLibraryColumnWidening = 100;

    static CWorksheetInfoDialog& Instance();

    // Nothing without a worksheet.
    void Execute(LCommander* application, CWorksheet* worksheet);
    void PrepareDialog(CWorksheet* worksheet);

    // The dialog while Execute runs, else null.
    LWindow* GetDialog() const { return mWindow; }
    std::int32_t GetRememberedPanel() const { return mPanel; }

private:
    CWorksheetInfoDialog();
    ~CWorksheetInfoDialog();
    template <class T> friend class TNeverDestroyed;

    void InitDataBrowser();
    void FillDataBrowser(CWorksheet* worksheet);
    void FillCounts(CWorksheet* worksheet);
    // Empties the list before its rows are freed.
    void FreeRows();

    LWindow* mWindow = nullptr;
    std::int32_t mPanel = 1;
    std::vector<std::unique_ptr<CCountedCIG>> mRows;
};
