#include "app/AppQuorvel.h"

#include "app/QuorvelCommands.h"
#include "ui/toolkit/resources/ToolkitIds.h"

#include "Source/Elements/Utilities/UPriceManager.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/Actions/IActionWindows.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/CRSToSampleWorksheet.h"
#include "Source/Layouts/Utilities/CWSOpUpdateGenericFlexNameDescription.h"
#include "Source/Layouts/Utilities/USyncWSElements.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "app/Palette/CRSPalette.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "foundation/VKUStr/VKUStr.h"
#include "output/URenderWorksheet.h"
#include "platform/framework/LAction.h"
#include "platform/framework/LMenuBar.h"
#include "platform/framework/LView.h"
#include "platform/framework/LWindow.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"
#include "platform/system/Utf8.h"
#include "platform/system/services/IAlertService.h"
#include "platform/system/services/IFileChooser.h"
#include "platform/system/services/ISoundPlayer.h"
#include "platform/system/services/IUrlOpener.h"
#include "ui/canvas/Canvas/CBackgroundView.h"
#include "ui/canvas/Info/CInfoWindow.h"
#include "ui/canvas/Layers/CLayerPalette.h"
#include "ui/toolkit/dialogs/VKUNavServicesDialogs.h"
#include "ui/toolkit/resources/CQVWindows.h"

#include <QBuffer>
#include <QImageWriter>
#include <QUrl>

#include <unistd.h>

#include <cmath>
#include <memory>
#include <system_error>

// Documents: new, open, save, revert, close; recent files; help-menu actions.

namespace fs = std::filesystem;

namespace
{

constexpr FourCharCode kLayoutFileType = MakeFourCharCode("WkSt");
constexpr ResIDT kOpenRecentMenu = 201;
constexpr std::int32_t kBeepTicks = 50;
// The preview's longer side, pixels; drawn this many times larger, then scaled down.
constexpr int kPreviewSize = 128;
constexpr int kPreviewOversampling = 4;
// Titles of the windows and questions.
constexpr const char* kProgramName = "Quorvel";

std::string Text(STextKey text)
{
    return MacRoman::ToUtf8(VKUStr::GetCStrFromIndString(text));
}

// The name the user knows the worksheet by (Mac Roman).
std::string DocumentName(const CWorksheet& worksheet)
{
    std::string name;
    if (!worksheet.GetFileName(name)) {
        name = VKUStr::GetCStrFromIndString(kUntitledLayoutName);
    }
    return name;
}

std::string MacRomanName(const fs::path& file)
{
    return MacRoman::FromUtf8(file.filename().string());
}

// Whether the save can write the file: its folder must take the safe save's temporary
// file, and a file already there must be a writable regular file. Nothing is created or
// truncated: a refused choice leaves the disk as it was.
bool CanWriteLayoutTo(const fs::path& file)
{
    std::error_code error;
    const fs::path folder = file.parent_path().empty() ? fs::current_path(error) : file.parent_path();
    if (error || !fs::is_directory(folder, error) || ::access(folder.c_str(), W_OK | X_OK) != 0) {
        return false;
    }
    const fs::file_status status = fs::status(file, error);
    if (status.type() == fs::file_type::not_found) {
        return true;
    }
    return !error && status.type() == fs::file_type::regular && ::access(file.c_str(), W_OK) == 0;
}

LWindow* WorksheetWindow(LWindow* known)
{
    return known != nullptr ? known : CQVWindows::Instance().GetWindow(CQVWindows::kWorksheetWindow);
}

std::vector<UInt8> EncodePNG(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        return {};
    }
    return std::vector<UInt8>(bytes.begin(), bytes.end());
}
} // namespace

bool AppQuorvel::CloseWorksheetAsking(bool quitting)
{
    // The worksheet window stays while the program runs: closing it empty ends the program.
    if (Worksheet() == nullptr && !quitting) {
        DoQuit();
        return true;
    }
    if (Worksheet() != nullptr && EData.edModified && !AskSaveChanges(quitting)) {
        return false;
    }
    CloseWorksheet();
    return true;
}

bool AppQuorvel::AskSaveChanges(bool quitting)
{
    CWorksheet* worksheet = Worksheet();
    if (worksheet == nullptr) {
        return true;
    }
    // The question's alert would break off a gesture on the layout anyway: ended first, the
    // layout is asked about as it stands, and a gesture never goes on in the next one.
    CBackgroundView::EndLayoutGestures();
    // The name stays on one line: broken after a hyphen or a blank it reads as two words.
    const std::string name = Utf8::KeptOnOneLine(MacRoman::ToUtf8(DocumentName(*worksheet)));
    const std::string question =
        VKUStr::Format(Text(quitting ? txt_SaveQuestionQuitting : txt_SaveQuestionClosing).c_str(), name.c_str());
    const int answer = AlertService::Get().AskWithThreeButtons(kProgramName, question, Text(txt_SaveButton),
                                                               Text(txt_DontSaveButton), Text(txt_CancelButton));
    switch (answer) {
    case 1:
        // Only a save that happened lets the changes go: a failed or cancelled one keeps them.
        return SaveOrSaveAs();
    case 2:
        return true;
    default:
        return false;
    }
}

void AppQuorvel::CloseWorksheet()
{
    if (Worksheet() != nullptr) {
        // Nothing that lives from one event to the next may point into the layout that goes:
        // a drag of its elements, a point dragged, joints picked, the tape (whatever closes it:
        // a command, or a layout handed over by a later start).
        CBackgroundView::EndLayoutGestures();
        // Actions of the worksheet that goes must not stay undoable.
        PostAction(nullptr);
        EData.edWorksheet.reset();
    }
    EData.edModified = false;
    // The window stays (it carries the menu bar), empty, with a canvas that takes nothing.
    if (EData.edCanvas != nullptr) {
        EData.edCanvas->Disable();
        EData.edCanvas->Refresh();
    }
    if (LWindow* window = WorksheetWindow(mWorksheetWindow)) {
        window->SetDescriptor(kProgramName);
        window->SetModifiedMark(false);
    }
    if (CLayerPalette::HasInstance()) {
        CLayerPalette::Instance().ClearLayerList();
    }
    CInfoWindow::UpdateIfAny();
}

bool AppQuorvel::NewWorksheet()
{
    return StartNewWorksheet(true);
}

bool AppQuorvel::StartNewWorksheet(bool showPalettes)
{
    if (Worksheet() != nullptr && EData.edModified && !AskSaveChanges(false)) {
        return false;
    }
    CloseWorksheet();
    EData.edWorksheet = std::make_unique<CWorksheet>();
    if (EData.edCanvas != nullptr) {
        EData.edCanvas->Enable();
    }
    Worksheet_ZoomToFactor(Worksheet()->GetZoomFactor());
    if (showPalettes) {
        ShowPaletteLibraryForWorksheet();
    }
    EData.edModified = false;
    UpdateWindowTitle();
    if (showPalettes) {
        ActionWindows::Get().RebuildLayerPalette(Worksheet()->GetLayerList());
    }
    FitWorksheetWindow();
    if (LWindow* window = WorksheetWindow(mWorksheetWindow)) {
        window->Show();
    }
    return true;
}

void AppQuorvel::ShowPaletteLibraryForWorksheet()
{
    if (mPaletteToRestore) {
        const std::string name = std::move(*mPaletteToRestore);
        mPaletteToRestore.reset();
        if (mRSPalette != nullptr) {
            mRSPalette->RestoreRailset(name);
        }
        return;
    }
    ActionWindows::Get().ReloadRailsetPalette();
}

void AppQuorvel::OpenWorksheet(const fs::path* file)
{
    if (Worksheet() != nullptr && EData.edModified && !AskSaveChanges(false)) {
        return;
    }
    CloseWorksheet();
    fs::path chosen;
    if (file != nullptr) {
        chosen = *file;
    } else if (!VKUNavServicesDialogs::AskChooseFile(chosen, txt_ChooseLayoutPrompt, kLayoutFileType)) {
        // The window stays, empty (closing it quits).
        return;
    }
    // Loading the railset palette's library is slow: it waits until the layout is read.
    if (!StartNewWorksheet(false)) {
        return;
    }
    // Recent entries and the window title hold whole paths, whatever the caller gave.
    std::error_code error;
    const fs::path absolute = fs::absolute(chosen, error);
    if (!error) {
        chosen = absolute;
    }
    CWorksheet* worksheet = Worksheet();
    const CWorksheet::ELoadResult result = worksheet->Load(chosen);
    if (worksheet->GetFSSpec() == nullptr) {
        // Not opened, or opened damaged and unbound: the file leaves the recent list.
        mPrefs.RemoveRecentFile(chosen);
        if (result != CWorksheet::ELoadResult::kDamaged) {
            // The new worksheet stays, empty, with the palettes a new one shows.
            ShowPaletteLibraryForWorksheet();
            ActionWindows::Get().RebuildLayerPalette(worksheet->GetLayerList());
            UpdateRecentMenu(false);
            return;
        }
    } else {
        mPrefs.AddRecentFile(chosen);
    }
    TakePageFormatFromWorksheet();
    // A damaged layout shows what could be read; it stays modified so nothing is lost.
    ShowReadLayout(ELayoutRead::kOpened, result == CWorksheet::ELoadResult::kDamaged);
    UpdateRecentMenu(false);
}

void AppQuorvel::ShowReadLayout(ELayoutRead how, bool modified)
{
    CWorksheet* worksheet = Worksheet();
    if (how != ELayoutRead::kSample) {
        UPriceManager::EnsureWSPriceConsistency(worksheet);
    }
    if (how == ELayoutRead::kOpened) {
        USyncWSElements::SyncWSElementsWithLib(worksheet);
        USyncWSElements::SyncPrefixesWithLib(worksheet);
        CWSOpUpdateGenericFlexNameDescription(worksheet).Execute();
    }
    if (how != ELayoutRead::kSample) {
        // A file's layers come with the last one active, which may be locked or hidden: pieces
        // go onto the first layer that takes them.
        CLayerList* layers = worksheet->GetLayerList();
        if (CLayer* layer = layers != nullptr ? layers->GetFirstUnlockedVisibleLayer() : nullptr) {
            layers->SetActiveLayer(layers->GetIndexOfLayer(layer));
        }
    }
    if (how == ELayoutRead::kReverted) {
        // What was done before the revert is undone by it.
        PostAction(nullptr);
    }
    EData.edModified = modified;
    if (how == ELayoutRead::kSample) {
        // The sample's elements were built, not read: they are placed at the zoom here.
        Worksheet_ZoomToFactor(worksheet->GetZoomFactor());
    } else {
        // The read placed the elements at the file's zoom already: the window only shows it.
        ShowWorksheetZoom(worksheet->GetZoomFactor());
    }
    ActionWindows::Get().RebuildLayerPalette(worksheet->GetLayerList());
    CInfoWindow::UpdateIfAny();
    switch (how) {
    case ELayoutRead::kOpened:
        // Its pieces drawn in the layout's track style and labels, or the library the
        // start-up restores.
        ShowPaletteLibraryForWorksheet();
        break;
    case ELayoutRead::kReverted:
        ActionWindows::Get().ReloadRailsetPalette();
        break;
    case ELayoutRead::kSample:
        // The new worksheet showed it already; the sample changes nothing it draws with.
        break;
    }
    UpdateWindowTitle();
}

void AppQuorvel::OpenLastWorksheet()
{
    const fs::path last = mPrefs.recentFiles[0];
    std::error_code error;
    const bool exists = !last.empty() && fs::exists(last, error);
    if (exists) {
        OpenWorksheet(&last);
    }
    if (Worksheet() == nullptr || Worksheet()->GetFSSpec() == nullptr) {
        // The failed open took its entry out already: another file must not go with it.
        if (!exists || mPrefs.recentFiles[0] == last) {
            mPrefs.RemoveRecentFileAt(0);
        }
        // A damaged layout that opened stays open with what could be read.
        if (Worksheet() == nullptr || !EData.edModified) {
            NewWorksheet();
        }
    }
}

bool AppQuorvel::SaveWorksheet(const fs::path* file)
{
    CWorksheet* worksheet = Worksheet();
    if (worksheet == nullptr) {
        return false;
    }
    StorePageFormatInWorksheet();
    const bool saved = worksheet->Save(file);
    if (saved) {
        SaveWorksheetPreview();
    }
    UpdateWindowTitle();
    UpdateRecentMenu(true);
    return saved;
}

bool AppQuorvel::SaveWorksheetAs()
{
    CWorksheet* worksheet = Worksheet();
    if (worksheet == nullptr) {
        return false;
    }
    std::string proposed = VKUStr::GetCStrFromIndString(kUntitledLayoutName);
    if (const fs::path* current = worksheet->GetFSSpec()) {
        proposed = DocumentName(*worksheet);
        mPrefs.RemoveRecentFile(*current);
    }
    const std::vector<SFileType> formats = {{kProgramName, "wkst"}};
    for (;;) {
        std::optional<SSaveChoice> choice =
            FileChooser::Get().ChooseFileToSave(std::string(), MacRoman::ToUtf8(proposed), formats);
        if (!choice) {
            UpdateRecentMenu(true);
            return false;
        }
        std::error_code error;
        fs::path target = fs::absolute(choice->file, error);
        if (error) {
            target = choice->file;
        }
        if (CanWriteLayoutTo(target)) {
            return SaveWorksheet(&target);
        }
        VKUAlerts::ShowAlertStr(kCantSaveLayoutTitle, txt_CantWriteLayoutText,
                                MacRoman::FromUtf8(target.string()).c_str());
        proposed = MacRomanName(target);
    }
}

bool AppQuorvel::SaveOrSaveAs()
{
    CWorksheet* worksheet = Worksheet();
    if (worksheet == nullptr) {
        return false;
    }
    return worksheet->GetFSSpec() != nullptr ? SaveWorksheet(nullptr) : SaveWorksheetAs();
}

void AppQuorvel::RevertWorksheet()
{
    CWorksheet* worksheet = Worksheet();
    if (worksheet == nullptr) {
        SoundPlayer::Get().SysBeep(kBeepTicks);
        return;
    }
    if (worksheet->GetFSSpec() == nullptr) {
        VKUAlerts::ShowInternalError("Worksheet not yet saved.");
        return;
    }
    const std::string question =
        MacRoman::ToUtf8(VKUStr::FormatIndString(txt_RevertQuestion, DocumentName(*worksheet).c_str()));
    if (!AlertService::Get().AskWithButtons(kProgramName, question, Text(txt_RevertButton), Text(txt_CancelButton))) {
        return;
    }
    // A file that does not read whole leaves the document, its file, its modified flag and
    // its undo history as they were.
    if (worksheet->Reload() != CWorksheet::ELoadResult::kLoaded) {
        return;
    }
    ShowReadLayout(ELayoutRead::kReverted, false);
}

void AppQuorvel::SaveWorksheetPreview()
{
    CWorksheet* worksheet = Worksheet();
    if (worksheet == nullptr) {
        return;
    }
    const int width = worksheet->Settings().width;
    const int height = worksheet->Settings().height;
    const int longer = std::max(width, height);
    if (longer <= 0) {
        return;
    }
    const double scale = double(kPreviewSize) / double(longer);
    // A hair over the product, so that 3000 x (128 / 3000) stays 128 and never drops to 127.
    const int pictureWidth = int(std::trunc(width * scale + 1e-9));
    const int pictureHeight = int(std::trunc(height * scale + 1e-9));
    std::optional<QImage> picture =
        URenderWorksheet::RenderWorksheetToPicture(pictureWidth, pictureHeight, scale, kPreviewOversampling);
    OSErr result = 0;
    if (picture) {
        const std::vector<UInt8> png = EncodePNG(*picture);
        result = png.empty() ? OSErr(-1) : worksheet->AddFilePreview(png);
    }
    if (!picture || result != 0) {
        VKUAlerts::ShowAlertStr(txt_PreviewTitle, txt_PreviewText, int(result));
    }
}

void AppQuorvel::UpdateWindowTitle()
{
    CWorksheet* worksheet = Worksheet();
    LWindow* window = WorksheetWindow(mWorksheetWindow);
    if (worksheet == nullptr || window == nullptr) {
        return;
    }
    window->SetDescriptor(DocumentName(*worksheet));
    // The mark is the modified flag, which closing and quitting ask by: an untitled layout
    // nobody changed is let go unasked, so it carries no mark either.
    window->SetModifiedMark(EData.edModified);
}

void AppQuorvel::UpdateRecentMenu(bool addCurrentFile)
{
    if (addCurrentFile && Worksheet() != nullptr && Worksheet()->GetFSSpec() != nullptr) {
        mPrefs.AddRecentFile(*Worksheet()->GetFSSpec());
    }
    LMenuBar* menuBar = LMenuBar::GetCurrentMenuBar();
    CErr::CheckNull(menuBar, "void AppQuorvel::UpdateRecentMenu(bool)", "LMenuBar::GetCurrentMenuBar() failed");
    LMenu* menu = menuBar->FetchMenu(kOpenRecentMenu);
    CErr::CheckNull(menu, "void AppQuorvel::UpdateRecentMenu(bool)", "Failed to fetch 'Open Recent'-Menu");
    for (int i = 0; i < CQVPrefs::kRecentFileCount; ++i) {
        menu->RemoveCommand(cmd_FirstRecentFile + i);
    }
    for (int i = 0; i < CQVPrefs::kRecentFileCount; ++i) {
        const fs::path& entry = mPrefs.recentFiles[std::size_t(i)];
        if (entry.empty()) {
            break;
        }
        menu->InsertCommand(MacRomanName(entry), cmd_FirstRecentFile + i, std::int16_t(i));
    }
}

void AppQuorvel::DumpRailSetToSampleWorkseet(const fs::path* libraryFile)
{
    if (!NewWorksheet()) {
        return;
    }
    std::unique_ptr<CRailSet> temporary;
    const CRailSet* library = nullptr;
    if (libraryFile != nullptr) {
        temporary = std::make_unique<CRailSet>(*libraryFile);
        CErr::CheckNull(temporary.get(), "void AppQuorvel::DumpRailSetToSampleWorkseet(FSSpec*)",
                        "Failed to construct temp. railset");
        const int result = temporary->Load();
        // A damaged library has told how much could be read: that much is laid out.
        if (!CRailSet::IsRead(result)) {
            VKUAlerts::ShowInternalError(
                UDisplayFormat::Format("An error occured during loading the railset (#%d).", result));
            return;
        }
        library = temporary.get();
    } else {
        library = PaletteLibrary();
    }
    if (library == nullptr) {
        return;
    }
    CRSToSampleWorksheet(library).Build(Worksheet());
    ShowReadLayout(ELayoutRead::kSample, false);
}

const CRailSet* AppQuorvel::PaletteLibrary() const
{
    return mRSPalette != nullptr ? mRSPalette->GetRailset() : nullptr;
}

void AppQuorvel::HandleHelpMenu_OpenManual()
{
    const fs::path bundle = Program::BundleDir();
    if (bundle.empty()) {
        CErr::MinorError(-1, "void AppQuorvel::HandleHelpMenu_OpenManual()",
                         "FSGetParentRef() failed -- Unable to locate the 'Quorvel.app' folder!");
        return;
    }
    const fs::path manual = bundle / "Documents" / "Manual.pdf";
    std::error_code error;
    if (!fs::is_regular_file(manual, error)) {
        VKUAlerts::ShowAlertStr(txt_ManualTitle, txt_ManualText);
        return;
    }
    // Handed over as a document, not as an address: addresses are for the web and mail only.
    // Without a program to show it, the user is told, as for the web page and the mail: at
    // once when there is no launcher, later when the launcher finds no viewer.
    const auto noViewer = [] { VKUAlerts::ShowAlertStr(txt_ManualNoViewerTitle, txt_ManualNoViewerText); };
    if (!UrlOpener::Get().OpenDocument(manual, noViewer)) {
        noViewer();
    }
}

void AppQuorvel::OpenURL(const char* url)
{
    const QUrl parsed(QString::fromUtf8(url != nullptr ? url : ""), QUrl::StrictMode);
    const auto notOpened = [] { VKUAlerts::ShowAlertStr(txt_SomethingWentWrongTitle, txt_AddressNotOpenedText); };
    if (!parsed.isValid() || parsed.scheme().isEmpty() ||
        !UrlOpener::Get().OpenUrl(parsed.toString().toStdString(), notOpened)) {
        notOpened();
    }
}

void AppQuorvel::SendMail()
{
    const std::string address = Program::Identity().supportAddress;
    QUrl mail;
    mail.setScheme(QStringLiteral("mailto"));
    mail.setPath(QString::fromStdString(address));
    const auto notOpened = [] { VKUAlerts::ShowAlertStr(txt_SomethingWentWrongTitle, txt_MailNotOpenedText); };
    if (address.empty() || !mail.isValid() || !UrlOpener::Get().OpenUrl(mail.toString().toStdString(), notOpened)) {
        notOpened();
    }
}
