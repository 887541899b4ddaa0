#include "app/AppQuorvel.h"

#include "Source/Layers/CLayer.h"
#include "Source/Layers/CQVLayerNameResolver.h"
#include "Source/Layouts/Actions/CQVUndoAttachment.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Stock/CStock.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "Source/TrackLibraries/CRailsetFolder.h"
#include "app/Dialogs/CAboutDialog.h"
#include "app/Dialogs/CSnapRegionPane.h"
#include "app/Palette/CRSHorizontalPalette.h"
#include "app/Palette/CRSPaletteActionWindows.h"
#include "app/Palette/CRSVerticalPalette.h"
#include "app/QuorvelCommands.h"
#include "app/Toolbar/UToolbarStartUp.h"
#include "foundation/CBundle/CBundle.h"
#include "foundation/CBundle/CQVBundle.h"
#include "foundation/CCommanderView/CCommanderView.h"
#include "foundation/CErr/CErr.h"
#include "foundation/CErr/CErrorLogManager.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUResources/VKUResources.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "foundation/VKUStr/VKUStr.h"
#include "foundation/VKUWindowPositioning/VKUWindowPositioning.h"
#include "output/Print/CPixelSizePane.h"
#include "output/Printing/UPrintClasses.h"
#include "output/View3D/COpenGLPane.h"
#include "platform/framework/CSafeFileWriter.h"
#include "platform/framework/LCMAttachment.h"
#include "platform/framework/LControl.h"
#include "platform/framework/LMenuBar.h"
#include "platform/framework/LMouseTracker.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"
#include "platform/qt/CQtMenuBar.h"
#include "platform/qt/UQtStartup.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/CPreferencesStore.h"
#include "platform/system/LClipboard.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"
#include "platform/system/services/IAlertService.h"
#include "ui/canvas/Canvas/CBackgroundView.h"
#include "ui/canvas/Canvas/UWorksheetWindow.h"
#include "ui/canvas/HeightProfile/CHeightProfilePane.h"
#include "ui/canvas/Info/CInfoWindow.h"
#include "ui/canvas/Layers/CLayerPalette.h"
#include "ui/canvas/Menus/CQVCMAttachment.h"
#include "ui/canvas/Painters/CPatternManager.h"
#include "ui/canvas/Tools/CJointSelector.h"
#include "ui/canvas/Tools/CQVAppLocker.h"
#include "ui/canvas/Tools/CToolMode.h"
#include "ui/canvas/TrackDialogs/CFlexTrackChooserDialog.h"
#include "ui/canvas/UCanvasClasses.h"
#include "ui/toolkit/attachments/CKeyLockAttachment.h"
#include "ui/toolkit/dialogs/VKMsgWindow.h"
#include "ui/toolkit/help/CHelpMenuAttachment.h"
#include "ui/toolkit/help/VKToolTip.h"
#include "ui/toolkit/printing/LPrintSetup.h"
#include "ui/toolkit/resources/CQVIconFactory.h"
#include "ui/toolkit/resources/CQVWindows.h"
#include "ui/toolkit/resources/UProgramResources.h"
#include "ui/toolkit/toolbar/CStatusBar.h"

#include <QMenuBar>
#include <QProcess>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

// Start-up and shut-down of the program and its exception reports.

namespace
{

constexpr ResIDT kMenuBarID = 128;
constexpr ResIDT kRotationMenuID = 231;
constexpr ResIDT kHelpMenuID = 270;
// Command, Option and Control make menu keys.
constexpr std::uint16_t kMenuModifierKeys = 0x1900;
constexpr std::int32_t kTurnLeftIcon = 4;
constexpr std::int32_t kTurnRightIcon = 3;

constexpr std::uint32_t kSleepTicks = 3;
// About 1/15 second.
constexpr std::uint32_t kMouseTrackerTicks = 4;
constexpr std::int32_t kHelpTagTicks = 90;
constexpr std::int16_t kHelpTagOffsetH = 5;
constexpr std::int16_t kHelpTagOffsetV = 20;

// The 16-bit rectangle the preferences and the editing state keep: a coordinate beyond
// 16 bits is held at the nearest one that fits rather than wrapped.
Rect ToStoredRect(const SRect32& bounds)
{
    const auto fit = [](std::int32_t value) {
        return std::int16_t(std::clamp<std::int32_t>(value, INT16_MIN, INT16_MAX));
    };
    return Rect{fit(bounds.top), fit(bounds.left), fit(bounds.bottom), fit(bounds.right)};
}

// The worksheet window stays on the screen without a layout (it carries the menu bar), so
// whether Close is enabled is the application's question (a layout is open), not the window's
// (it is shown).
class CCloseStatusOfApplication : public LAttachment
{
public:
    explicit CCloseStatusOfApplication(LCommander& application)
        : LAttachment(msg_CommandStatus, true), mApplication(application)
    {
    }

protected:
    void ExecuteSelf(MessageT, void* ioParam) override
    {
        auto* status = static_cast<SCommandStatus*>(ioParam);
        SetExecuteHost(status == nullptr || status->command != cmd_Close || status->enabled == nullptr);
        if (GetExecuteHost()) {
            return;
        }
        bool usesMark = false;
        std::uint16_t mark = 0;
        std::string name;
        mApplication.FindCommandStatus(cmd_Close, *status->enabled, status->usesMark ? *status->usesMark : usesMark,
                                       status->mark ? *status->mark : mark, status->name ? *status->name : name);
    }

private:
    LCommander& mApplication;
};

AppQuorvel::TSystemCheck& SystemCheck()
{
    static AppQuorvel::TSystemCheck check;
    return check;
}

// Where files can be made only with a name, a killed save leaves a hidden file beside its
// target: each start clears the folders this program saves into of those of this user.
void RemoveLeftOverSaveFiles(const CQVPrefs& prefs)
{
    std::set<std::filesystem::path> folders{Program::ApplicationSupportFolder(false),
                                            Program::PreferencesFolder(false)};
    for (const std::filesystem::path& recent : prefs.recentFiles) {
        if (!recent.empty()) {
            folders.insert(recent.parent_path());
        }
    }
    for (const std::filesystem::path& folder : folders) {
        if (!folder.empty()) {
            CSafeFileWriter::RemoveLeftOverFiles(folder);
        }
    }
}

// The companion news program, when the bundle holds it: the executable "Tidings" in the bundle
// folder itself (<bundle>/Tidings), started on its own without arguments. Its absence, or a
// failed start, is silent.
void LaunchTidings()
{
    std::filesystem::path program;
    if (CBundle::Instance()->GetFSRefForResource("Tidings", {}, program)) {
        QProcess::startDetached(QString::fromStdString(program.string()), {});
    }
}

// Escape breaks off a running joint selection, as a click beside every joint does. It sees
// the key before the locker's key disabler refuses it, and lives as long as the application,
// so the unlock that the cancelling does never deletes it while it runs.
class CJointSelectionEscape : public LAttachment
{
public:
    CJointSelectionEscape() : LAttachment(msg_KeyPress, true) {}

protected:
    void ExecuteSelf(MessageT, void* ioParam) override
    {
        SetExecuteHost(true);
        const auto* event = static_cast<const EventRecord*>(ioParam);
        if (event == nullptr || !IsPlainEscape(*event) ||
            CJointSelector::Instance().GetMode() == CJointSelector::kNoSelection) {
            return;
        }
        SetExecuteHost(false);
        CBackgroundView::CancelJointSelection();
        if (EData.edCanvas != nullptr) {
            EData.edCanvas->Refresh();
        }
    }
};
} // namespace

AppQuorvel::AppQuorvel()
{
    CQVAppLocker::Instance().SetApplication(this);
    CJointSelector::Instance().AddListener(this);
}

AppQuorvel::~AppQuorvel()
{
    if (mProgramConstructed) {
        StoreWindowBounds();
        mPrefs.SetCurrentAppVersion();
        // Qt's own texts go back to English with the program that chose their language.
        UQtStartup::UseLanguage({});
    }
    if (mStarted) {
        CQVWindows::SetPreferenceLookup({});
    }
    if (mActionWindows && &ActionWindows::Get() == mActionWindows.get()) {
        ActionWindows::Install(nullptr);
    }
    delete mRSPalette;
    mRSPalette = nullptr;
    mQtMenuBar.reset();
    if (mProgramConstructed && EData.edPrefs == &mPrefs) {
        EData.edPrefs = nullptr;
    }
    if (mMouseTracker) {
        mMouseTracker->Stop();
    }
    mMouseTracker.reset();
    if (mLayerNameResolver && CLayer::GetLayerNameResolver() == mLayerNameResolver.get()) {
        CLayer::ConfigureLayerNameResolver(nullptr);
    }
    if (&FlexTrackChooser::Get() == &CFlexTrackChooserDialog::Instance()) {
        FlexTrackChooser::Install(nullptr);
        CFlexTrackChooserDialog::Instance().SetCommander(nullptr);
    }
    CQVAppLocker& locker = CQVAppLocker::Instance();
    if (locker.GetApplication() == this) {
        locker.Reset();
    }
}

// --- The constructor's steps

void AppQuorvel::SetSystemCheck(TSystemCheck check)
{
    SystemCheck() = std::move(check);
}

const char* AppQuorvel::LanguageFileName(int language)
{
    return language == 2 ? "de.qv" : "en.qv";
}

void AppQuorvel::ConstructProgram()
{
    mProgramConstructed = true;
    LoadLanguageResources();
    // A refused import of older preferences, told now that there are words for it.
    VKUAlerts::ShowHeldAlerts();
    mPrefs.PruneMissingRecentFiles();
    EData.Initialize();
    // The palette, the stock and every layout read the libraries they use again.
    CRailSet::TellDamageOncePerFile(true);
    CheckSystem();
    RegisterClasses();
    // The window layouts, menus and colour tables, checked against the classes and texts.
    UProgramResources::LoadLayoutsOrEnd(VKUResources::kPlannerLayoutFile);
    // New shapes and pieces start in the first colour of the colour palette.
    const std::optional<SColorTableResource> colors = UReanimator::GetColorTable(clut_Colors);
    CErr::CheckNull(colors ? &*colors : nullptr, __PRETTY_FUNCTION__, "Invalid CTabHandle");
    EData.edColor = colors->colors.front();
    SetSleepTime(kSleepTicks);
    // Joining track ends with flex track asks the user for the piece in this dialog.
    CFlexTrackChooserDialog::Instance().SetCommander(this);
    FlexTrackChooser::Install(&CFlexTrackChooserDialog::Instance());
}

void AppQuorvel::LoadLanguageResources()
{
    UProgramResources::LoadLanguageOrEnd(LanguageFileName(mPrefs.language));
}

void AppQuorvel::CheckSystem()
{
    const short failure = SystemCheck() ? SystemCheck()() : 0;
    if (failure != 0) {
        ShowFatalStartupAlert(failure);
    }
}

void AppQuorvel::ShowFatalStartupAlert(short messageIndex)
{
    AlertService::Get().ShowAlert(EAlertLevel::Note, VKUStr::GetCStrFromIndString(txt_FatalTitle),
                                  VKUStr::GetCStrFromIndString(ProgramText(messageIndex)));
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

void AppQuorvel::RegisterClasses()
{
    URegistrar::RegisterStandardClasses();
    URegistrar::RegisterAttachmentClass(MakeFourCharCode("cmat"), {{"commands", EAttributeType::Integer, 0, 32767}},
                                        [](const SResourceObject& object, const SCreateContext&) {
                                            return std::make_unique<LCMAttachment>(ResIDT(object.Number("commands")));
                                        });
    URegistrar::RegisterViewClass(
        MakeFourCharCode("CmVw"), {}, [](const SResourceObject& object, const SCreateContext&) {
            return std::make_unique<CCommanderView>(object.paneInfo, UReanimator::ViewInfoOf(object));
        });
    // The toolkit's and the canvas's panes and attachments, then the shell's own dialog
    // classes, the 3D view's pane and the printout's panes.
    UCanvasClasses::RegisterClasses();
    CSnapRegionPane::RegisterClass();
    CPixelSizePane::RegisterClass();
    COpenGLPane::RegisterClass();
    UPrintClasses::RegisterClasses();
}

// --- Start-up

void AppQuorvel::StartUp()
{
    const char* function = __PRETTY_FUNCTION__;
    // The windows, tools and the first worksheet read many preferences: the file is looked
    // at once for all of them.
    const CPreferencesStore::StReadSession preferences(Program::Identity().identifier);
    Startup_CheckCreateAppSupportFolder();
    RemoveLeftOverSaveFiles(mPrefs);

    auto clipboard = std::make_unique<LClipboard>();
    CErr::CheckNull(clipboard.get(), function, "Failed to create LClipboard instance");
    AdoptAttachment(std::move(clipboard));

    if (CQVUndoAttachment* undo = CQVUndoAttachment::Instance()) {
        undo->AddListener(this);
        AddAttachment(undo);
    }

    auto contextMenus = std::make_unique<CQVCMAttachment>();
    CErr::CheckNull(contextMenus.get(), function, "Failed to construct CQVCMAttachment instance");
    AdoptAttachment(std::move(contextMenus));

    EData.edPrefs = &mPrefs;
    // The windows follow the visibility this run's Window menu gives them, not the values
    // stored at the last shut-down.
    CQVWindows::SetPreferenceLookup([this](const std::string& key) {
        const bool* preference = VisibilityPreferenceOfKey(key);
        return preference != nullptr && *preference;
    });
    mLayerNameResolver = std::make_unique<CQVLayerNameResolver>();
    CLayer::ConfigureLayerNameResolver(mLayerNameResolver.get());

    if (CStock* stock = CStock::Instance()) {
        stock->Load(mPrefs.stockFileName);
    }
    CPatternManager::Instance()->LoadPatterns();

    if (!CRailsetFolder::CheckRailsetsFolderAtStartUp()) {
        // The folder service has told the user why; a program without libraries cannot run.
        std::fflush(nullptr);
        std::_Exit(EXIT_FAILURE);
    }

    CreateRailsetPalette();
    StartUp_CreateWindows();
    StartUp_AttachContextMenus();
    StartUp_InitGUI();
    StartUp_FinishMenus();
    StartUp_LinkListeners();
    RestoreWindowState();

    auto keyLock = std::make_unique<CKeyLockAttachment>(mWorksheetWindow);
    CErr::CheckNull(keyLock.get(), function, "Failed to construct CKeyLockAttachment instance");
    AdoptAttachment(std::move(keyLock));
    AdoptAttachment(std::make_unique<CJointSelectionEscape>());

    // Shown by the first worksheet (below).
    mPaletteToRestore = mPrefs.defaultRSName;
    CQVAppLocker::Instance().SetApplication(this);

    mMouseTracker = std::make_unique<LMouseTracker>();
    mMouseTracker->Start(kMouseTrackerTicks);

    // Help tags are always on here: the system has no switch that turns them off.
    VKToolTip& tags = VKToolTip::Instance();
    tags.SetDisplayTime(kHelpTagTicks);
    tags.SetOffsets(kHelpTagOffsetH, kHelpTagOffsetV);

    if (mPrefs.autoOpenLastWS) {
        OpenLastWorksheet();
    } else {
        NewWorksheet();
    }
    if (mPaletteToRestore) {
        ShowPaletteLibraryForWorksheet();
    }
    ShowWindowsFromPrefs();
    // The worksheet window carries the menu bar: it is always there, with or without a
    // worksheet.
    if (!mWorksheetWindow->IsShown()) {
        mWorksheetWindow->Show();
        mWorksheetWindow->Select();
    }
    OfferErrorLog();
    CStatusBar::Instance().ShowText(StartUpStatusText());
    mStarted = true;
    LaunchTidings();
}

std::string AppQuorvel::StartUpStatusText()
{
    const std::string& version = Program::Identity().version;
    const std::string suffix = VKUStr::GetCStrFromIndString(txt_VersionSuffix);
    // The version as a length-limited string, as the old version resource held it.
    return VKUStr::FormatIndString(txt_VersionFormat, int(std::min<std::size_t>(version.size(), 255)), version.c_str(),
                                   UDisplayFormat::CompilerDate(Program::BuildDate()).c_str(), suffix.c_str());
}

void AppQuorvel::Startup_CheckCreateAppSupportFolder()
{
    if (Program::ApplicationSupportFolder(true).empty()) {
        CErr::CheckNull(nullptr, __PRETTY_FUNCTION__, "Failed to access 'Quorvel' folder in 'Application Support'");
    }
}

void AppQuorvel::CreateRailsetPalette()
{
    delete mRSPalette;
    mRSPalette = nullptr;
    // The vertical palette fits itself to the screen.
    SRect32 available;
    VKUWindowPositioning::GetBoundsForCurrentDevice(available);
    EData.edScreenBounds = ToStoredRect(available);
    constexpr int kFirstFilterScale = 16;
    if (mPrefs.rsPaletteOrientation == 1) {
        mRSPalette = new CRSHorizontalPalette(kFirstFilterScale, this, this);
    } else {
        mRSPalette = new CRSVerticalPalette(kFirstFilterScale, this, this);
    }
    mRailsetPaletteWindow = mRSPalette->GetWindow();
    HideOnClose(mRailsetPaletteWindow, CQVWindows::kRailsetPalette);
    if (!mActionWindows) {
        mActionWindows = std::make_unique<CRSPaletteActionWindows>([this] { return mRSPalette; });
        ActionWindows::Install(mActionWindows.get());
    }
}

void AppQuorvel::RegisterWindow(std::int32_t windowID, LWindow* window, const char* failure)
{
    CErr::CheckNull(window, "void AppQuorvel::StartUp_CreateWindows()", failure);
    CQVWindows::Instance().RegisterWindow(windowID, window);
}

void AppQuorvel::StartUp_AttachContextMenus()
{
    for (LWindow* window : {mWorksheetWindow, mRailsetPaletteWindow, mToolbarWindow, mColorPaletteWindow,
                            mLayerPaletteWindow, mInfoWindow}) {
        AttachContextMenu(window);
    }
}

void AppQuorvel::AttachContextMenu(LWindow* window)
{
    if (window == nullptr) {
        return;
    }
    auto contextMenu = std::make_unique<CQVCMAttachment>();
    CErr::CheckNull(contextMenu.get(), "void AppQuorvel::AttachContextMenu(LWindow*)",
                    "Failed to construct CQVCMAttachment instance");
    window->AdoptAttachment(std::move(contextMenu));
}

void AppQuorvel::StartUp_CreateWindows()
{
    mToolbarWindow = LWindow::CreateWindow(CQVWindows::kToolbar, this);
    RegisterWindow(CQVWindows::kToolbar, mToolbarWindow, "Failed to create kWin_Toolbar");
    std::unique_ptr<LWindow> worksheet = UWorksheetWindow::Make(this);
    mWorksheetWindow = worksheet ? LWindow::Adopt(std::move(worksheet)) : nullptr;
    RegisterWindow(CQVWindows::kWorksheetWindow, mWorksheetWindow, "Failed to create kWin_Worksheet");
    if (mWorksheetWindow != nullptr) {
        mWorksheetWindow->AdoptAttachment(std::make_unique<CCloseStatusOfApplication>(*this));
    }
    mInfoWindow = LWindow::CreateWindow(CQVWindows::kInformationWindow, this);
    RegisterWindow(CQVWindows::kInformationWindow, mInfoWindow, "Failed to create kWin_Information");
    mColorPaletteWindow = LWindow::CreateWindow(CQVWindows::kColorPalette, this);
    RegisterWindow(CQVWindows::kColorPalette, mColorPaletteWindow, "Failed to create kWin_ColorPalette");
    std::unique_ptr<LWindow> layers = CLayerPalette::MakeWindow(this);
    mLayerPaletteWindow = layers ? LWindow::Adopt(std::move(layers)) : nullptr;
    RegisterWindow(CQVWindows::kLayerPalette, mLayerPaletteWindow, "Failed to create kWin_LayerPalette");
    mRailsetPaletteWindow = CQVWindows::Instance().GetWindow(CQVWindows::kRailsetPalette);
    CErr::CheckNull(mRailsetPaletteWindow, "void AppQuorvel::StartUp_CreateWindows()",
                    "Failed to fetch railset palette window");

    for (const auto& [window, id] : {std::pair{mInfoWindow, CQVWindows::kInformationWindow},
                                     std::pair{mColorPaletteWindow, CQVWindows::kColorPalette},
                                     std::pair{mLayerPaletteWindow, CQVWindows::kLayerPalette}}) {
        HideOnClose(window, id);
    }

    SRect32 available;
    VKUWindowPositioning::GetBoundsForCurrentDevice(available);
    EData.edScreenBounds = ToStoredRect(available);
    ArrangeWindows(true, false);
}

void AppQuorvel::StartUp_InitGUI()
{
    const char* function = __PRETTY_FUNCTION__;
    CErr::CheckNull(mWorksheetWindow, function, "No Worksheet window");
    CErr::CheckNull(mToolbarWindow, function, "No Toolbar window");
    CErr::CheckNull(mInfoWindow, function, "No Info window");
    CErr::CheckNull(mColorPaletteWindow, function, "No Color Palette");
    CErr::CheckNull(mLayerPaletteWindow, function, "No Layer Palette");

    auto* canvas = dynamic_cast<CBackgroundView*>(mWorksheetWindow->FindPaneByID(CBackgroundView::kPaneID));
    CErr::CheckNull(canvas, function, "Can't find kWSBackgroundView");
    EData.edCanvas = canvas;
    auto* profile = dynamic_cast<CHeightProfilePane*>(mWorksheetWindow->FindPaneByID(kHeightProfilePane));
    CErr::CheckNull(profile, function, "Can't find kWSHiProfilePane");
    profile->AttachWorksheetView(CBackgroundView::kPaneID);
    CDDItem::sBroadcaster.AddListener(profile);
    canvas->AddListener(profile);
    if (CQVUndoAttachment* undo = CQVUndoAttachment::Instance()) {
        undo->AddListener(profile);
    }

    CStatusBar::Instance().Initialize(mToolbarWindow);
    Startup_InitializeToolbar();
    CToolMode::Instance().SwitchToMode(kToolArrow, true);
    Startup_InitColorPalette();
    CLayerPalette::Instance();
    CInfoWindow::Instance().Update();
}

void AppQuorvel::Startup_InitializeToolbar()
{
    const UToolbarStartUp::SToolbarControls controls = UToolbarStartUp::InitializeToolbar(this, this, mPrefs);
    mColorCtrl = controls.color;
    mLineWidthCtrl = controls.lineWidth;
}

void AppQuorvel::Startup_InitColorPalette()
{
    UToolbarStartUp::InitColorPalette(mColorCtrl);
}

void AppQuorvel::StartUp_CreateMenuBar()
{
    mMenuBar = LMenuBar::MakeMenuBar(kMenuBarID);
    if (!mMenuBar) {
        // A layout file without the program's menu bar still gets an (empty) one.
        mMenuBar = std::make_unique<LMenuBar>();
    }
    mQtMenuBar = std::make_unique<CQtMenuBar>(*mMenuBar, *mWorksheetWindow);
}

void AppQuorvel::StartUp_FinishMenus()
{
    const char* function = __PRETTY_FUNCTION__;
    StartUp_CreateMenuBar();
    LMenuBar* menuBar = LMenuBar::GetCurrentMenuBar();
    CErr::CheckNull(menuBar, function, "LMenuBar::GetCurrentMenuBar() failed");
    menuBar->SetModifierKeys(kMenuModifierKeys);

    if (LMenu* rotations = menuBar->FetchMenu(kRotationMenuID)) {
        CQVIconFactory& icons = CQVIconFactory::Instance();
        CErr::CheckNull(icons.GetIcon(kTurnLeftIcon), function, "Failed to get kQVIconID_TurnLeft icon");
        CErr::CheckNull(icons.GetIcon(kTurnRightIcon), function, "Failed to get kQVIconID_TurnRight icon");
        const std::string turnLeft = std::filesystem::path(CQVIconFactory::kIconFiles[kTurnLeftIcon]).stem().string();
        const std::string turnRight = std::filesystem::path(CQVIconFactory::kIconFiles[kTurnRightIcon]).stem().string();
        // By the item's command, so that a separator between the turns changes nothing.
        for (std::int16_t item = 1; item <= rotations->CountItems(); ++item) {
            const CommandT command = rotations->CommandFromIndex(item);
            if (command >= cmd_FirstFixedRotation && command <= cmd_LastFixedRotation) {
                rotations->SetItemIcon(item, command < cmd_FirstRightRotation ? turnLeft : turnRight);
            }
        }
    }
    // Our own Help menu takes the place of the system's.
    if (const auto file = UReanimator::GetResources(); file && file->FindMenu(kHelpMenuID) != nullptr) {
        AdoptAttachment(std::make_unique<CHelpMenuAttachment>(kHelpMenuID));
    }
    UpdateRecentMenu(false);
}

void AppQuorvel::StartUp_LinkListeners()
{
    for (LWindow* window : {mRailsetPaletteWindow, mInfoWindow, mColorPaletteWindow}) {
        if (window != nullptr) {
            LControl::LinkListenerToControls(this, window);
        }
    }
    // The worksheet window passes its controls' messages on, and asks (99999) instead of
    // closing: linked to its controls as well, the application would hear them twice.
    if (auto* worksheetWindow = dynamic_cast<VKMsgWindow*>(mWorksheetWindow)) {
        worksheetWindow->AddListener(this);
    } else if (mWorksheetWindow != nullptr) {
        LControl::LinkListenerToControls(this, mWorksheetWindow);
    }
    CDDItem::sBroadcaster.AddListener(this);
    if (auto* canvas = dynamic_cast<CBackgroundView*>(EData.edCanvas)) {
        canvas->AddListener(this);
    }
    // The joint selector has heard the application since it was made.
    CLayerPalette::Instance().AddListener(this);
}

void AppQuorvel::OfferErrorLog()
{
    const std::string& address = Program::Identity().supportAddress;
    CErrorLogManager log;
    log.OfferToSendErrorLog(address, MacRoman::ToUtf8(VKUStr::GetCStrFromIndString(txt_ErrorLogTitle)),
                            MacRoman::ToUtf8(VKUStr::FormatIndString(txt_ErrorLogText, address.c_str())));
    log.DeleteErrorLog();
}

// --- Shut-down and reports

void AppQuorvel::StoreWindowBounds()
{
    const std::pair<std::int32_t, Rect*> windows[] = {{CQVWindows::kRailsetPalette, &mPrefs.winBoundsRSPalette},
                                                      {CQVWindows::kInformationWindow, &mPrefs.winBoundsInfo},
                                                      {CQVWindows::kColorPalette, &mPrefs.winBoundsColorPalette},
                                                      {CQVWindows::kLayerPalette, &mPrefs.winBoundsLayer}};
    for (const auto& [id, stored] : windows) {
        if (const LWindow* window = CQVWindows::Instance().GetWindow(id)) {
            *stored = ToStoredRect(window->GetGlobalBounds());
        }
    }
}

bool AppQuorvel::AttemptQuitSelf(std::int32_t /*saveOption*/)
{
    return CloseWorksheetAsking(true);
}

void AppQuorvel::ShowAboutBox()
{
    CAboutDialog::Instance().Execute(this);
}

void AppQuorvel::ReportException(const LException& exception)
{
    char text[256];
    std::snprintf(text, sizeof text, "LException caught:\r\r  %ld\r  \"%s\"\r", long(exception.GetErrorCode()),
                  exception.GetErrorString().c_str());
    VKUAlerts::ShowInternalError(text);
}

void AppQuorvel::ReportExceptionCode(std::int32_t errorCode)
{
    char text[256];
    std::snprintf(text, sizeof text, "ExceptionCode caught:\r\r  %ld\r", long(errorCode));
    VKUAlerts::ShowInternalError(text);
}
