#pragma once

#include "editor/app/UKBECommandTable.h"
#include "editor/model/CKBEPrefs.h"
#include "platform/framework/FrameworkTypes.h"
#include "platform/framework/LListener.h"
#include "platform/framework/TTableApplication.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class CCompositeItemGeometry;
class CKBEMainWindow;
class CKBELayerNameResolver;
class CKBELibraryDropTarget;
class CQtMenuBar;
class CRailSet;
class LMenuBar;
class LMouseTracker;
class LWindow;

class App_QVE;
// Instantiated once, in App_QVECommands.cpp, where the status conditions are known.
extern template class TTableApplication<App_QVE, SKBECommandRow>;

// The library editor's application object: start-up and shut-down, the language and layout
// files, command dispatch and status (through UKBECommandTable), keys, the one open library
// and its documents, recent files and window title.
class App_QVE : public TTableApplication<App_QVE, SKBECommandRow>, public LListener
{
    friend class TTableApplication<App_QVE, SKBECommandRow>;

public:
    App_QVE();
    ~App_QVE() override;
    App_QVE(const App_QVE&) = delete;
    App_QVE& operator=(const App_QVE&) = delete;

    // ===== Start-up and shut-down (App_QVE.cpp)
    // The constructor's steps that make the object the program: the language file, the
    // window classes and the layout file. The program runs them right after constructing the
    // application; a missing or broken file ends the program after its alert.
    void ConstructProgram();
    // The language file of a language preference: "de.kbe" for 2, otherwise "en.kbe".
    static const char* LanguageFileName(int language);
    // Start-up proper; reopen: the last library is opened again when the preferences say so.
    void StartUp_QVE(bool reopenLastLibrary);
    bool IsStarted() const { return mStarted; }
    static void RegisterClasses();
    CKBEPrefs& Prefs() { return *mPrefs; }
    LWindow* MainWindow() const { return mMainWindow; }
    // The main window's panes and their operations; null before the window is made.
    CKBEMainWindow* Panes() const { return mPanes.get(); }

    // Events: open documents (the command line's file, files dropped on the window) and
    // show preferences.
    bool HandleAppleEvent(std::int32_t eventNumber, const SAppleEvent& event) override;
    void HandleAE_OpenDoc(const SAppleEvent& event);

    // ===== Commands, status and keys (App_QVECommands.cpp, App_QVEKeys.cpp)
    static const SKBECommandRow* FindRow(CommandT command) { return UKBECommandTable::Find(command); }
    // The command dispatch: a field's untaken edit first, then the command table's.
    bool ObeyCommand(CommandT command, void* ioParam) override;
    bool HandleKeyPress(const EventRecord& keyEvent) override;
    void ListenToMessage(MessageT message, void* ioParam) override;

    // The modified byte of the editing state; a change shows in the window's title.
    void SetModified(bool modified);

    // ===== Documents, recent files, window title (App_QVEDocuments.cpp)
    // Asks for the new library's file; nothing is written yet.
    void CreateNewLibrary();
    // file null: asks for one (prompt: item of string list 300, 0 for the default). True
    // when a library is open afterwards.
    bool LoadLibrary(const std::filesystem::path* file, std::int16_t promptItem = 0);
    // True when written.
    bool SaveLibrary();
    bool SaveLibraryAs();
    // False when the user kept the library (Cancel, or a save that failed).
    bool CloseLibrary();
    // Forgets the library without asking and empties the window.
    void CloseLibraryWindow();
    // True to go on: the changes were saved or dropped (the library is then released).
    bool AskSaveChanges(bool quitting);
    void ExportLibraryAsText();
    void ReopenLastLibrary();
    void UpdateRecentMenu(bool addCurrentFile);
    void UpdateWindowModifiedState();
    // Where the file dialogs start: the open library's folder, else the last library's
    // (empty when neither is known).
    std::filesystem::path DialogFolder() const;
    // A chosen file with a bare (relative) name placed in the dialog's folder.
    static std::filesystem::path InDialogFolder(const std::filesystem::path& chosen,
                                                const std::filesystem::path& folder);
    // The file's name in straight quotes, or its full path when the preference says so.
    std::string FormatFileName(const std::filesystem::path& file, std::size_t size) const;
    const std::filesystem::path& CurrentFile() const { return mCurrentFile; }
    // The manufacturer last entered or chosen (Mac Roman), which new elements may take.
    std::string& LastManufacturer() { return mLastManufacturer; }

    // ===== Help menu (App_QVEHelp.cpp)
    void OpenQVManual();
    void OpenWebSite();
    void OpenSupportMail();

    // ===== The main window's panes (App_QVEMainWindow.cpp): what the documents and
    // commands ask of the element list, component list, element view and fields.
    // Makes the element active (null: none) and shows it everywhere.
    void SetActiveElement(CCompositeItemGeometry* element);
    // The element list rebuilt from the open library (empty without one).
    void RebuildElementList();
    // Every field display, list and view brought up to the editing state.
    void UpdateAllDisplays();
    // The scale of the element list for the open library.
    void ComputeListZoom();
    // The panes empty and disabled (no library) or enabled.
    void EnableLibraryPanes(bool enable);
    // The element list, component list, element view and window redrawn.
    void RedrawViews();
    // The keyboard to the pane of the main window (a field, a list, the element view); a
    // pane that is not there takes nothing.
    void FocusPane(std::int32_t paneID);
    // The previous (-1) or next (1) point of the active polygon selected.
    void SelectPolyPoint(int step);
    // The element view's zoom, a step in or out.
    void ZoomIn();
    void ZoomOut();

    // ===== The main window as a window (App_QVEWindow.cpp)
    bool MainWindowShown() const;
    // The window's zoom: its standard state and back.
    void ZoomMainWindow();

protected:
    void StartUp() override;
    bool AttemptQuitSelf(std::int32_t saveOption) override;
    void ShowAboutBox() override;

private:
    void RunCommandHandler(const SKBECommandRow& row, CommandT command, void* ioParam);
    void LoadLanguageResources();
    void MakeMenuBar();
    void StartUp_InitGUI();
    void PositionMainWindow();
    // The open library, owned here and borrowed by the editing state.
    void AdoptLibrary(std::unique_ptr<CRailSet> library);
    // The editing state without a library (the library released, the pointers cleared).
    void ForgetLibrary();

    std::unique_ptr<CKBEPrefs> mPrefs;
    std::unique_ptr<CRailSet> mLibrary;
    std::unique_ptr<LMenuBar> mMenuBar;
    std::unique_ptr<CQtMenuBar> mQtMenuBar;
    std::unique_ptr<LMouseTracker> mMouseTracker;
    std::unique_ptr<CKBELayerNameResolver> mLayerNameResolver;
    // Libraries dropped on the main window; goes before the window.
    std::unique_ptr<CKBELibraryDropTarget> mDropTarget;
    // The class library owns the window.
    LWindow* mMainWindow = nullptr;
    // Hears the window's controls and shows the editing state in it.
    std::unique_ptr<CKBEMainWindow> mPanes;
    std::filesystem::path mCurrentFile;
    // How the position fields of a component are read and written (1 to 4).
    std::int16_t mPositioningMode = 1;
    // The manufacturer last entered or chosen (Mac Roman).
    std::string mLastManufacturer = "-";
    bool mProgramConstructed = false;
    bool mStarted = false;
};
