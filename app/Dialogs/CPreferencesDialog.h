#pragma once

#include "app/QuorvelCommands.h"
#include "platform/framework/LPane.h"
#include "ui/canvas/CanvasIds.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AppQuorvel;
class CPrefsManager;
class CPrefsPanelDirector;
class CQVPrefs;
class CRailSet;
class CSimpleListControl;
class CWorksheet;
class LListener;
class LMultiPanelView;
class LWindow;

// The preferences dialog: a list of panels on the left, the chosen panel on the right. It
// edits a copy of the preferences; OK copies it back and brings the running program up to
// date, Cancel drops it.
class CPreferencesDialog
{
public:
    static constexpr std::int32_t kDialogID = kPreferencesDialog;
    static constexpr PaneIDT kPrefMPV = 30003;
    static constexpr PaneIDT kPrefExpListCtrl = 30004;
    static constexpr PaneIDT kOKButton = 30001;
    static constexpr PaneIDT kCancelButton = 30002;
    static constexpr PaneIDT kWidthField = 30112;
    static constexpr PaneIDT kHeightField = 30113;
    static constexpr PaneIDT kWidthUnit = 30114;
    static constexpr PaneIDT kHeightUnit = 30115;
    static constexpr PaneIDT kPaletteRSName = kPrefsPaletteLibraryName;
    static constexpr PaneIDT kPref_MagAreaPane = 30908;
    static constexpr PaneIDT kSnapAreaPopup = kPrefsSnapSizePopup;
    // The default worksheet size, millimetres.
    static constexpr int kMinimumSize = 10;
    static constexpr int kMaximumSize = 1000000;

    // A panel of the multi-panel view (its number in the view, from 1) and the number its
    // settings carry.
    struct SPanel
    {
        int panel;
        std::int32_t layoutID;
    };
    // In the order of the list's rows and of the view's panels.
    static const std::vector<SPanel>& Panels();

    static CPreferencesDialog& Instance();

    // Runs the dialog on a copy of the preferences; true after OK, the copy taken.
    bool Execute(AppQuorvel* application, LWindow* worksheetWindow, CWorksheet* worksheet, CRailSet* paletteLibrary,
                 CQVPrefs& preferences);
    void PrepareDialog(LListener* dialogListener, CPrefsManager* manager, CQVPrefs* copy, CWorksheet* worksheet);
    // Shows the panel of the selected row; with a value out of its limits the previous row
    // stays.
    void SelectPanel(CPrefsManager* manager);
    // Selects the list row with the item id (1 the first panel), opening its heading.
    void SelectRow(std::int32_t row);

    // The dialog while Execute runs, else null.
    LWindow* GetDialog() const { return mDialog; }
    // The dialog's default worksheet size, in the unit it opened with.
    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    // Tests: forget the row kept from the last time.
    void ResetForTesting() { mLastRow = 0; }

private:
    CPreferencesDialog() = default;
    template <class T> friend class TNeverDestroyed;

    void RegisterSettings(CPrefsManager& manager, CQVPrefs& copy, std::int32_t unit);
    // What follows OK: the preferences taken, the windows in step with them.
    static void ApplyToProgram(AppQuorvel* application, LWindow* worksheetWindow, CWorksheet* worksheet,
                               const CQVPrefs& preferences, bool orientationChanged);

    LWindow* mDialog = nullptr;
    int mWidth = 0;
    int mHeight = 0;
    // The list row (its item id) selected when the dialog last closed; 0 none.
    std::int32_t mLastRow = 0;
    LMultiPanelView* mPanels = nullptr;
    CSimpleListControl* mList = nullptr;
    std::int32_t mCurrentRow = 0;
    std::vector<std::unique_ptr<CPrefsPanelDirector>> mDirectors;
    std::string mPaletteLibraryName;
};
