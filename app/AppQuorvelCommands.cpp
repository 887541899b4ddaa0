#include "app/AppQuorvel.h"
#include "app/Dialogs/CPreferencesDialog.h"
#include "app/Dialogs/CRailsetInfoDialog.h"
#include "app/Dialogs/CWorksheetInfoDialog.h"
#include "app/Dialogs/CWorksheetPropertiesDialog.h"
#include "app/Palette/CRSPalette.h"
#include "app/Palette/CRSPaletteControl.h"
#include "app/QuorvelCommands.h"
#include "app/Stock/CPartlistDialog.h"
#include "app/Stock/CStockDialog.h"
#include "app/Toolbar/CQVToolbarManager.h"
#include "app/Update/CCheckForUpdate.h"

#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/Actions/CIA_ItemOrder.h"
#include "Source/Layouts/Actions/CIVA_DeleteItemVec.h"
#include "Source/Layouts/Actions/CIVA_SelectionOrder.h"
#include "Source/Layouts/Actions/CWA_SetENColor.h"
#include "Source/Layouts/Actions/CWA_SetENSize.h"
#include "Source/Layouts/Actions/CWA_SetElementLabelFlag.h"
#include "Source/Layouts/Actions/CWA_SetGridDrawSwitch.h"
#include "Source/Layouts/Actions/CWA_SetGridSize.h"
#include "Source/Layouts/Actions/CWA_SetPrefixInfix.h"
#include "Source/Layouts/Actions/CWA_SetPrefixSwitch.h"
#include "Source/Layouts/Actions/CWA_SetWSColors.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Groups/UGroups.h"
#include "Source/Layouts/Utilities/CCleanupOrphanedTracks.h"
#include "Source/Layouts/Utilities/UElementSelection.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "Source/Stock/CPartlist.h"
#include "Source/Stock/CStock.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/ResourceFile.h"
#include "platform/system/Program.h"
#include "ui/canvas/Editors/CMoveElementsDialog.h"
#include "ui/canvas/Editors/CRotateElementsDialog.h"
#include "ui/canvas/Editors/CTrackStyleDialog.h"
#include "ui/canvas/Info/CInfoWindow.h"
#include "ui/canvas/Layers/CLayerPalette.h"
#include "ui/canvas/Menus/CDDItemCMManager.h"
#include "ui/canvas/Menus/CKBEditorLauncher.h"
#include "ui/canvas/Menus/CQVCMAttachment.h"
#include "ui/canvas/Menus/ContextCommands.h"
#include "ui/canvas/Painters/COverlayPane.h"
#include "ui/canvas/Tools/CJointSelector.h"
#include "ui/canvas/Tools/CToolMode.h"
#include "ui/toolkit/CColorPicker.h"
#include "ui/toolkit/CQVWindows.h"
#include "ui/toolkit/CStatusBar.h"

#include <array>

// Command dispatch and command status of the menus, the toolbar and the contextual menus.

namespace
{
// The status text of a command holds at most this many characters.
constexpr std::size_t kStatusTextSize = 127;

// Status texts of the selection commands.
constexpr int kTextConnected = 28;
constexpr int kTextInverted = 29;
constexpr int kTextSimilar = 30;
constexpr int kTextSameColor = 31;
constexpr int kTextSameManufacturer = 32;
constexpr int kTextSameRailset = 33;
constexpr int kTextSameScale = 34;
constexpr int kTextTracks = 35;
constexpr int kTextTexts = 36;
constexpr int kTextActiveLayer = 37;
// Item names that follow a state.
constexpr int kTextSelectionInfoOne = 42;
constexpr int kTextSelectionInfoSeveral = 43;
constexpr int kTextHidePalette = 44;
constexpr int kTextShowPalette = 45;
constexpr int kTextHideToolbar = 46;
constexpr int kTextShowToolbar = 47;
constexpr int kTextHideColors = 48;
constexpr int kTextShowColors = 49;
constexpr int kTextHideInfo = 50;
constexpr int kTextShowInfo = 51;
constexpr int kTextHideLayers = 52;
constexpr int kTextShowLayers = 53;
constexpr int kTextHideAllPalettes = 54;
constexpr int kTextShowAllPalettes = 55;
constexpr int kTextHideNames = 56;
constexpr int kTextShowNames = 57;
constexpr int kTextHideGrid = 58;
constexpr int kTextShowGrid = 59;
constexpr int kTextLockLayer = 60;
constexpr int kTextUnlockLayer = 61;
constexpr int kTextHideLayer = 62;
constexpr int kTextShowLayer = 63;
constexpr int kTextAddress312 = 312;
constexpr int kTextAddress313 = 313;
constexpr int kStatusPickFirstJoint = 225;

// Label flags of commands cmd_ShowNames to cmd_HeightsBesideTrack, with their undo texts.
struct SLabelFlag
{
    std::int32_t mask;
    std::int16_t undoText;
};
constexpr std::array<SLabelFlag, 6> kLabelFlags{{{CWorksheet::kShowElementNames, 32},
                                                 {CWorksheet::kOutlineNames, 33},
                                                 {CWorksheet::kTrackNamesOnly, 34},
                                                 {CWorksheet::kShowJointHeights, 36},
                                                 {CWorksheet::kHeightsOnGradedTrackOnly, 38},
                                                 {CWorksheet::kHeightsBesideTrack, 37}}};
constexpr std::array<double, 10> kFixedRotations{-15.0, -30.0, -45.0, -90.0, -180.0, 15.0, 30.0, 45.0, 90.0, 180.0};
constexpr std::array<char, 10> kInfixChars{' ', '-', '_', '/', '\\', ':', '.', '|', '~', '\''};
constexpr std::array<int, 10> kGridSpacings{1, 5, 6, 10, 12, 24, 25, 50, 100, 250};
// Colour schemes of commands cmd_ColorScheme2 to cmd_ColorScheme3.
constexpr std::array<int, 4> kColorSchemes{2, 0, 1, 3};
// Relative rotation of RotateSelection.
constexpr int kRotateRelative = 2;

CWorksheet* OpenWorksheet()
{
    return EData.edWorksheet.get();
}

bool WindowShown(std::int32_t id)
{
    const LWindow* window = CQVWindows::Instance().GetWindow(id);
    return window != nullptr && window->IsShown();
}

// The conditions of the status rules, each worked out when first asked. The selection is
// only counted as far as a rule needs (up to two), so a pass over every command stays cheap
// on a large worksheet.
class CStatusConditions
{
public:
    // W: a worksheet is open.
    bool W() const { return OpenWorksheet() != nullptr; }
    // N: no polygon or line is being drawn.
    bool N() const { return CDDItem::sActiveItem == nullptr; }
    // n compared: at least one, exactly one, more than one selected.
    bool AnySelected() { return CountSelected() >= 1; }
    bool OneSelected() { return CountSelected() == 1; }
    bool SeveralSelected() { return CountSelected() >= 2; }
    // L: the active layer is unlocked and visible.
    bool L() const
    {
        const CWorksheet* worksheet = OpenWorksheet();
        const CLayerList* layers = worksheet != nullptr ? worksheet->GetLayerList() : nullptr;
        const CLayer* layer = layers != nullptr ? layers->GetActiveLayer() : nullptr;
        return layer != nullptr && !layer->GetLocked() && layer->GetIsVisible();
    }
    // E: the worksheet holds an element.
    bool E() const { return W() && !OpenWorksheet()->GetElements().empty(); }
    // M: the document is modified.
    bool M() const { return EData.edModified; }
    // F: the worksheet has a file.
    bool F() const { return W() && OpenWorksheet()->GetFSSpec() != nullptr; }
    // G1: the selection is one group.
    bool G1() const { return W() && UElementSelection::SelectionConsistsOfSingleGroup(OpenWorksheet()->GetElements()); }
    // G: the worksheet holds a group.
    bool G() const { return W() && OpenWorksheet()->GetNumberOfGroups() > 0; }
    // K: another layer may be added.
    int Layers() const
    {
        const CLayerList* layers = W() ? OpenWorksheet()->GetLayerList() : nullptr;
        return layers != nullptr ? layers->GetNumberOfLayers() : 0;
    }
    bool K() const { return Layers() <= CLayerPalette::kMaxLayersForAdd; }

private:
    int CountSelected()
    {
        if (mSelected < 0) {
            mSelected = 0;
            if (W()) {
                for (const CDDItem* item : OpenWorksheet()->GetElements()) {
                    if (item->IsSelected() && ++mSelected == 2) {
                        break;
                    }
                }
            }
        }
        return mSelected;
    }

    int mSelected = -1;
};

// What the status table says of one command.
struct SStatusAnswer
{
    bool enabled = false;
    bool setsMark = false;
    bool marked = false;
    // An item of string list 300 that replaces the item's text; 0: none.
    int nameItem = 0;

    void Mark(bool on)
    {
        setsMark = true;
        marked = on;
    }
};

// The commands that wait for later work (page setup, printing, the exporters):
// disabled until they arrive.
bool IsPendingCommand(CommandT command)
{
    switch (command) {
    case cmd_PageSetup:
    case cmd_Print:
    case cmd_ExportImage:
    case cmd_ExportInterchange1:
    case cmd_ExportInterchange2:
        return true;
    default:
        return false;
    }
}

// The status rule of a command of the table; false for a number the table does not hold.
bool LookUpStatus(AppQuorvel& application, CommandT command, SStatusAnswer& answer)
{
    CStatusConditions is;
    if (IsPendingCommand(command)) {
        answer.enabled = false;
        return true;
    }
    if (command >= cmd_FirstFixedRotation && command <= cmd_LastFixedRotation) {
        answer.enabled = is.W() && is.AnySelected() && is.N();
        return true;
    }
    if (command >= cmd_FirstNameSize && command <= cmd_LastNameSize) {
        answer.enabled = is.W();
        answer.Mark(is.W() && OpenWorksheet()->Settings().textZoomIndex == int(command - cmd_FirstNameSize));
        return true;
    }
    if (command >= cmd_FirstInfix && command <= cmd_LastInfix) {
        answer.enabled = is.W();
        answer.Mark(is.W() && OpenWorksheet()->Settings().nameInfixChar == kInfixChars[command - cmd_FirstInfix]);
        return true;
    }
    if (command >= cmd_FirstGridSpacing && command <= cmd_LastGridSpacing) {
        answer.enabled = is.W();
        answer.Mark(is.W() && OpenWorksheet()->Settings().gridSpacing == kGridSpacings[command - cmd_FirstGridSpacing]);
        return true;
    }
    if (command >= cmd_ColorScheme2 && command <= cmd_ColorScheme3) {
        answer.enabled = is.W();
        answer.Mark(is.W() && OpenWorksheet()->Settings().colorScheme == kColorSchemes[command - cmd_ColorScheme2]);
        return true;
    }
    if (command >= cmd_OutlineNames && command <= cmd_HeightsBesideTrack) {
        answer.enabled = is.W();
        answer.Mark(is.W() && OpenWorksheet()->HasElementLabelFlag(kLabelFlags[command - cmd_ShowNames].mask));
        return true;
    }
    switch (command) {
    case cmd_New:
    case cmd_Open:
    case cmd_FileMenuNone:
        answer.enabled = is.N();
        return true;
    case cmd_Close:
    case cmd_SaveAs:
    case cmd_SelectAll:
    case cmd_SelectTracks:
    case cmd_SelectTexts:
    case cmd_SelectMenuNone:
    case cmd_ZoomIn:
    case cmd_ZoomOut:
    case cmd_ZoomDialog:
    case cmd_ZoomToFit:
    case cmd_View3D:
    case cmd_RemoveOrphanedTracks:
        answer.enabled = is.W() && is.N();
        return true;
    case cmd_Save:
        answer.enabled = is.W() && is.M();
        return true;
    case cmd_Revert:
        answer.enabled = is.W() && is.F() && is.M() && is.N();
        return true;
    case cmd_Cut:
    case cmd_Copy:
    case cmd_Clear:
        answer.enabled = is.AnySelected() && is.N() && is.L();
        return true;
    case cmd_Paste:
    case cmd_PasteInPlace:
        answer.enabled = is.N() && is.L() && application.CanPaste();
        return true;
    case cmd_SelectConnected:
    case cmd_SelectSimilar:
    case cmd_SelectSameColor:
    case cmd_SelectSameManufacturer:
    case cmd_SelectSameRailset:
    case cmd_SelectSameScale:
        answer.enabled = is.OneSelected();
        return true;
    case cmd_SelectActiveLayer:
        answer.enabled = is.W() && is.N() && is.L();
        return true;
    case cmd_InvertSelection:
    case cmd_UnselectAll:
        answer.enabled = is.AnySelected();
        return true;
    case cmd_CenterOnSelection:
    case cmd_SelectionToBack:
    case cmd_SelectionToFront:
        answer.enabled = is.AnySelected() && is.N();
        return true;
    case cmd_ExportPartList:
        answer.enabled = is.E() && is.N();
        return true;
    case cmd_EditElement:
        answer.enabled = is.OneSelected() && is.N() &&
                         UElementInspector::IsEditableElement(
                             UElementSelection::FindFirstSelectedItem(OpenWorksheet()->GetElements())->GetElement());
        return true;
    case cmd_MoveDialog:
    case cmd_RotateMenuNone:
    case cmd_RotateDialog:
    case cmd_ColorizeSelection:
    case cmd_PickSelectionColor:
        answer.enabled = is.W() && is.AnySelected() && is.N();
        return true;
    case cmd_RotateAroundJoint:
        answer.enabled = is.OneSelected() && is.N();
        return true;
    case cmd_CloneElement:
        answer.enabled = is.OneSelected() && is.N() && is.L();
        return true;
    case cmd_Group:
        answer.enabled = is.W() && is.SeveralSelected() && !is.G1();
        return true;
    case cmd_Ungroup:
        answer.enabled = is.W() && is.G1();
        return true;
    case cmd_UngroupAll:
        answer.enabled = is.W() && is.G();
        return true;
    case cmd_SelectionInfo:
        answer.enabled = is.AnySelected();
        if (answer.enabled) {
            answer.nameItem = is.OneSelected() ? kTextSelectionInfoOne : kTextSelectionInfoSeveral;
        }
        return true;
    case cmd_WorksheetInfo:
        answer.enabled = is.W();
        return true;
    case cmd_Preferences:
        answer.enabled = true;
        return true;
    case cmd_WorksheetProperties:
        answer.enabled = is.W() && is.N();
        return true;
    case cmd_InsertFlexTrack:
        answer.enabled = is.W() && application.PaletteLibrary() != nullptr && is.N() && is.L();
        return true;
    case cmd_ShowInPalette:
        answer.enabled = is.W() && is.OneSelected();
        return true;
    case cmd_RailsetInfo:
        answer.enabled = application.PaletteLibrary() != nullptr;
        return true;
    case cmd_OpenRailset:
        answer.enabled = true;
        return true;
    case cmd_ToggleRailsetPalette:
        answer.enabled = application.PaletteLibrary() != nullptr;
        answer.nameItem = WindowShown(CQVWindows::kRailsetPalette) ? kTextHidePalette : kTextShowPalette;
        return true;
    case cmd_PartList:
        answer.enabled = is.E() && is.N();
        return true;
    case cmd_Stock:
    case cmd_CheckForUpdate:
    case cmd_LaunchEditor:
    case cmd_ToggleAllPalettes:
    case cmd_ArrangeWindows:
    case cmd_OpenManual:
    case cmd_OpenWebPage:
    case cmd_OpenAddress312:
    case cmd_MailSupport:
    case cmd_OpenAddress313:
        answer.enabled = true;
        if (command == cmd_ToggleAllPalettes) {
            const bool any = WindowShown(CQVWindows::kInformationWindow) || WindowShown(CQVWindows::kColorPalette) ||
                             WindowShown(CQVWindows::kLayerPalette) || WindowShown(CQVWindows::kRailsetPalette);
            answer.nameItem = any ? kTextHideAllPalettes : kTextShowAllPalettes;
        }
        return true;
    case AppQuorvel::cmd_JoinWithTracks:
    case AppQuorvel::cmd_JoinWithFlexTrack:
    case AppQuorvel::cmd_ConnectByMoving:
    case AppQuorvel::cmd_BuildHelix:
        answer.enabled = is.W() && is.L();
        return true;
    case AppQuorvel::cmd_GradedSection:
        answer.enabled = is.W() && is.L() && is.SeveralSelected();
        return true;
    case AppQuorvel::cmd_GradeHeight1:
    case AppQuorvel::cmd_GradeHeight2:
        answer.enabled = is.W() && is.L() && is.OneSelected();
        return true;
    case AppQuorvel::cmd_LevelSelection:
        answer.enabled = is.W() && is.L() && is.AnySelected();
        return true;
    case cmd_ShowNames:
        answer.enabled = is.W();
        // Its text tells the state; it never carries a mark.
        answer.Mark(false);
        if (is.W()) {
            answer.nameItem =
                OpenWorksheet()->HasElementLabelFlag(CWorksheet::kShowElementNames) ? kTextHideNames : kTextShowNames;
        }
        return true;
    case cmd_ShowPrefix:
        answer.enabled = is.W();
        answer.Mark(is.W() && OpenWorksheet()->HasElementLabelFlag(CWorksheet::kShowPrefix));
        return true;
    case cmd_ShowGrid:
        answer.enabled = is.W();
        if (is.W()) {
            answer.nameItem = OpenWorksheet()->Settings().showGrid ? kTextHideGrid : kTextShowGrid;
        }
        return true;
    case cmd_NameColor:
    case cmd_NameSizeMenuNone:
    case cmd_InfixMenuNone:
    case cmd_TrackStyle:
    case cmd_HeightProfile:
    case cmd_GridMenuNone:
    case cmd_SchemeMenuNone:
    case cmd_ZoomWindow:
    case AppQuorvel::cmd_RenameLayer:
    case AppQuorvel::cmd_ShowAllLayers:
    case AppQuorvel::cmd_HideAllButActiveLayer:
        answer.enabled = is.W();
        return true;
    case cmd_ToggleToolbar:
        answer.enabled = true;
        answer.nameItem = WindowShown(CQVWindows::kToolbar) ? kTextHideToolbar : kTextShowToolbar;
        return true;
    case cmd_ToggleInfoWindow:
        answer.enabled = true;
        answer.nameItem = WindowShown(CQVWindows::kInformationWindow) ? kTextHideInfo : kTextShowInfo;
        return true;
    case cmd_ToggleColorPalette:
        answer.enabled = true;
        answer.nameItem = WindowShown(CQVWindows::kColorPalette) ? kTextHideColors : kTextShowColors;
        return true;
    case cmd_ToggleLayerPalette:
        answer.enabled = true;
        answer.nameItem = WindowShown(CQVWindows::kLayerPalette) ? kTextHideLayers : kTextShowLayers;
        return true;
    case AppQuorvel::cmd_AddLayer:
        answer.enabled = is.W() && is.K();
        return true;
    case AppQuorvel::cmd_AddLayerWithSelection:
        answer.enabled = is.W() && is.K() && is.AnySelected();
        return true;
    case AppQuorvel::cmd_DeleteLayer:
        answer.enabled = is.W() && is.Layers() > 1;
        return true;
    case AppQuorvel::cmd_LockUnlockLayer:
    case AppQuorvel::cmd_HideShowLayer:
        answer.enabled = is.W();
        if (is.W()) {
            const CLayer* layer = OpenWorksheet()->GetLayerList()->GetActiveLayer();
            CErr::CheckNull(layer, __PRETTY_FUNCTION__, "Failed to get active layer");
            answer.nameItem = command == AppQuorvel::cmd_LockUnlockLayer
                                  ? (layer->GetLocked() ? kTextUnlockLayer : kTextLockLayer)
                                  : (layer->GetIsVisible() ? kTextHideLayer : kTextShowLayer);
        }
        return true;
    case AppQuorvel::cmd_AssignSelectionToLayer:
        answer.enabled = is.W() && is.AnySelected() && is.N() && is.L();
        return true;
    default:
        return false;
    }
}

void ShowStatusText(const std::string& text)
{
    if (!text.empty()) {
        CStatusBar::Instance().ShowText(text.substr(0, kStatusTextSize));
    }
}

std::string LayerNameOf(const CWorksheet& worksheet)
{
    const CLayer* layer = worksheet.GetLayerList()->GetActiveLayer();
    return layer != nullptr ? layer->GetName() : std::string();
}
// The rotate dialog; a choice other than Cancel rotates the selection.
void RunRotateDialog(AppQuorvel& application)
{
    std::int16_t mode = CRotateElementsDialog::kCancelled;
    double angle = 0.0;
    CRotateElementsDialog::Instance().Execute(&application, OpenWorksheet(), mode, angle);
    if (mode > CRotateElementsDialog::kCancelled) {
        application.RotateSelection(angle, mode, true);
    }
}

void UpdateInfoWindowIfAny()
{
    if (CQVWindows::Instance().GetWindow(CQVWindows::kInformationWindow) != nullptr) {
        CInfoWindow::Instance().Update();
    }
}

void ZoomWorksheetWindow()
{
    // The zoom box: the whole screen, and back to a window of three quarters of it.
    LWindow* window = CQVWindows::Instance().GetWindow(CQVWindows::kWorksheetWindow);
    const Rect& screen = EData.edScreenBounds;
    if (window == nullptr || screen.right <= screen.left || screen.bottom <= screen.top) {
        return;
    }
    const SRect32 full{screen.left, screen.top, screen.right, screen.bottom};
    const SRect32 bounds = window->GetGlobalBounds();
    if (bounds == full) {
        const std::int32_t width = (full.right - full.left) * 3 / 4;
        const std::int32_t height = (full.bottom - full.top) * 3 / 4;
        window->DoSetBounds(SRect32{full.left + width / 6, full.top + height / 6, full.left + width / 6 + width,
                                    full.top + height / 6 + height});
    } else {
        window->DoSetBounds(full);
    }
}

} // namespace

void AppQuorvel::FindCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, std::uint16_t& outMark,
                                   std::string& outName)
{
    if (GetState() == EProgramState::Quitting) {
        LApplication::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
        return;
    }
    // Until the start-up is done the menus keep what they were built with.
    if (!mStarted) {
        return;
    }
    if (command >= cmd_FirstRecentFile && command <= cmd_LastRecentFile) {
        outEnabled = true;
        return;
    }
    SStatusAnswer answer;
    if (!LookUpStatus(*this, command, answer)) {
        LApplication::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
    } else {
        outEnabled = answer.enabled;
        if (answer.setsMark) {
            outUsesMark = true;
            outMark = answer.marked ? kMenuCheckMark : kMenuNoMark;
        }
        if (answer.nameItem != 0) {
            outName = VKUStr::GetCStrFromIndString(kProgramTexts, answer.nameItem);
        }
    }
    // Each toolbar button's enabler follows its command.
    if (WindowShown(CQVWindows::kToolbar)) {
        SCommandStatus status;
        status.command = command;
        status.enabled = &outEnabled;
        ExecuteAttachments(msg_CommandStatusOfToolbar, &status);
    }
}

bool AppQuorvel::ObeyCommand(CommandT command, void* ioParam)
{
    if (command >= cmd_FirstRecentFile && command <= cmd_LastRecentFile) {
        // A copy: opening the file reorders the recent list.
        const std::filesystem::path entry = mPrefs.recentFiles[std::size_t(command - cmd_FirstRecentFile)];
        if (!entry.empty()) {
            OpenWorksheet(&entry);
        }
        return true;
    }
    if (command >= 9990) {
        return LApplication::ObeyCommand(command, ioParam);
    }
    if (command >= 3000) {
        return ObeyContextCommand(command);
    }
    SStatusAnswer answer;
    if (!LookUpStatus(*this, command, answer)) {
        return LApplication::ObeyCommand(command, ioParam);
    }
    // A command that is disabled now (a key or a toolbar click that came after the state
    // changed, or before the start-up was done) is dropped, never passed on.
    if (!mStarted || !answer.enabled) {
        return true;
    }

    std::string status;
    CWorksheet* worksheet = Worksheet();
    const auto firstSelected = [worksheet]() {
        CDDItem* first = UElementSelection::FindFirstSelectedItem(worksheet->GetElements());
        CErr::CheckNull(first, "virtual Boolean AppQuorvel::ObeyCommand(CommandT, void*)",
                        "Failed to fetch first selected tmpItem");
        return first;
    };
    if (command >= cmd_FirstFixedRotation && command <= cmd_LastFixedRotation) {
        RotateSelection(kFixedRotations[command - cmd_FirstFixedRotation], kRotateRelative, false);
    } else if (command >= cmd_ShowNames && command <= cmd_HeightsBesideTrack) {
        const SLabelFlag& flag = kLabelFlags[command - cmd_ShowNames];
        PostAction(std::make_unique<CWA_SetElementLabelFlag>(worksheet, flag.mask, flag.undoText));
    } else if (command >= cmd_FirstNameSize && command <= cmd_LastNameSize) {
        PostAction(std::make_unique<CWA_SetENSize>(worksheet, int(command - cmd_FirstNameSize)));
    } else if (command >= cmd_FirstInfix && command <= cmd_LastInfix) {
        PostAction(std::make_unique<CWA_SetPrefixInfix>(worksheet, kInfixChars[command - cmd_FirstInfix], mRSPalette));
    } else if (command >= cmd_FirstGridSpacing && command <= cmd_LastGridSpacing) {
        PostAction(std::make_unique<CWA_SetGridSize>(worksheet, kGridSpacings[command - cmd_FirstGridSpacing]));
    } else if (command >= cmd_ColorScheme2 && command <= cmd_ColorScheme3) {
        PostAction(std::make_unique<CWA_SetWSColors>(worksheet, kColorSchemes[command - cmd_ColorScheme2]));
    } else {
        switch (command) {
        case cmd_New:
            NewWorksheet();
            break;
        case cmd_Open:
            OpenWorksheet(nullptr);
            break;
        case cmd_Save:
            SaveOrSaveAs();
            break;
        case cmd_SaveAs:
            SaveWorksheetAs();
            break;
        case cmd_Revert:
            RevertWorksheet();
            break;
        case cmd_Cut:
        case cmd_Copy:
            CutCopySelection(command == cmd_Cut ? 1 : 2);
            break;
        case cmd_Paste:
        case cmd_PasteInPlace:
            PasteElements(command == cmd_PasteInPlace);
            break;
        case cmd_Clear:
            ClearSelection();
            break;
        case cmd_SelectAll:
            UElementSelection::SelectAll(worksheet->GetElements());
            UpdateInfoWindowIfAny();
            break;
        case cmd_SelectConnected: {
            const int count = UElementSelection::SelectAllConnected(worksheet->GetElements(), firstSelected());
            status = VKUStr::FormatIndString(kProgramTexts, kTextConnected, count);
            break;
        }
        case cmd_SelectSimilar: {
            const int count = UElementSelection::SelectSimilar(firstSelected(), worksheet->GetElements());
            status = VKUStr::FormatIndString(kProgramTexts, kTextSimilar, count);
            break;
        }
        case cmd_SelectSameColor: {
            const int count = UElementSelection::SelectSameColor(firstSelected(), worksheet->GetElements());
            status = VKUStr::FormatIndString(kProgramTexts, kTextSameColor, count);
            break;
        }
        case cmd_SelectSameManufacturer: {
            CDDItem* first = firstSelected();
            const std::string maker = first->GetElement()->GetManufacturer();
            const int count = UElementSelection::SelectSimilarManufacturer(first, worksheet->GetElements());
            status = VKUStr::FormatIndString(kProgramTexts, kTextSameManufacturer, count, maker.c_str());
            break;
        }
        case cmd_SelectSameRailset: {
            CDDItem* first = firstSelected();
            const std::string library = first->GetElement()->GetRailsetName();
            const int count = UElementSelection::SelectSimilarRailset(first, worksheet->GetElements());
            status = VKUStr::FormatIndString(kProgramTexts, kTextSameRailset, count, library.c_str());
            break;
        }
        case cmd_SelectSameScale: {
            CDDItem* first = firstSelected();
            const auto scale = first->GetElement()->GetModelScale();
            const int count = UElementSelection::SelectSimilarScale(first, worksheet->GetElements());
            if (count > 0) {
                const std::string scaleText = URailConstants::GetModelScaleTxt(scale, false);
                status = VKUStr::FormatIndString(kProgramTexts, kTextSameScale, count, scaleText.c_str());
            }
            break;
        }
        case cmd_SelectTracks:
        case cmd_SelectTexts: {
            UElementSelection::UnselectAll(worksheet->GetElements(), true);
            const int count = command == cmd_SelectTracks
                                  ? UElementSelection::SelectTrackElements(worksheet->GetElements())
                                  : UElementSelection::SelectTextElements(worksheet->GetElements());
            status =
                VKUStr::FormatIndString(kProgramTexts, command == cmd_SelectTracks ? kTextTracks : kTextTexts, count);
            break;
        }
        case cmd_SelectActiveLayer: {
            UElementSelection::UnselectAll(worksheet->GetElements(), true);
            const int count = UElementSelection::SelectAllInLayer(worksheet->GetElements(), &ActiveLayer());
            const std::string layer = LayerNameOf(*worksheet);
            status = VKUStr::FormatIndString(kProgramTexts, kTextActiveLayer, count, layer.c_str());
            break;
        }
        case cmd_InvertSelection: {
            int deselected = 0;
            int selected = 0;
            UElementSelection::InvertSelection(worksheet->GetElements(), deselected, selected);
            status = VKUStr::FormatIndString(kProgramTexts, kTextInverted, deselected, selected);
            break;
        }
        case cmd_UnselectAll:
            UElementSelection::UnselectAll(worksheet->GetElements(), true);
            break;
        case cmd_ZoomIn:
            ZoomIn();
            break;
        case cmd_ZoomOut:
            ZoomOut();
            break;
        case cmd_ZoomDialog:
            ZoomDialog();
            break;
        case cmd_ZoomToFit:
            ZoomToFit();
            break;
        case cmd_CenterOnSelection:
            CenterOnSelection();
            break;
        case cmd_ExportPartList:
            CPartlist(worksheet, CStock::Instance()).ExportToFile(mPrefs.plEnumerateParts);
            break;
        case cmd_PartList:
            CPartlistDialog::Instance().Execute(this, worksheet);
            UpdateWindowTitle();
            UpdateInfoWindowIfAny();
            break;
        case cmd_WorksheetInfo:
            CWorksheetInfoDialog::Instance().Execute(this, worksheet);
            break;
        case cmd_View3D:
            Worksheet_ViewIn3D();
            break;
        case cmd_Preferences:
            CPreferencesDialog::Instance().Execute(this, mWorksheetWindow, worksheet,
                                                   mRSPalette != nullptr ? mRSPalette->GetRailset() : nullptr, mPrefs);
            break;
        case cmd_WorksheetProperties:
            CWorksheetPropertiesDialog::Instance().Execute(
                this, worksheet,
                mWorksheetWindow != nullptr
                    ? dynamic_cast<COverlayPane*>(mWorksheetWindow->FindPaneByID(COverlayPane::kPaneID))
                    : nullptr);
            break;
        case cmd_Stock:
            // The worksheet window carries the menu bar, so it stays while the stock is shown.
            CStockDialog::Instance().Execute(this);
            break;
        case cmd_InsertFlexTrack:
            InsertGenericFlexTrack();
            break;
        case cmd_ShowInPalette:
            if (mRSPalette != nullptr) {
                mRSPalette->ShowElementInPalette(firstSelected());
            }
            break;
        case cmd_RailsetInfo:
            if (PaletteLibrary() != nullptr) {
                CRailsetInfoDialog::Instance().Execute(this, PaletteLibrary());
            }
            break;
        case cmd_OpenRailset:
            if (mRSPalette != nullptr) {
                mRSPalette->OpenRailsetFile();
            }
            break;
        case cmd_ToggleRailsetPalette:
            // Without a library the palette has nothing to show.
            if (PaletteLibrary() != nullptr) {
                ToggleWindow(mRailsetPaletteWindow, mPrefs.winShowRSPalette, false);
            }
            break;
        case cmd_CheckForUpdate: {
            CCheckForUpdate check;
            check.Execute(this);
            break;
        }
        case cmd_RemoveOrphanedTracks:
            CCleanupOrphanedTracks(worksheet).Run();
            break;
        case cmd_EditElement:
            EditElement(nullptr);
            break;
        case cmd_MoveDialog:
            CMoveElementsDialog::Instance().Execute(this, worksheet);
            break;
        case cmd_RotateDialog:
            RunRotateDialog(*this);
            break;
        case cmd_RotateAroundJoint:
            RotateElementAroundConnectedJoint();
            break;
        case cmd_ColorizeSelection:
            ColorizeSelection();
            break;
        case cmd_PickSelectionColor:
            PickSelectionColor();
            break;
        case cmd_CloneElement:
            CloneSelectedElement();
            break;
        case cmd_Group:
            UGroups::HandleGroup(this);
            break;
        case cmd_Ungroup:
            UGroups::HandleUngroup(this);
            break;
        case cmd_UngroupAll:
            UGroups::HandleUngroupAll(this);
            break;
        case cmd_SelectionToBack:
        case cmd_SelectionToFront:
            PostAction(std::make_unique<CIVA_SelectionOrder>(worksheet, command == cmd_SelectionToBack
                                                                            ? UItemVecOperations::kToBack
                                                                            : UItemVecOperations::kToFront));
            break;
        case cmd_SelectionInfo:
            ShowSelectionInfo();
            break;
        case cmd_LaunchEditor:
            CKBEditorLauncher::LaunchEditor();
            break;
        case AppQuorvel::cmd_JoinWithTracks:
        case AppQuorvel::cmd_JoinWithFlexTrack:
        case AppQuorvel::cmd_ConnectByMoving:
        case AppQuorvel::cmd_BuildHelix: {
            const std::int32_t mode = command == cmd_JoinWithTracks      ? CJointSelector::kJoinWithTracks
                                      : command == cmd_JoinWithFlexTrack ? CJointSelector::kJoinWithFlexTrack
                                      : command == cmd_ConnectByMoving   ? CJointSelector::kConnectByMoving
                                                                         : CJointSelector::kBuildHelix;
            CJointSelector::Instance().StartSelection(mode, nullptr);
            CToolMode::Instance().EnterJointSelectionMode(kStatusPickFirstJoint);
            break;
        }
        case AppQuorvel::cmd_GradedSection:
            Command_GradedSectionDialog();
            break;
        case AppQuorvel::cmd_GradeHeight2:
            Command_GradeHeightDialog2();
            break;
        case AppQuorvel::cmd_GradeHeight1:
            Command_GradeHeightDialog1();
            break;
        case AppQuorvel::cmd_LevelSelection:
            Command_LevelSelection();
            break;
        case cmd_NameColor: {
            // A cancelled picker changes nothing and leaves nothing to undo.
            const std::optional<RGBColor> picked =
                ColorPickerService::Get().PickColor(worksheet->Settings().nameColor, std::string());
            if (picked.has_value()) {
                PostAction(std::make_unique<CWA_SetENColor>(worksheet, *picked));
            }
            break;
        }
        case cmd_ShowPrefix:
            PostAction(std::make_unique<CWA_SetPrefixSwitch>(
                worksheet, !worksheet->HasElementLabelFlag(CWorksheet::kShowPrefix), mRSPalette));
            break;
        case cmd_TrackStyle:
            CTrackStyleDialog::Instance().Execute(this, worksheet, mRSPalette);
            break;
        case cmd_HeightProfile:
            ShowHideHeightProfile();
            break;
        case cmd_ShowGrid:
            PostAction(std::make_unique<CWA_SetGridDrawSwitch>(worksheet, !worksheet->Settings().showGrid));
            break;
        case cmd_ToggleToolbar:
            ToggleWindow(CQVWindows::Instance().GetWindow(CQVWindows::kToolbar), mPrefs.winShowToolbar, false);
            break;
        case cmd_ToggleInfoWindow:
            ToggleWindow(CQVWindows::Instance().GetWindow(CQVWindows::kInformationWindow), mPrefs.winShowInfo, false);
            break;
        case cmd_ToggleColorPalette:
            ToggleWindow(CQVWindows::Instance().GetWindow(CQVWindows::kColorPalette), mPrefs.winShowColorPalette,
                         false);
            break;
        case cmd_ToggleLayerPalette:
            ToggleWindow(CQVWindows::Instance().GetWindow(CQVWindows::kLayerPalette), mPrefs.winShowLayerPalette,
                         false);
            break;
        case cmd_ToggleAllPalettes:
            ToggleAllPalettes();
            break;
        case cmd_ArrangeWindows:
            ArrangeWindows(false, true);
            break;
        case cmd_ZoomWindow:
            ZoomWorksheetWindow();
            break;
        case cmd_OpenManual:
            HandleHelpMenu_OpenManual();
            break;
        case cmd_OpenWebPage:
            OpenURL(Program::Identity().webPage.c_str());
            break;
        case cmd_OpenAddress312:
        case cmd_OpenAddress313: {
            const std::string address = VKUStr::GetCStrFromIndString(
                kProgramTexts, command == cmd_OpenAddress312 ? kTextAddress312 : kTextAddress313);
            OpenURL(address.c_str());
            break;
        }
        case cmd_MailSupport:
            SendMail();
            break;
        case AppQuorvel::cmd_AddLayer:
            AddLayer();
            break;
        case AppQuorvel::cmd_AddLayerWithSelection:
            AddLayerWithSelection();
            break;
        case AppQuorvel::cmd_RenameLayer:
            RenameLayer();
            break;
        case AppQuorvel::cmd_DeleteLayer:
            DeleteLayer();
            break;
        case AppQuorvel::cmd_LockUnlockLayer:
            LockUnlockLayer();
            break;
        case AppQuorvel::cmd_HideShowLayer:
            HideShowLayer();
            break;
        case AppQuorvel::cmd_ShowAllLayers:
            ShowAllLayers();
            break;
        case AppQuorvel::cmd_HideAllButActiveLayer:
            HideAllButActiveLayer();
            break;
        case AppQuorvel::cmd_AssignSelectionToLayer:
            AssignSelectionToLayer();
            break;
        default:
            // The class library's own (close), and the numbers without an action of their own.
            return LApplication::ObeyCommand(command, ioParam);
        }
    }
    ShowStatusText(status);
    return true;
}

bool AppQuorvel::ObeyContextCommand(CommandT command)
{
    CDDItem* element = CQVCMAttachment::GetClickedElement();
    switch (command) {
    case cmd_CMCutElement:
    case cmd_CMCopyElement:
    case cmd_CMDeleteElement:
        if (element != nullptr && Worksheet() != nullptr) {
            if (command != cmd_CMDeleteElement) {
                UItemVecOperations::ItemVectorToClipboard({element}, true);
            }
            if (command != cmd_CMCopyElement) {
                PostAction(std::make_unique<CIVA_DeleteItemVec>(Worksheet(), std::vector<CDDItem*>{element}));
            }
        }
        break;
    case cmd_CMPaste:
        PasteElements(false);
        break;
    case cmd_CMElementInfo:
        if (element != nullptr) {
            ShowElementInfo(element, true);
        }
        break;
    case cmd_CMEditElement:
        if (element != nullptr) {
            EditElement(element);
        }
        break;
    case cmd_CMOrderToBack:
    case cmd_CMOrderToFront:
        if (element != nullptr) {
            PostAction(std::make_unique<CIA_ItemOrder>(
                element, command == cmd_CMOrderToBack ? UItemVecOperations::kToBack : UItemVecOperations::kToFront));
        }
        break;
    case cmd_CMMoveDialog:
    case cmd_CMRotateDialog:
        // The move and rotate dialogs then work on this element alone.
        if (element != nullptr && Worksheet() != nullptr) {
            UElementSelection::UnselectAll(Worksheet()->GetElements(), true);
            element->Select(1);
            if (command == cmd_CMMoveDialog) {
                CMoveElementsDialog::Instance().Execute(this, Worksheet());
            } else {
                RunRotateDialog(*this);
            }
        }
        break;
    case cmd_CMConnectByMoving:
    case cmd_CMJoinWithFlexTrack:
    case cmd_CMJoinWithTracks:
        if (element != nullptr) {
            const std::int32_t mode = command == cmd_CMConnectByMoving     ? CJointSelector::kConnectByMoving
                                      : command == cmd_CMJoinWithFlexTrack ? CJointSelector::kJoinWithFlexTrack
                                                                           : CJointSelector::kJoinWithTracks;
            BeginJointSelection(mode, CQVCMAttachment::GetLastFoundJoint());
        }
        break;
    case cmd_CMDeletePolyPoint:
        if (element != nullptr) {
            CDDItemCMManager(element).MenuActionDeletePolyPoint();
        }
        break;
    case cmd_CMInsertPolyPointBefore:
    case cmd_CMInsertPolyPointAfter:
        if (element != nullptr) {
            CDDItemCMManager(element).MenuActionAddPolyPoint(command == cmd_CMInsertPolyPointBefore ? 1 : 2);
        }
        break;
    case cmd_CMSampleWorksheet:
        DumpRailSetToSampleWorkseet(nullptr);
        break;
    case cmd_CMLargeIconsOn:
    case cmd_CMLargeIconsOff:
        // The toolbar takes its preferences over when it is built again.
        mPrefs.toolbarLargeIcons = command == cmd_CMLargeIconsOn;
        VKUPrefsValue::WriteValue(kToolbarLargeIconsKey, Program::Identity().identifier, mPrefs.toolbarLargeIcons);
        CQVToolbarManager::Instance().ReconfigureToolbar(mPrefs);
        break;
    case cmd_CMToolbarShowFile:
    case cmd_CMToolbarShowFile + 1:
    case cmd_CMToolbarShowFile + 2:
    case cmd_CMToolbarShowFile + 3:
    case cmd_CMToolbarShowFile + 4:
    case cmd_CMToolbarShowAttributes: {
        std::array<bool*, 6> fields{&mPrefs.toolbarShowFile,     &mPrefs.toolbarShowView,
                                    &mPrefs.toolbarShowEdit,     &mPrefs.toolbarShowTools,
                                    &mPrefs.toolbarShowElements, &mPrefs.toolbarShowAttributes};
        const std::size_t group = std::size_t(command - cmd_CMToolbarShowFile);
        const char* key = kToolbarGroupKeys[group];
        const bool shown = !CQVCMAttachment::ReadPreference(key, true);
        *fields[group] = shown;
        VKUPrefsValue::WriteValue(key, Program::Identity().identifier, shown);
        CQVToolbarManager::Instance().ReconfigureToolbar(mPrefs);
        break;
    }
    case cmd_CMShowInPalette:
        if (element != nullptr && mRSPalette != nullptr) {
            mRSPalette->ShowElementInPalette(element);
        }
        break;
    case cmd_CMPieceInfo:
        if (auto* button = dynamic_cast<CRSPaletteControl*>(CQVCMAttachment::GetClickedPane())) {
            ShowElementInfo(button->GetItem(), false);
        }
        break;
    case cmd_CMOpenInEditor:
        if (PaletteLibrary() != nullptr) {
            CKBEditorLauncher::OpenLibraryInEditor(PaletteLibrary());
        }
        break;
    default:
        return LApplication::ObeyCommand(command, nullptr);
    }
    return true;
}
