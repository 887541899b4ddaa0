/*
 * Runs the preferences dialog on a copy of the preferences and, after OK, saves them and updates
 * the running program. Execute drives it: PrepareDialog links the panes and builds the directors,
 * RegisterSettings ties controls to fields of the copy, and a message loop then switches panels or
 * ends the dialog. Control changes reach the copy through CPrefsManager, while the worksheet size
 * goes through mWidth and mHeight in the unit of opening. A list row and its place in Panels() are
 * the same number, but the panel number carried by the settings can differ.
 */
#include "app/Dialogs/CPreferencesDialog.h"

#include "app/Toolbar/CQVToolbarManager.h"

#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "Source/Preferences/CQVPrefs.h"
#include "Source/Stock/CStock.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "app/AppQuorvel.h"
#include "app/Dialogs/CPrefsManager.h"
#include "app/Dialogs/CPrefsPanelDirector.h"
#include "app/Dialogs/CPrefsSetting.h"
#include "app/Dialogs/CSnapRegionPane.h"
#include "foundation/CErr/CErr.h"
#include "foundation/UUnits/UUnits.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LControl.h"
#include "platform/framework/LDataBrowserItem.h"
#include "platform/framework/LMultiPanelView.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/StDialogHandler.h"
#include "platform/framework/TNeverDestroyed.h"
#include "ui/canvas/Editors/UEditorDialogs.h"
#include "ui/canvas/Info/CInfoWindow.h"
#include "ui/canvas/Painters/CPatternManager.h"
#include "ui/canvas/Rulers/CRulerPane.h"
#include "ui/toolkit/dialogs/StEditorDialog.h"
#include "ui/toolkit/fields/CInputVerifier.h"
#include "ui/toolkit/fields/VKUPP.h"
#include "ui/toolkit/lists/CSimpleListControl.h"
#include "ui/toolkit/lists/CSimpleListItem.h"
#include "ui/toolkit/resources/CQVWindows.h"

#include <algorithm>
#include <cmath>

namespace
{
// Pop-up tables: item i stands for entry i - 1.
const std::vector<int> kZooms{5, 10, 20, 25, 33, 50, 75, 100, 150, 200, 250, 300, 400, 500};
// The order is that of the pop-up, not of the values: item 1 stands for 2, item 2 for 0. Moving an
// entry changes what an item means.
const std::vector<int> kColorSchemes{2, 0, 1, 3};
const std::vector<int> kGridSpacings{1, 5, 6, 10, 12, 24, 25, 50, 100, 250};
const std::vector<int> kTextZooms{0, 1, 2, 3, 4};
// Stored as character codes, so the preference holds the character itself and not its place in the
// pop-up.
const std::vector<int> kInfixChars{' ', '-', '_', '/', '\\', ':', '.', '|', '~', '\'', '?'};
const std::vector<int> kSnapLimits{45, 90, 135};
const std::vector<int> kSnapAreaFactors{25, 50, 100, 150, 200, 250};

// Gives the row back when it names a panel, else 0: with ten panels, row 10 stays 10 and row 11
// becomes 0.
std::int32_t PanelIndexOfRow(std::int32_t row)
{
    return row >= 1 && row <= static_cast<std::int32_t>(CPreferencesDialog::Panels().size()) ? row : 0;
}
} // namespace

// The position, counted from 1, is the list row and the index in the multi-panel view; the panel
// number is what settings are registered under. They part from the sixth entry on: row 6 is panel
// 7, row 7 is panel 10, row 10 is panel 11.
const std::vector<CPreferencesDialog::SPanel>& CPreferencesDialog::Panels()
{
    static const std::vector<SPanel> panels{{1, 30100}, {2, 30200},  {3, 30300}, {4, 30400}, {5, 30500},
                                            {7, 30600}, {10, 31100}, {8, 30700}, {9, 30800}, {11, 30900}};
    return panels;
}

CPreferencesDialog& CPreferencesDialog::Instance()
{
    static TNeverDestroyed<CPreferencesDialog> dialog;
    return *dialog;
}

bool CPreferencesDialog::Execute(AppQuorvel* application, LWindow* worksheetWindow, CWorksheet* worksheet,
                                 CRailSet* paletteLibrary, CQVPrefs& preferences)
{
    // The settings and directors hold pointers to this copy, so it is declared outside the block
    // in which they live.
    CQVPrefs copy(preferences);
    // Fixed for the whole run: the size is shown, limited and converted back in this unit even if
    // the units pop-up changes copy.units meanwhile.
    const std::int32_t unit = preferences.units;
    // Rounded down to whole units, so 3000 mm opens as 9 feet; writing that back unasked would
    // store 2743 mm.
    mWidth = static_cast<int>(std::floor(UUnits::MM2Unit(unit, copy.defaultWSWidth)));
    mHeight = static_cast<int>(std::floor(UUnits::MM2Unit(unit, copy.defaultWSHeight)));
    const int openedWidth = mWidth;
    const int openedHeight = mHeight;
    mPaletteLibraryName = paletteLibrary != nullptr ? paletteLibrary->GetName() : std::string();

    bool accepted = false;
    {
        StEditorDialog running(kDialogID, application, mDialog);
        StDialogHandler& handler = running.Handler();
        mPanels = dynamic_cast<LMultiPanelView*>(mDialog->FindPaneByID(kPrefMPV));
        CErr::CheckNull(mPanels, __PRETTY_FUNCTION__, "Failed to fetch kPrefMPV");
        auto manager = std::make_unique<CPrefsManager>();
        CErr::CheckNull(manager.get(), __PRETTY_FUNCTION__, "Failed to construct CPrefsManager instance");
        // No setting is registered yet, so a control message that reaches the manager while the
        // dialog is being prepared finds nothing and changes nothing in the copy.
        PrepareDialog(&handler, manager.get(), &copy, worksheet);
        RegisterSettings(*manager, copy, unit);
        // Every field holds its value before any verifier looks at it.
        for (const SPanel& panel : Panels()) {
            manager->UpdateControlsInPanel(panel.panel);
        }
        mDialog->Show();

        // Shows the panel of the row that PrepareDialog selected again; with no row selected it
        // does nothing.
        SelectPanel(manager.get());
        for (;;) {
            const MessageT message = handler.DoDialog();
            // Both messages lead to the same call, as SelectPanel goes by the list's present
            // selection and not by the message.
            if (message == kDataBrowserItemSelected || message == kDataBrowserItemDeselected) {
                SelectPanel(manager.get());
            } else if (message == msg_OK) {
                // VerifyAll is true when a value was out of its limits; the dialog then stays open
                // with the corrected value.
                if (!CInputVerifier::VerifyAll(mDialog)) {
                    // A verifier corrects its field without telling: the size is read again.
                    for (PaneIDT field : {kWidthField, kHeightField}) {
                        // Find cannot give null here, because RegisterSettings has entered both
                        // size fields.
                        manager->Find(field)->FetchValueFromControl();
                    }
                    accepted = true;
                    break;
                }
            } else if (message == msg_Cancel) {
                break;
            }
        }
        // Kept after Cancel as well as after OK.
        mLastRow = mCurrentRow;
        // The manager and the directors work on panes of the dialog, so they go before the block's
        // end closes it. The directors are a member and would otherwise outlive both the dialog
        // and the copy.
        manager.reset();
        mDirectors.clear();
        mPanels = nullptr;
        mList = nullptr;
        // Without this the next opening would take the reselected row for the one already shown,
        // and SelectPanel would not switch to its panel.
        mCurrentRow = 0;
    }
    if (!accepted) {
        return false;
    }
    // Written back only when changed, so that a size that the unit cannot show exactly
    // (3000 mm in feet) is kept as it was.
    if (mWidth != openedWidth) {
        copy.defaultWSWidth = static_cast<int>(std::lround(UUnits::Unit2MM(unit, mWidth)));
    }
    if (mHeight != openedHeight) {
        copy.defaultWSHeight = static_cast<int>(std::lround(UUnits::Unit2MM(unit, mHeight)));
    }
    // Compared before the assignment below, after which both orientations are the same.
    const bool orientationChanged = copy.rsPaletteOrientation != preferences.rsPaletteOrientation;
    preferences = copy;
    // The parts of the program that read the store follow at once.
    preferences.Save();
    ApplyToProgram(application, worksheetWindow, worksheet, preferences, orientationChanged);
    return true;
}

void CPreferencesDialog::PrepareDialog(LListener* dialogListener, CPrefsManager* manager, CQVPrefs* copy,
                                       CWorksheet* worksheet)
{
    mList = dynamic_cast<CSimpleListControl*>(mDialog->FindPaneByID(kPrefExpListCtrl));
    CErr::CheckNull(mList, __PRETTY_FUNCTION__, "Failed to fetch kPrefExpListCtrl control");
    const auto& panels = Panels();
    for (std::size_t index = 1; index <= panels.size(); ++index) {
        LView* panel = mPanels->GetPanel(static_cast<std::int32_t>(index));
        CErr::CheckNull(panel, __PRETTY_FUNCTION__, "Failed to fetch a panel of kPrefMPV");
        // The manager hears the controls of each panel and takes the message number as the pane ID
        // of the setting to read.
        LControl::LinkListenerToControls(manager, panel);
    }
    auto* snapArea = dynamic_cast<CSnapRegionPane*>(mDialog->FindPaneByID(kPref_MagAreaPane));
    CErr::CheckNull(snapArea, __PRETTY_FUNCTION__, "Failed to fetch kPref_MagAreaPane");
    VKUPP::AddListenerToPane(mDialog, kSnapAreaPopup, snapArea);
    // The pane listens to the pop-up for later changes; its first size is sent by hand, as an item
    // number: factor 100 is the third entry, so item 3. A stored factor that is not in the table
    // sends nothing.
    const auto factor = std::find(kSnapAreaFactors.begin(), kSnapAreaFactors.end(), copy->snapAreaFactor);
    if (factor != kSnapAreaFactors.end()) {
        std::int32_t item = static_cast<std::int32_t>(factor - kSnapAreaFactors.begin()) + 1;
        snapArea->ListenToMessage(CSnapRegionPane::msg_SnapSize, &item);
    }

    const std::string unitName = UUnits::GetUnitStr(copy->units, true);
    VKUPP::SetLStaticTextValue(mDialog, kWidthUnit, unitName);
    VKUPP::SetLStaticTextValue(mDialog, kHeightUnit, unitName);
    VKUPP::SetLStaticTextValue(mDialog, kPaletteRSName, mPaletteLibraryName);

    // Turns a panel number into its view by way of its place in Panels(): panel 7 is the sixth
    // entry, so view 6. An unknown number gives null.
    const auto panelView = [this](int panel) {
        const auto& all = Panels();
        for (std::size_t index = 0; index < all.size(); ++index) {
            if (all[index].panel == panel) {
                return mPanels->GetPanel(static_cast<std::int32_t>(index + 1));
            }
        }
        return static_cast<LView*>(nullptr);
    };
    mDirectors.clear();
    mDirectors.push_back(std::make_unique<CRSPalettePanelDirector>(panelView(7), copy));
    mDirectors.back()->Initialize();
    mDirectors.push_back(std::make_unique<CStockPrefsPanelDirector>(panelView(4), copy));
    mDirectors.back()->Initialize();
    // The copy buttons need no filling.
    mDirectors.push_back(
        std::make_unique<CWSDefaultsPanelDirector>(panelView(2), copy, worksheet, copy->units, &mWidth, &mHeight));
    mDirectors.push_back(std::make_unique<CLangUnitPanelDirector>(panelView(8), copy, copy->language));
    mDirectors.back()->Initialize();

    // The list and the two buttons report to the dialog handler and not to the manager, so their
    // messages come out of DoDialog in the loop of Execute.
    VKUPP::AddListenerToPane(mDialog, kPrefExpListCtrl, dialogListener);
    VKUPP::AddListenerToPane(mDialog, kOKButton, dialogListener);
    VKUPP::AddListenerToPane(mDialog, kCancelButton, dialogListener);
    // Zero until a panel has been shown in an earlier run; then no row is selected here.
    if (mLastRow != 0) {
        SelectRow(mLastRow);
    }
}

// Ties pane IDs to variables, each under the panel number by which UpdateControlsInPanel finds it.
// That number must be one in Panels(), or the control is not filled from its variable. The manager
// keeps what is registered, so the copy must outlive it.
void CPreferencesDialog::RegisterSettings(CPrefsManager& manager, CQVPrefs& copy, std::int32_t unit)
{
    LView* view = mDialog;
    // The limits in the unit: the smallest whole number at or above 10 mm (10 mm is no 0
    // inches), the largest at or below 1 000 000 mm.
    const int minimum = static_cast<int>(std::ceil(UUnits::MM2Unit(unit, kMinimumSize)));
    // In inches the limits come out as 1 (0.39 rounded up) and 39370 (39370.08 rounded down).
    const int maximum = static_cast<int>(std::floor(UUnits::MM2Unit(unit, kMaximumSize)));
    const auto add = [&manager](std::unique_ptr<CPrefsSetting> setting) { manager.Register(std::move(setting)); };
    const auto flag = [&add, view](int panel, PaneIDT pane, bool& value) {
        add(std::make_unique<CPrefsBoolSetting>(view, pane, panel, &value));
    };
    const auto item = [&add, view](int panel, PaneIDT pane, int& value) {
        add(std::make_unique<CPrefsMultiValueSetting>(view, pane, panel, &value));
    };
    // For pop-ups whose stored value is not the item number; the table translates between the two.
    const auto mapped = [&add, view](int panel, PaneIDT pane, auto& value, const std::vector<int>& table) {
        add(std::make_unique<CPrefsMappedMultiValSetting>(view, pane, panel, &value, table));
    };

    // Bound to the members in the dialog's unit and not to the copy's millimetres; Execute
    // converts them after OK.
    add(std::make_unique<CPrefsIntSetting>(view, kWidthField, 1, &mWidth, minimum, maximum));
    add(std::make_unique<CPrefsIntSetting>(view, kHeightField, 1, &mHeight, minimum, maximum));
    // A stored zoom of 100 is the eighth entry and so item 8.
    mapped(1, 30102, copy.wsDefaultZoom, kZooms);
    mapped(1, 30101, copy.wsDefaultColorScheme, kColorSchemes);
    mapped(1, 30104, copy.wsDefaultGridSpacing, kGridSpacings);
    flag(1, 30103, copy.defaultWSShowGrid);
    // The index 0-4 is shown as items 1-5.
    mapped(2, 30208, copy.wsDefaultTextZoomIdx, kTextZooms);
    mapped(2, 30206, copy.defaultElmNameInfixChar, kInfixChars);
    flag(2, 30205, copy.defaultWSShowPrefix);
    flag(2, 30207, copy.defaultWSShowElmNames);
    flag(2, 30209, copy.defaultWSOutlineNames);
    flag(3, 30301, copy.skipEmptyForRSSync);
    flag(3, 30302, copy.plShowAvailability);
    flag(3, 30303, copy.plEnumerateParts);
    item(4, 30403, copy.stockImportAction);
    item(5, 30502, copy.maxConnectTrackItems);
    flag(5, 30501, copy.connectTrackUsePlain);
    item(7, 30603, copy.rsPaletteTooltipMode);
    item(7, 30604, copy.rsPaletteOrientation);
    flag(7, 30606, copy.rsPaletteShowAvailability);
    flag(7, 30607, copy.rsPaletteShowStockCount);
    item(8, 30701, copy.language);
    // Changes copy.units only; the size fields keep the unit the dialog opened with.
    item(8, 30703, copy.units);
    flag(9, 30801, copy.soundsOn);
    flag(9, 30802, copy.autoColorize);
    flag(9, 30803, copy.optSelPattern);
    item(9, 30804, copy.elmPosDisplayMode);
    item(9, 30805, copy.railLengthMode);
    flag(10, 31102, copy.toolbarShowFile);
    flag(10, 31103, copy.toolbarShowView);
    flag(10, 31104, copy.toolbarShowEdit);
    flag(10, 31105, copy.toolbarShowTools);
    flag(10, 31106, copy.toolbarShowElements);
    flag(10, 31107, copy.toolbarShowAttributes);
    flag(10, 31101, copy.toolbarLargeIcons);
    flag(11, 30901, copy.autoOpenLastWS);
    flag(11, 30902, copy.fullScreen3D);
    flag(11, 30903, copy.rememberPOV3D);
    flag(11, 30904, copy.allowMoveInSelect);
    flag(11, 30905, copy.flexCanAppend);
    mapped(11, 30906, copy.snapLimit, kSnapLimits);
    // The table must be the one PrepareDialog searches for the first size of the snap area, or
    // pane and pop-up would disagree.
    mapped(11, 30907, copy.snapAreaFactor, kSnapAreaFactors);
}

// Looks through the headings for the one that holds the row, opens it and selects the row. A row
// found under no heading leaves the list as it is.
void CPreferencesDialog::SelectRow(std::int32_t row)
{
    for (LDataBrowserItem* entry : mList->GetItems()) {
        auto* heading = dynamic_cast<CSimpleListItem*>(entry);
        if (heading == nullptr || !heading->IsHeading()) {
            continue;
        }
        // The children are asked before anything is opened, so headings without the row stay as
        // they are.
        const auto& children = heading->GetChildren();
        if (std::none_of(children.begin(), children.end(),
                         [row](CSimpleListItem* c) { return c->GetItemID() == row; })) {
            continue;
        }
        mList->OpenContainer(heading);
        // The sub-items are searched only after the heading is opened, and the entry found there
        // is the one selected.
        for (LDataBrowserItem* shown : heading->GetSubItems()) {
            if (static_cast<CSimpleListItem*>(shown)->GetItemID() == row) {
                mList->SelectItem(shown);
                return;
            }
        }
    }
}

void CPreferencesDialog::SelectPanel(CPrefsManager* manager)
{
    LDataBrowserItem* selected = mList->GetFirstSelectedItem();
    if (selected == nullptr) {
        return;
    }
    auto* item = dynamic_cast<CSimpleListItem*>(selected);
    CErr::CheckNull(item, __PRETTY_FUNCTION__, "Failed to cast DataBrowser selection to CSimpleListItem");
    const std::int32_t row = PanelIndexOfRow(item->GetItemID());
    // Headings have no panel. The test for the current row also ends the round trip when a refused
    // change selects the old row again and that selection is reported back here.
    if (item->IsHeading() || row == 0 || row == mCurrentRow) {
        return;
    }
    // Checked before the panel is left, so that a field out of its limits is not hidden from the
    // user.
    if (CInputVerifier::VerifyAll(mDialog)) {
        // The corrected value stays in view.
        if (mCurrentRow != 0) {
            SelectRow(mCurrentRow);
        }
        return;
    }
    // The panel's controls are filled from the variables before it is shown. Row 6 reads entry 5
    // and updates panel 7, while the view is switched by the row itself.
    manager->UpdateControlsInPanel(Panels()[row - 1].panel);
    mPanels->SwitchToPanel(row);
    mCurrentRow = row;
}

// Brings the open windows in step with preferences already saved. The window, the worksheet and
// the application may each be null, and their part is then left out.
void CPreferencesDialog::ApplyToProgram(AppQuorvel* application, LWindow* worksheetWindow, CWorksheet* worksheet,
                                        const CQVPrefs& preferences, bool orientationChanged)
{
    if (worksheetWindow != nullptr) {
        for (PaneIDT rulerID : {kHorizontalRulerPane, kVerticalRulerPane}) {
            if (auto* ruler = dynamic_cast<CRulerPane*>(worksheetWindow->FindPaneByID(rulerID))) {
                ruler->SetUnit(preferences.units);
                ruler->Refresh();
            }
        }
    }
    if (worksheet != nullptr) {
        UItemVecOperations::UpdateGenericFlexNameDescription(worksheet->GetElements());
    }
    CPatternManager::Instance()->ReloadPatterns();
    if (CQVWindows::Instance().GetWindow(CQVWindows::kInformationWindow) != nullptr) {
        CInfoWindow::Instance().Update();
    }
    // The palette is built anew only when its orientation changed; otherwise the refresh further
    // down is enough.
    if (orientationChanged && application != nullptr) {
        application->RecreateRailsetPalette(preferences.rsPaletteOrientation);
    }
    // Loaded ahead of the palette's refresh, so the palette is redrawn after the stock has been
    // read.
    if (!preferences.stockFileName.empty()) {
        CStock::Instance()->Load(preferences.stockFileName);
    }
    // Fetched only now, since the palette may have been recreated above and an earlier pointer
    // could be stale.
    if (LWindow* palette = CQVWindows::Instance().GetWindow(CQVWindows::kRailsetPalette)) {
        palette->Refresh();
    }
    CQVToolbarManager::Instance().ReconfigureToolbar(preferences);
    // Comes last, so the canvas is redrawn with the reloaded patterns and the updated names.
    UEditorDialogs::RefreshCanvas();
}
