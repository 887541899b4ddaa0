#pragma once

#include "platform/framework/LListener.h"
#include "platform/framework/TTableApplication.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Source/Preferences/CQVPrefs.h"
#include "app/QuorvelCommands.h"
#include "app/UCommandTable.h"
#include "ui/canvas/Tools/CToolMode.h"

#include <filesystem>
#include <string>

class CDDItem;
class CJoint;
class CLayer;
class CLayerList;
class CQtMenuBar;
class CQVLayerNameResolver;
class LMenuBar;
class LMouseTracker;
class CRSPalette;
class CRailSet;
class CRSPaletteActionWindows;
class CToolbarColorCtrl;
class CToolbarLineWidthCtrl;
class CWorksheet;
class LPrintSetup;
class LWindow;
struct SRect32;
struct tQVPrintOptions;

class AppQuorvel;
// Instantiated once, in AppQuorvelCommands.cpp, where the status conditions are known.
extern template class TTableApplication<AppQuorvel, SCommandRow>;

// The layout planner's application object: start-up and shut-down, command dispatch and
// status, keys and events, the one open worksheet, zoom and window arrangement, the element
// commands, the layer commands and the joint operations.
class AppQuorvel : public TTableApplication<AppQuorvel, SCommandRow>, public LListener
{
    // The command table's handlers carry out the commands on the application's windows.
    friend class UCommandTable;
    friend class TTableApplication<AppQuorvel, SCommandRow>;

public:
    // The joint and layer commands, by the names the ids header gives them.
    enum : CommandT
    {
        cmd_JoinWithTracks = ::cmd_JoinWithTracks,
        cmd_JoinWithFlexTrack = ::cmd_JoinWithFlexTrack,
        cmd_ConnectByMoving = ::cmd_ConnectByMoving,
        cmd_GradedSection = ::cmd_GradedSection,
        cmd_GradeHeight2 = ::cmd_GradeHeight2,
        cmd_GradeHeight1 = ::cmd_GradeHeight1,
        cmd_LevelSelection = ::cmd_LevelSelection,
        cmd_BuildHelix = ::cmd_BuildHelix,
        cmd_AddLayer = ::cmd_AddLayer,
        cmd_AddLayerWithSelection = ::cmd_AddLayerWithSelection,
        cmd_RenameLayer = ::cmd_RenameLayer,
        cmd_DeleteLayer = ::cmd_DeleteLayer,
        cmd_LockUnlockLayer = ::cmd_LockUnlockLayer,
        cmd_HideShowLayer = ::cmd_HideShowLayer,
        cmd_ShowAllLayers = ::cmd_ShowAllLayers,
        cmd_HideAllButActiveLayer = ::cmd_HideAllButActiveLayer,
        cmd_AssignSelectionToLayer = ::cmd_AssignSelectionToLayer
    };

    // The track dialogs the joint operations and selection commands open: the program's own
    // (TrackDialogs) unless replaced; an operation whose dialog is empty does nothing. The
    // library is the one the railset palette shows (null without one).
    struct STrackDialogs
    {
        // 1 when the user accepted a chain of pieces (returned in chain), else the result code.
        std::function<int(LCommander*, CWorksheet*, CRailSet* library, CJoint*, CJoint*,
                          std::vector<std::unique_ptr<CDDItem>>& chain)>
            connectWithTracks;
        // The elements of the helix built at the joint (none when cancelled).
        std::function<void(LCommander*, CJoint*, const CRailSet& library,
                           std::vector<std::unique_ptr<CDDItem>>& elements)>
            createHelix;
        std::function<void(LCommander*, CDDItem*, int mode)> gradeHeight;
        std::function<void(LCommander*, const std::vector<CDDItem*>&)> gradedSection;
    };

    // The dialogs of the track-dialogs library.
    static STrackDialogs TrackDialogs();

    AppQuorvel();
    ~AppQuorvel() override;

    void SetTrackDialogs(STrackDialogs dialogs) { mTrackDialogs = std::move(dialogs); }

    // Until the start-up is done the menus keep what they were built with; each toolbar
    // button's enabler follows its command.
    void FindCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, std::uint16_t& outMark,
                           std::string& outName) override;
    static const SCommandRow* FindRow(CommandT command) { return UCommandTable::Find(command); }
    static std::string StatusItemText(std::int16_t list, std::int16_t item);
    bool HandleKeyPress(const EventRecord& keyEvent) override;
    void ListenToMessage(MessageT message, void* ioParam) override;

    // --- Layers
    void ShowAllLayers();
    void HideAllButActiveLayer();
    void LockUnlockLayer();
    void HideShowLayer();
    void AssignSelectionToLayer();
    void AddLayer();
    void AddLayerWithSelection();
    void DeleteLayer();
    void RenameLayer();

    // --- Joint operations
    void BeginJointSelection(std::int32_t mode, CJoint* firstJoint);
    void HandleJointSelection();
    void JoinWithFlexTrack(CJoint* first, CJoint* second);
    void JoinWithTracks(CJoint* first, CJoint* second);
    void ConnectJointsByMoving(CJoint* first, CJoint* second);
    void BuildHelixAtJoint(CJoint* joint);

    // --- Selection commands
    void Command_GradeHeightDialog1();
    void Command_GradeHeightDialog2();
    void Command_GradedSectionDialog();
    void Command_LevelSelection();

    // The contextual-menu commands, on the pane the menu recorded. True when handled.
    bool ObeyContextCommand(CommandT command);

    // ===== Start-up, shut-down, dispatch, keys and events (AppQuorvel.cpp, AppQuorvelStartUp.cpp)
    bool HandleAppleEvent(std::int32_t eventNumber, const SAppleEvent& event) override;
    void HandleAE_OpenDoc(const SAppleEvent& event);
    // The files a later start of the program handed over (CQVSingleInstance): the first opens,
    // as from the desktop.
    void OpenHandedOver(const std::vector<std::filesystem::path>& files);
    void ReportException(const LException& exception) override;
    void ReportExceptionCode(std::int32_t errorCode) override;
    void CycleLengthUnit(bool forward);
    void HandlePaletteAction(int item);
    void ScrollCanvas(int direction);
    static void RegisterClasses();
    CQVPrefs& Prefs() { return mPrefs; }
    bool IsStarted() const { return mStarted; }
    // The constructor's steps that make the object the program: the language file, the
    // system checks, the window classes and the layout file. The program runs them right
    // after constructing the application; tests of single handlers leave them out.
    void ConstructProgram();
    // The system checks: 0 when the system can run the program, otherwise the item of
    // string list 300 that says why. This system always passes; tests install a fake to
    // reach the fatal start-up alert (an empty function restores the real check).
    using TSystemCheck = std::function<short()>;
    static void SetSystemCheck(TSystemCheck check);
    // The language file of a language preference: "de.qv" for 2, otherwise "en.qv".
    static const char* LanguageFileName(int language);
    // The text shown in the status bar when start-up is done: the version and build date.
    static std::string StartUpStatusText();
    // Declares the start-up done (tests that build the windows themselves); commands and
    // their status answer only from then on.
    void SetStarted() { mStarted = true; }
    // --- end of start-up section

    // ===== Documents, recent files, help-menu actions (AppQuorvelDocuments.cpp)
    // True when the worksheet was closed (or there was none); false keeps it open.
    bool CloseWorksheetAsking(bool quitting);
    // True when the changes were saved or the user chose not to save; false on Cancel or a
    // failed (or cancelled) save.
    bool AskSaveChanges(bool quitting);
    void CloseWorksheet();
    // False when the user cancelled the question about the open one.
    bool NewWorksheet();
    // file null: ask the user for one.
    void OpenWorksheet(const std::filesystem::path* file);
    void OpenLastWorksheet();
    // file null: the worksheet's own file. True when saved.
    bool SaveWorksheet(const std::filesystem::path* file);
    bool SaveWorksheetAs();
    bool SaveOrSaveAs();
    void RevertWorksheet();
    void SaveWorksheetPreview();
    void UpdateWindowTitle();
    void UpdateRecentMenu(bool addCurrentFile);
    // file null: the palette's library.
    void DumpRailSetToSampleWorkseet(const std::filesystem::path* libraryFile);
    void HandleHelpMenu_OpenManual();
    void OpenURL(const char* url);
    void SendMail();
    // The library the railset palette shows; null without one.
    const CRailSet* PaletteLibrary() const;
    // --- end of documents section

    // ===== Zoom, height profile, window arrangement (AppQuorvelView.cpp)
    void ArrangeWindows(bool initial, bool reloadPalette);
    void RestoreWindowState();
    void ShowWindowsFromPrefs();
    void ToggleWindow(LWindow* window, bool& visibilityPreference, bool forceHide);
    // The visibility preference of the toolbar or a palette (window id), null for another id.
    bool* VisibilityPreference(std::int32_t windowID);
    void ToggleAllPalettes();
    void RecreateRailsetPalette(int orientation);
    void ShowHideHeightProfile();
    void FitWorksheetWindow();
    // The railset palette's elements made again for a new worksheet.
    void ShowPaletteLibraryForWorksheet();
    void Worksheet_ZoomToIdx(int item);
    void Worksheet_ZoomToFactor(double factor);
    // The canvas, the rulers, the height profile and the zoom pop-up brought to the
    // worksheet's zoom, the canvas keeping what it showed at oldFactor in its centre.
    void ShowWorksheetZoom(double oldFactor);
    void ZoomIn();
    void ZoomOut();
    void ZoomToFit();
    void ZoomDialog();
    void CenterOnSelection();

    // ===== Printing (AppQuorvelPrint.cpp)
    // The print-settings dialog: on entry width and height are the layout's size in
    // millimetres; after OK (true) the printed size in printer dots, and the options filled.
    using TPrintSettingsDialog =
        std::function<bool(LCommander* application, double& width, double& height, double resolution, int lengthUnit,
                           const SRect32& pageRect, tQVPrintOptions& options)>;
    // The program's own dialog unless replaced (tests); empty restores it.
    void SetPrintSettingsDialog(TPrintSettingsDialog dialog);
    // The application's one print setup, for all jobs.
    LPrintSetup& PrintSetup();
    void HandlePageSetup();
    // The printer's resolution and the page rectangle at it; false after an alert.
    bool GetPrinterResolutionAndPageRect(std::int16_t& outResolution, SRect32& outPageRect);
    void HandlePrint();
    void Worksheet_Print(const tQVPrintOptions& options, std::int16_t dialogResolution);
    // The page format kept with the open layout goes to the print setup (after opening) and
    // back (before saving).
    void TakePageFormatFromWorksheet();
    void StorePageFormatInWorksheet();

    // ===== The 3D view (AppQuorvel3D.cpp)
    void Worksheet_ViewIn3D();

private:
    // The shell's window of the id: the one the start-up kept, else the registered one.
    LWindow* ShellWindow(std::int32_t windowID) const;
    // The visibility preference of the window registry's key, null for another key.
    bool* VisibilityPreferenceOfKey(const std::string& key);
    // The window's close box hides it as the Window menu does (a palette's).
    void HideOnClose(LWindow* window, std::int32_t windowID);
    // Makes the railset palette window anew in the preferred orientation.
    void RebuildRailsetPalette();
    // Loads the library the palette's popup names.
    void ReloadRailsetPalette();

public:
    // --- end of view section

    // ===== Element commands (AppQuorvelElements.cpp)
    bool CanPaste();
    void ClearSelection();
    void CloneSelectedElement();
    void ColorizeSelection();
    void PickSelectionColor();
    void SetSelectionLineWidth();
    // mode 1 cut, 2 copy.
    void CutCopySelection(int mode);
    void CutCopyElement(CDDItem* element, int mode);
    void DeleteElement(CDDItem* element);
    void PasteElements(bool inPlace);
    void EditElement(CDDItem* element);
    void ShowElementInfo(CDDItem* element, bool onWorksheet);
    void ShowSelectionInfo();
    void NewTextElement();
    void InsertGenericFlexTrack();
    void MoveSelection(int direction, std::uint32_t modifiers);
    void RotateSelection(double angle, int mode, bool noAngleTag);
    void RotateSelectionStep(double angle);
    void RotateSingleElement(double angle, int mode, bool noAngleTag);
    void RotateElementVector(double angle, const std::vector<CDDItem*>& elements);
    void RotateElementAroundConnectedJoint();
    // --- end of element section

protected:
    void StartUp() override;
    bool AttemptQuitSelf(std::int32_t saveOption) override;
    void ShowAboutBox() override;

private:
    // The row's handler on the command, and its status text in the status bar.
    void RunCommandHandler(const SCommandRow& row, CommandT command, void* ioParam);

    // ===== Documents (AppQuorvelDocuments.cpp)
    // How a layout came into the open worksheet: what the steps after it differ in.
    enum class ELayoutRead
    {
        kOpened,   // read from a file into a new worksheet
        kReverted, // read again from the worksheet's own file, the window kept where it is
        kSample    // built from a library into a new, untitled worksheet
    };
    // NewWorksheet; where a layout is read into the new worksheet next, the palettes wait
    // (showPalettes false) to show it once, after the read.
    bool StartNewWorksheet(bool showPalettes);
    // The window, the palettes, the zoom, the title and the information window brought to the
    // layout just read into the open worksheet; the document marked modified or not.
    void ShowReadLayout(ELayoutRead how, bool modified);

    // ===== Start-up steps (AppQuorvelStartUp.cpp)
    void StartUp_CreateWindows();
    void StartUp_InitGUI();
    void Startup_InitializeToolbar();
    void Startup_InitColorPalette();
    void StartUp_FinishMenus();
    void StartUp_LinkListeners();
    void CreateRailsetPalette();
    void LoadLanguageResources();
    void OfferErrorLog();
    [[noreturn]] void ShowFatalStartupAlert(short messageIndex);
    void Startup_CheckCreateAppSupportFolder();
    void StartUp_CreatePalettes();
    void StartUp_CreateMenuBar();
    void RegisterWindow(std::int32_t windowID, LWindow* window, const char* failure);
    // Contextual clicks go to the attachments of the window clicked: each of the program's
    // windows gets the contextual menu of the program.
    void StartUp_AttachContextMenus();
    static void AttachContextMenu(LWindow* window);
    // The floating windows' global bounds into the preferences (at shut-down).
    void StoreWindowBounds();
    void CheckSystem();

    // The menu bar of the layout file, shown on the worksheet window.
    std::unique_ptr<LMenuBar> mMenuBar;
    std::unique_ptr<CQtMenuBar> mQtMenuBar;
    std::unique_ptr<LMouseTracker> mMouseTracker;
    std::unique_ptr<CQVLayerNameResolver> mLayerNameResolver;
    bool mProgramConstructed = false;
    // The toolbar's colour and line-width buttons (3037, 3038); the toolbar owns them.
    CToolbarColorCtrl* mColorCtrl = nullptr;
    CToolbarLineWidthCtrl* mLineWidthCtrl = nullptr;
    // The windows' side of the layout's actions, installed while the windows exist.
    std::unique_ptr<CRSPaletteActionWindows> mActionWindows;
    // --- end of start-up steps

    static CWorksheet* Worksheet();
    static CLayerList& Layers();
    static CLayer& ActiveLayer();
    // The worksheet's active layer is unlocked and visible.
    static bool ActiveLayerIsUsable();
    static std::vector<CDDItem*> Selection();
    // The layer list's next number formatted and made unique.
    static std::string NewLayerName();
    void ShowJoinFailure(int result);
    void GradeHeightDialog(int mode);

    STrackDialogs mTrackDialogs = TrackDialogs();
    std::unique_ptr<LPrintSetup> mPrintSetup;
    TPrintSettingsDialog mPrintSettingsDialog;

    // ===== Fields of the shell
    CQVPrefs mPrefs;
    bool mStarted = false;
    // Not owned: the class library owns the windows.
    LWindow* mRailsetPaletteWindow = nullptr;
    LWindow* mToolbarWindow = nullptr;
    LWindow* mWorksheetWindow = nullptr;
    LWindow* mColorPaletteWindow = nullptr;
    LWindow* mLayerPaletteWindow = nullptr;
    LWindow* mInfoWindow = nullptr;
    // Owned (deleted in the destructor).
    CRSPalette* mRSPalette = nullptr;
    // The library the palette shows again at start-up, once the first worksheet is there:
    // its elements are made for the worksheet, so they are made once, not before and again.
    std::optional<std::string> mPaletteToRestore;
    // --- end of fields
};
