#include "editor/app/App_QVE.h"

#include "Source/Layers/CLayer.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "editor/app/CKBELayerNameResolver.h"
#include "editor/app/CKBELibraryDropTarget.h"
#include "editor/app/KitbenchIds.h"
#include "editor/app/UKBEClasses.h"
#include "editor/dialogs/UDialogCommands.h"
#include "editor/model/CGlobalEdData.h"
#include "editor/windows/CKBEMainWindow.h"
#include "foundation/CBundle/CQVBundle.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUResources/VKUResources.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LAttachment.h"
#include "platform/framework/LMenuBar.h"
#include "platform/framework/LMouseTracker.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/ResourceFile.h"
#include "platform/framework/StDialogHandler.h"
#include "platform/framework/UReanimator.h"
#include "platform/qt/CQtMenuBar.h"
#include "platform/qt/UQtStartup.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/LClipboard.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"
#include "ui/toolkit/dialogs/VKMsgWindow.h"
#include "ui/toolkit/fields/VKUPP.h"
#include "ui/toolkit/help/CHelpMenuAttachment.h"
#include "ui/toolkit/help/VKToolTip.h"
#include "ui/toolkit/resources/UProgramResources.h"

#include <QMenuBar>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// Start-up and shut-down of the library editor, its language and layout files, the menu bar
// and the events it is sent.

namespace fs = std::filesystem;

namespace
{
constexpr double kMinItemViewZoom = 0.25;
constexpr double kMaxItemViewZoom = 5.0;
// Command, Option and Control make menu keys.
constexpr std::uint16_t kMenuModifierKeys = 0x1900;
// About 1/15 second.
constexpr std::uint32_t kMouseTrackerTicks = 4;
// Help tags stay 15 seconds.
constexpr std::int32_t kHelpTagDisplayTicks = 15 * 60;
constexpr const char* kTemplateFile = "DescriptionTemplate.xml";
// The about box: the version and the processor; the date the program was built.
constexpr const char* kAboutVersionFormat = "Kitbench %s (%s)";
constexpr const char* kAboutBuildDateFormat = "(%s)";

// The main window's close box closes the library, or quits without one; the Close item of
// the File menu only closes a library, so its status is the library's, not the window's.
class CCloseItemStatus : public LAttachment
{
public:
    CCloseItemStatus() : LAttachment(msg_CommandStatus, true) {}

protected:
    void ExecuteSelf(MessageT, void* ioParam) override
    {
        auto* status = static_cast<SCommandStatus*>(ioParam);
        SetExecuteHost(true);
        if (status != nullptr && status->command == cmd_Close && status->enabled != nullptr) {
            *status->enabled = CGlobalEdData::gdRailSet != nullptr;
            SetExecuteHost(false);
        }
    }
};
} // namespace

App_QVE::App_QVE() : mPrefs(std::make_unique<CKBEPrefs>())
{
    mMouseTracker = std::make_unique<LMouseTracker>();
    CGlobalEdData::gdMainWindow = nullptr;
}

App_QVE::~App_QVE()
{
    if (mMainWindow != nullptr && mStarted) {
        const SRect32 bounds = mMainWindow->GetGlobalBounds();
        const auto fit = [](std::int32_t value) {
            return std::int16_t(std::clamp<std::int32_t>(value, INT16_MIN, INT16_MAX));
        };
        mPrefs->windowBounds = Rect{fit(bounds.top), fit(bounds.left), fit(bounds.bottom), fit(bounds.right)};
    }
    if (mStarted) {
        const double zoom = std::clamp(CGlobalEdData::gdItVwZoom, kMinItemViewZoom, kMaxItemViewZoom);
        mPrefs->zoom = SInt32(std::trunc(zoom * 100.0));
    }
    // The library goes without asking: quitting asked already.
    ForgetLibrary();
    CGlobalEdData::gdModified = false;
    mDropTarget.reset();
    if (mMouseTracker) {
        mMouseTracker->Stop();
    }
    mMouseTracker.reset();
    mQtMenuBar.reset();
    if (mLayerNameResolver && CLayer::GetLayerNameResolver() == mLayerNameResolver.get()) {
        CLayer::ConfigureLayerNameResolver(nullptr);
    }
    if (CGlobalEdData::gdPrefs == mPrefs.get()) {
        CGlobalEdData::gdPrefs = nullptr;
    }
    CGlobalEdData::gdMainWindow = nullptr;
    if (mProgramConstructed) {
        // Qt's own texts go back to English with the program that chose their language.
        UQtStartup::UseLanguage({});
    }
    // Destroying the preferences writes their file.
    mPrefs.reset();
}

// --- The constructor's steps

const char* App_QVE::LanguageFileName(int language)
{
    return language == 2 ? "de.kbe" : "en.kbe";
}

void App_QVE::ConstructProgram()
{
    mProgramConstructed = true;
    LoadLanguageResources();
    // What reading the preferences found wrong, now that there are words for it.
    VKUAlerts::ShowHeldAlerts();
    RegisterClasses();
    UProgramResources::LoadLayoutsOrEnd(VKUResources::kEditorLayoutFile);
}

void App_QVE::LoadLanguageResources()
{
    UProgramResources::LoadLanguageOrEnd(LanguageFileName(mPrefs->language));
}

void App_QVE::RegisterClasses()
{
    UKBEClasses::RegisterClasses();
}

// --- Start-up

void App_QVE::StartUp()
{
    if (!mStarted) {
        StartUp_QVE(true);
    }
}

void App_QVE::StartUp_QVE(bool reopenLastLibrary)
{
    if (mStarted) {
        return;
    }
    const char* function = __PRETTY_FUNCTION__;
    mPositioningMode = 1;
    mLastManufacturer = "-";
    CGlobalEdData::gdPrefs = mPrefs.get();

    mLayerNameResolver = std::make_unique<CKBELayerNameResolver>();
    CLayer::ConfigureLayerNameResolver(mLayerNameResolver.get());

    if (mPrefs->zoom > 0) {
        CGlobalEdData::gdItVwZoom = std::clamp(mPrefs->zoom / 100.0, kMinItemViewZoom, kMaxItemViewZoom);
    } else {
        CGlobalEdData::gdItVwZoom = 1.0;
    }

    auto clipboard = std::make_unique<LClipboard>();
    CErr::CheckNull(clipboard.get(), function, "Failed to create LClipboard object");
    AdoptAttachment(std::move(clipboard));

    mMainWindow = LWindow::CreateWindow(win_MainWindow, this);
    CErr::CheckNull(mMainWindow, function, "LWindow::CreateWindow() failed for 'kKBEWindow'");
    CGlobalEdData::gdMainWindow = mMainWindow;
    CKBEMainWindow::SHooks hooks;
    hooks.setModified = [this] { SetModified(true); };
    hooks.updateCommandStatus = [this] { CommandStatusChanged(); };
    hooks.formatFileName = [this](const CRailSet& library) {
        return FormatFileName(library.GetFile(), CRailSet::kElementRailsetNameLength);
    };
    hooks.lastManufacturer = &mLastManufacturer;
    // The generator and polygon-scale dialogs fill and change elements for the window.
    UDialogCommands::InstallGeneratorHooks(*this, hooks);
    mPanes = std::make_unique<CKBEMainWindow>(*mMainWindow, std::move(hooks));
    MakeMenuBar();
    LMenuBar* menuBar = LMenuBar::GetCurrentMenuBar();
    CErr::CheckNull(menuBar, function, "LMenuBar::GetCurrentMenuBar() failed");
    menuBar->SetModifierKeys(kMenuModifierKeys);
    UpdateRecentMenu(false);

    if (auto* window = dynamic_cast<VKMsgWindow*>(mMainWindow)) {
        window->AddListener(this);
    }
    mMainWindow->AdoptAttachment(std::make_unique<CCloseItemStatus>());
    mDropTarget = std::make_unique<CKBELibraryDropTarget>(
        mMainWindow, [this](const fs::path& file) { HandleAE_OpenDoc(SAppleEvent{{file}}); });
    PositionMainWindow();
    StartUp_InitGUI();

    mMouseTracker->Start(kMouseTrackerTicks);
    VKToolTip& tags = VKToolTip::Instance();
    tags.SetDisplayTime(kHelpTagDisplayTicks);

    // Our own Help menu: the system has none to add to.
    if (const auto file = UReanimator::GetResources(); file && file->FindMenu(menu_Help) != nullptr) {
        AdoptAttachment(std::make_unique<CHelpMenuAttachment>(menu_Help));
    }

    // No menu bar of the screen here: the main window carries the menus, so it stays shown
    // with or without a library.
    mMainWindow->SetDescriptor(Program::Identity().name);
    mMainWindow->Show();
    mMainWindow->Select();
    mStarted = true;
    if (reopenLastLibrary && mPrefs->startupAction == 2) {
        ReopenLastLibrary();
    }
    EnableLibraryPanes(CGlobalEdData::gdRailSet != nullptr);
    CommandStatusChanged();
}

void App_QVE::MakeMenuBar()
{
    const char* function = __PRETTY_FUNCTION__;
    mMenuBar = LMenuBar::MakeMenuBar(menu_MenuBar);
    CErr::CheckNull(mMenuBar.get(), function, "LMenuBar constructor failed");
    CErr::CheckNull(mMenuBar->FetchMenu(menu_File), function, "Failed to fetch File-Menu");
    CErr::CheckNull(mMenuBar->FetchMenu(menu_Edit), function, "Failed to fetch Edit-Menu");
    LMenu* elementMenu = mMenuBar->FetchMenu(menu_Element);
    CErr::CheckNull(elementMenu, function, "Failed to fetch kElementMenu");
    // Quit and Preferences stay in File and Edit: there is no application menu to take them.
    // Without the template beside the bundle's programs, descriptions cannot be filled in.
    std::error_code error;
    if (!fs::is_regular_file(Program::BundleDir() / kTemplateFile, error)) {
        const std::int16_t item = elementMenu->IndexFromCommand(cmd_DescriptionFromTemplate);
        if (item > 0) {
            elementMenu->RemoveItem(item);
            if (item > 1 && elementMenu->GetItem(item - 1) != nullptr && elementMenu->GetItem(item - 1)->separator) {
                elementMenu->RemoveItem(item - 1);
            }
        }
    }
    mQtMenuBar = std::make_unique<CQtMenuBar>(*mMenuBar, *mMainWindow);
}

void App_QVE::PositionMainWindow()
{
    const Rect& stored = mPrefs->windowBounds;
    if (mPrefs->windowPlacement == 2 && stored.bottom + stored.right > 0 && stored.bottom > stored.top &&
        stored.right > stored.left) {
        mMainWindow->DoSetBounds(SRect32{stored.top, stored.left, stored.bottom, stored.right});
    } else {
        // The window is not shown yet: showing it takes the standard state again with its
        // whole frame.
        mMainWindow->Zoom();
    }
}

void App_QVE::StartUp_InitGUI()
{
    ComputeListZoom();
    UpdateAllDisplays();
}

// --- Events

bool App_QVE::HandleAppleEvent(std::int32_t eventNumber, const SAppleEvent& event)
{
    switch (eventNumber) {
    case ae_OpenDoc:
        HandleAE_OpenDoc(event);
        return true;
    case ae_Preferences:
        ObeyCommand(cmd_Preferences, nullptr);
        return true;
    default:
        return LApplication::HandleAppleEvent(eventNumber, event);
    }
}

void App_QVE::HandleAE_OpenDoc(const SAppleEvent& event)
{
    // A document that comes first starts the program without the last library.
    if (!mStarted) {
        StartUp_QVE(false);
    }
    // One library at a time: only the first file counts.
    if (event.files.empty()) {
        return;
    }
    // A file named on the command line is opened or refused with a message: silence would
    // leave the user with an empty window and no idea why. Only a regular file is read at
    // all (a named pipe would hold the program before its first window).
    const fs::path& file = event.files.front();
    std::error_code error;
    const fs::path absolute = fs::absolute(file, error);
    LoadLibrary(error ? &file : &absolute);
}

void App_QVE::ListenToMessage(MessageT message, void* ioParam)
{
    if (message == VKMsgWindow::msg_CloseRequested) {
        // The window carries the menus: its close box closes the library, or quits, as
        // their commands do.
        ObeyCommand(CGlobalEdData::gdRailSet != nullptr ? cmd_Close : cmd_Quit, nullptr);
        return;
    }
    (void)ioParam;
}

// --- Quitting and the about box

bool App_QVE::AttemptQuitSelf(std::int32_t /*saveOption*/)
{
    if (!AskSaveChanges(true)) {
        return false;
    }
    CloseLibraryWindow();
    return true;
}

void App_QVE::ShowAboutBox()
{
    StDialogHandler handler(win_AboutBox, this);
    LWindow* box = handler.GetDialog();
    CErr::CheckNull(box, __PRETTY_FUNCTION__, "Can't fetch about-window");
    const std::string version = MacRoman::FromUtf8(Program::Identity().version);
    VKUPP::SetLStaticTextValue(
        box, pane_AboutVersion,
        VKUStr::Format(kAboutVersionFormat, version.c_str(), Program::MachineArchitecture().c_str()));
    VKUPP::SetLStaticTextValue(box, pane_AboutBuildDate, VKUStr::Format(kAboutBuildDateFormat, Program::BuildDate()));
    box->Show();
    box->Select();
    for (;;) {
        const MessageT message = handler.DoDialog();
        // OK, Return and Escape close it; so does the end of the event loop.
        if (message == msg_OK || message == msg_Cancel) {
            break;
        }
    }
}

void App_QVE::SetModified(bool modified)
{
    if (CGlobalEdData::gdModified == modified) {
        return;
    }
    CGlobalEdData::gdModified = modified;
    UpdateWindowModifiedState();
    CommandStatusChanged();
}
