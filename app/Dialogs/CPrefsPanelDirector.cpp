/*
 * Reacts to the buttons and pop-ups of preferences panels that need more than a value copied to
 * and from a control. The base constructor hooks the director to its panel's controls, and
 * Initialize then runs the overridable setup and first update. From there ListenToMessage picks
 * out the pane ids it handles, changes the shared CQVPrefs, the worksheet or the stock panel, and
 * in the panels that show a result calls UpdatePanel to redraw it. The directors hold plain
 * pointers to panel, preferences and worksheet, so those must outlive them.
 */
#include "app/Dialogs/CPrefsPanelDirector.h"

#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Preferences/CQVPrefs.h"
#include "Source/Stock/CStockPanelDirector.h"
#include "app/Dialogs/CWorksheetPropertiesDialog.h"
#include "app/QuorvelCommands.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/LControl.h"
#include "platform/framework/LView.h"
#include "platform/system/MacRoman.h"
#include "ui/canvas/Editors/UEditorDialogs.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <cmath>

CPrefsPanelDirector::CPrefsPanelDirector(LView* panel, CQVPrefs* prefs) : mPanel(panel), mPrefs(prefs)
{
    LControl::LinkListenerToControls(this, panel);
}

CPrefsPanelDirector::~CPrefsPanelDirector() = default;

// Kept apart from the constructor because both calls are virtual: during base construction they
// would reach the empty base versions. Call it once the derived object is complete.
void CPrefsPanelDirector::Initialize()
{
    SetupPanel();
    UpdatePanel();
}

// --- CWSDefaultsPanelDirector

CWSDefaultsPanelDirector::CWSDefaultsPanelDirector(LView* panel, CQVPrefs* prefs, CWorksheet* worksheet,
                                                   std::int32_t unit, int* width, int* height)
    : CPrefsPanelDirector(panel, prefs), mWorksheet(worksheet), mUnit(unit), mWidth(width), mHeight(height)
{
}

// Both buttons need a worksheet, so the null test comes before the choice between them. The two
// copy methods use mWorksheet without testing it and rely on this check when called from here.
void CWSDefaultsPanelDirector::ListenToMessage(MessageT message, void*)
{
    if (message != kCopyToWorksheet && message != kCopyFromWorksheet) {
        return;
    }
    if (mWorksheet == nullptr) {
        VKUAlerts::ShowAlertStr(txt_PrefsNoWorksheetTitle, txt_PrefsNoWorksheetText);
    } else if (message == kCopyToWorksheet) {
        CopyPrefs2CurrentWS();
    } else {
        CopyCurrentWS2Prefs();
    }
}

// Writes the preferences straight into the worksheet's settings, which are held by reference. The
// text zoom goes through its setter instead of the field. The size comes last and from the
// dialog's own width and height, not from CQVPrefs.
void CWSDefaultsPanelDirector::CopyPrefs2CurrentWS()
{
    SWorksheetSettings& settings = mWorksheet->Settings();
    settings.colorScheme = mPrefs->wsDefaultColorScheme;
    settings.trackStyle = mPrefs->wsDefaultTrackStyle;
    mWorksheet->SetTextZoomIndex(mPrefs->wsDefaultTextZoomIdx);
    settings.showGrid = mPrefs->defaultWSShowGrid;
    settings.nameInfixChar = mPrefs->defaultElmNameInfixChar;
    settings.nameColor = mPrefs->wsDefaultElmNameColor;
    settings.gridSpacing = mPrefs->wsDefaultGridSpacing;
    // Changes one bit and leaves the others alone: with displayFlags 5 and flag 4, off gives 1 and
    // on gives 5 again.
    const auto setFlag = [&settings](int flag, bool on) {
        settings.displayFlags = on ? (settings.displayFlags | flag) : (settings.displayFlags & ~flag);
    };
    setFlag(CWorksheet::kShowPrefix, mPrefs->defaultWSShowPrefix);
    setFlag(CWorksheet::kShowElementNames, mPrefs->defaultWSShowElmNames);
    // The dialog's size is in mUnit and the worksheet's in millimetres. Floor drops the fraction,
    // so 1219.2 mm is passed as 1219.
    CWorksheetPropertiesDialog::ResizeAsking(*mWorksheet, static_cast<int>(std::floor(UUnits::Unit2MM(mUnit, *mWidth))),
                                             static_cast<int>(std::floor(UUnits::Unit2MM(mUnit, *mHeight))));
    EData.edModified = true;
    UEditorDialogs::RefreshCanvas();
}

// The reverse copy: the worksheet is only read, while the preferences and the dialog's two size
// numbers are overwritten. The size is converted from millimetres to mUnit and rounded down to
// whole units.
void CWSDefaultsPanelDirector::CopyCurrentWS2Prefs()
{
    const SWorksheetSettings& settings = mWorksheet->Settings();
    mPrefs->wsDefaultColorScheme = settings.colorScheme;
    mPrefs->wsDefaultTrackStyle = settings.trackStyle;
    mPrefs->wsDefaultTextZoomIdx = settings.textZoomIndex;
    mPrefs->defaultWSShowGrid = settings.showGrid;
    mPrefs->defaultElmNameInfixChar = settings.nameInfixChar;
    mPrefs->wsDefaultElmNameColor = settings.nameColor;
    mPrefs->wsDefaultGridSpacing = settings.gridSpacing;
    mPrefs->defaultWSShowPrefix = mWorksheet->HasElementLabelFlag(CWorksheet::kShowPrefix);
    mPrefs->defaultWSShowElmNames = mWorksheet->HasElementLabelFlag(CWorksheet::kShowElementNames);
    *mWidth = static_cast<int>(std::floor(UUnits::MM2Unit(mUnit, settings.width)));
    *mHeight = static_cast<int>(std::floor(UUnits::MM2Unit(mUnit, settings.height)));
}

// --- CRSPalettePanelDirector

void CRSPalettePanelDirector::ListenToMessage(MessageT message, void*)
{
    if (message == kTakePaletteRS) {
        std::string name = VKUPP::GetPaneDesc(mPanel, kPaletteRSName);
        // The stored name has at most kRSNameSize - 1 bytes; a longer one loses its end, and a
        // name of exactly kRSNameSize bytes loses one.
        if (name.size() >= CQVPrefs::kRSNameSize) {
            name.resize(CQVPrefs::kRSNameSize - 1);
        }
        mPrefs->defaultRSName = name;
        UpdatePanel();
    }
}

void CRSPalettePanelDirector::UpdatePanel()
{
    VKUPP::SetLStaticTextValue(mPanel, kDefaultRSName, mPrefs->defaultRSName);
}

// --- CLangUnitPanelDirector

CLangUnitPanelDirector::CLangUnitPanelDirector(LView* panel, CQVPrefs* prefs, int language)
    : CPrefsPanelDirector(panel, prefs), mLanguage(language)
{
}

void CLangUnitPanelDirector::ListenToMessage(MessageT message, void*)
{
    if (message == kLanguage) {
        UpdatePanel();
    }
}

void CLangUnitPanelDirector::UpdatePanel()
{
    // Compares the edited preference with the language the program runs in, so choosing the
    // running language again hides the note. The preference must already hold the new choice when
    // the kLanguage message arrives here.
    if (mPrefs->language != mLanguage) {
        VKUPP::ShowPane(mPanel, kRestartNote);
    } else {
        VKUPP::HidePane(mPanel, kRestartNote);
    }
}

// --- CStockPrefsPanelDirector

CStockPrefsPanelDirector::CStockPrefsPanelDirector(LView* panel, CQVPrefs* prefs)
    : CPrefsPanelDirector(panel, prefs), mStock(std::make_unique<CStockPanelDirector>(prefs->stockFileName))
{
}

// Defined here because the header only forward-declares CStockPanelDirector, and unique_ptr needs
// the full type to delete it.
CStockPrefsPanelDirector::~CStockPrefsPanelDirector() = default;

void CStockPrefsPanelDirector::SetupPanel()
{
    // A long path keeps its beginning and its file name.
    VKUPP::SetStaticTextTruncTag(mPanel, CStockPanelDirector::kStockFileText, 0x4000);
}

// Only the choose button is passed on. The stock panel handles it first, so that UpdatePanel then
// reads the name it shows afterwards.
void CStockPrefsPanelDirector::ListenToMessage(MessageT message, void* ioParam)
{
    if (message == CStockPanelDirector::kChooseButton) {
        mStock->ListenToMessage(message, ioParam);
        UpdatePanel();
    }
}

void CStockPrefsPanelDirector::UpdatePanel()
{
    // The name is converted from UTF-8 to Mac Roman once, and the same string serves the text and
    // both help tags. The tags get it whole, even where the text pane shortens it.
    const std::string shown = MacRoman::FromUtf8(mStock->GetShownFileName());
    VKUPP::SetLStaticTextValue(mPanel, CStockPanelDirector::kStockFileText, shown);
    VKUPP::AddHMHelpTagToControl(mPanel, CStockPanelDirector::kStockFileText, shown.c_str());
    VKUPP::AddHMHelpTagToControl(mPanel, CStockPanelDirector::kChooseButton, shown.c_str());
}
