#include "editor/app/App_QVE.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "editor/app/KitbenchIds.h"
#include "editor/dialogs/Library/CKBEAppLibraryHost.h"
#include "editor/dialogs/Library/ULibraryCommands.h"
#include "editor/model/CGlobalEdData.h"
#include "editor/model/KitbenchModelIds.h"
#include "editor/model/UKBELibraryOps.h"
#include "editor/windows/KitbenchWindowIds.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/CGatheredAlerts.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/CSafeFileWriter.h"
#include "platform/framework/LMenuBar.h"
#include "platform/framework/LWindow.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"
#include "platform/system/Utf8.h"
#include "platform/system/services/IAlertService.h"
#include "platform/system/services/IFileChooser.h"

#include <cstdio>
#include <memory>
#include <string>
#include <system_error>

// The open library as a document: new, open, save, save as, close, text export; the
// save-changes question, the recent files and the window's title.

namespace fs = std::filesystem;

namespace
{
constexpr const char* kLibraryExtension = ".rset";
constexpr const char* kTextExtension = ".txt";
constexpr const char* kDefaultLibraryName = "Railset";

std::string Text(STextKey text)
{
    return MacRoman::ToUtf8(VKUStr::GetCStrFromIndString(text));
}

// The active element's components moved so that its box starts at the origin, as every
// operation that replaces or closes the library leaves it.
void AlignActiveElement()
{
    if (CGlobalEdData::gdActiveCIG != nullptr) {
        CGlobalEdData::gdActiveCIG->AlignComponentsLeftTop(nullptr);
    }
}

fs::path WithExtension(fs::path file, const char* extension)
{
    if (file.extension() != extension) {
        file += extension;
    }
    return file;
}
} // namespace

fs::path App_QVE::DialogFolder() const
{
    // The open library's folder, else that of the library opened last: where the user works.
    const fs::path& file = !mCurrentFile.empty() ? mCurrentFile : mPrefs->recentFiles[0];
    std::error_code error;
    if (!file.empty() && fs::is_directory(file.parent_path(), error)) {
        return file.parent_path();
    }
    return {};
}

fs::path App_QVE::InDialogFolder(const fs::path& chosen, const fs::path& folder)
{
    // A bare name from a chooser goes beside the library, never into the working folder.
    return chosen.is_relative() && !folder.empty() ? folder / chosen : chosen;
}

void App_QVE::AdoptLibrary(std::unique_ptr<CRailSet> library)
{
    mLibrary = std::move(library);
    CGlobalEdData::gdRailSet = mLibrary.get();
}

void App_QVE::ForgetLibrary()
{
    CGlobalEdData::gdActiveBIG = nullptr;
    CGlobalEdData::gdActiveCIG = nullptr;
    CGlobalEdData::gdRailSet = nullptr;
    mLibrary.reset();
}

bool App_QVE::AskSaveChanges(bool quitting)
{
    CRailSet* library = CGlobalEdData::gdRailSet;
    if (library == nullptr) {
        return true;
    }
    if (CGlobalEdData::gdModified) {
        // Saving a library that was damaged when read replaces its file with what was read:
        // the question says what that keeps and loses, and a Save then asks no more.
        // The name stays on one line: broken at a blank or after a hyphen it reads as two words.
        const bool damaged = library->IsDamaged();
        const std::string question =
            damaged ? MacRoman::ToUtf8(
                          library->DescribeOverwriteOfDamaged() + " " +
                          VKUStr::GetCStrFromIndString(quitting ? txt_SaveDamagedQuitting : txt_SaveDamagedClosing))
                    : VKUStr::Format(Text(quitting ? txt_SaveQuestionQuitting : txt_SaveQuestionClosing).c_str(),
                                     Utf8::KeptOnOneLine(MacRoman::ToUtf8(library->GetName())).c_str());
        const int answer = AlertService::Get().AskWithThreeButtons(
            Program::Identity().name, question, Text(txt_SaveButton), Text(txt_DontSaveButton), Text(txt_CancelButton));
        if (answer == 3) {
            return false;
        }
        if (answer == 1 && damaged) {
            library->ClearDamage();
        }
        // Only a save that happened lets the changes go: a failed one keeps the library.
        if (answer == 1 && !SaveLibrary()) {
            return false;
        }
    }
    ForgetLibrary();
    return true;
}

bool App_QVE::CloseLibrary()
{
    AlignActiveElement();
    if (!AskSaveChanges(false)) {
        return false;
    }
    CloseLibraryWindow();
    return true;
}

void App_QVE::CloseLibraryWindow()
{
    // The library is released here when nobody asked (quitting after the question).
    ForgetLibrary();
    CGlobalEdData::gdModified = false;
    mCurrentFile.clear();
    if (mMainWindow != nullptr) {
        RebuildElementList();
        UpdateAllDisplays();
        EnableLibraryPanes(false);
        // The window carries the menus: it stays, empty.
        UpdateWindowModifiedState();
    }
    CommandStatusChanged();
}

void App_QVE::CreateNewLibrary()
{
    if (CGlobalEdData::gdRailSet != nullptr) {
        VKUAlerts::ShowAlertStr(txt_NewLibraryOpenTitle, txt_NewLibraryOpenText);
        return;
    }
    const std::vector<SFileType> types{{Text(txt_LibraryFileType), "rset"}};
    const fs::path folder = DialogFolder();
    const std::optional<SSaveChoice> choice =
        FileChooser::Get().ChooseFileToSaveIn(Text(txt_SavePrompt), kDefaultLibraryName, types, folder);
    if (!choice) {
        return;
    }
    mCurrentFile = WithExtension(InDialogFolder(choice->file, folder), kLibraryExtension);
    auto library = std::make_unique<CRailSet>(mCurrentFile);
    CErr::CheckNull(library.get(), __PRETTY_FUNCTION__, "Failed to create CRailSet object");
    library->SetCreationDateToNow();
    AdoptLibrary(std::move(library));
    CGlobalEdData::gdActiveBIG = nullptr;
    CGlobalEdData::gdActiveCIG = nullptr;
    ComputeListZoom();
    RebuildElementList();
    EnableLibraryPanes(true);
    UpdateAllDisplays();
    SetModified(false);
    UpdateWindowModifiedState();
    CommandStatusChanged();
    // Scale, gauge and the rest are asked at once; confirming them marks the library modified.
    {
        StKBELibraryHost host(*this);
        if (ULibraryCommands::Dialog_RSProperties(this, true)) {
            SetModified(true);
            UpdateWindowModifiedState();
        }
    }
}

bool App_QVE::LoadLibrary(const fs::path* file, std::int16_t promptItem)
{
    AlignActiveElement();
    if (!CloseLibrary()) {
        return false;
    }
    fs::path chosen;
    if (file != nullptr) {
        chosen = *file;
    } else {
        const STextKey prompt = promptItem != 0 ? ProgramText(promptItem) : txt_OpenPrompt;
        const std::vector<SFileType> types{{Text(txt_LibraryFileType), "rset"}};
        // The folder of the library last worked on; before any, the sample libraries.
        fs::path folder = DialogFolder();
        if (folder.empty()) {
            folder = Program::BundleDir() / "Railsets";
        }
        std::optional<fs::path> picked = FileChooser::Get().ChooseFileToOpenIn(Text(prompt), types, folder);
        if (!picked) {
            return false;
        }
        chosen = InDialogFolder(*picked, folder);
    }
    std::error_code error;
    const fs::path absolute = fs::absolute(chosen, error);
    if (!error) {
        chosen = absolute;
    }
    SetModified(false);
    mCurrentFile = chosen;
    auto library = std::make_unique<CRailSet>(mCurrentFile);
    CErr::CheckNull(library.get(), __PRETTY_FUNCTION__, "Failed to create railset object");
    CRailSet* opened = library.get();
    AdoptLibrary(std::move(library));
    // The library opens its file once, without waiting, and reads what it opened: a folder,
    // a named pipe or a device is no library. A file that cannot be opened is told once, by
    // the alert below, not also by the library's own report.
    const int result = [opened] {
        CGatheredAlerts alerts;
        const int loaded = opened->Load();
        if (loaded != CRailSet::kLoadCannotOpen) {
            alerts.Release();
        }
        return loaded;
    }();
    if (!CRailSet::IsRead(result)) {
        switch (result) {
        case CRailSet::kLoadNotALibrary:
            VKUAlerts::ShowAlertStr(txt_CantOpenTitle, txt_NotALibrary);
            break;
        case CRailSet::kLoadCannotOpen:
            VKUAlerts::ShowAlertStr(txt_CantOpenTitle, txt_CantOpenFile,
                                    MacRoman::FromUtf8(mCurrentFile.filename().string()).c_str());
            break;
        case CRailSet::kLoadUnknownVersion:
            VKUAlerts::ShowAlertStr(txt_CantOpenTitle, txt_UnknownVersion);
            break;
        default:
            VKUAlerts::ShowAlertStr(txt_CantOpenTitle, txt_ShortHeader);
            break;
        }
        mPrefs->RemoveRecentFile(mCurrentFile);
        UpdateRecentMenu(false);
        CloseLibraryWindow();
        return false;
    }
    // A damaged library shows what could be read, modified: nothing of it is lost unasked.
    const bool changed = UKBELibraryOps::ValidateRailset(*opened);
    if (changed || result == CRailSet::kLoadDamaged) {
        SetModified(true);
    }
    ComputeListZoom();
    mLastManufacturer = opened->GetManufacturer();
    RebuildElementList();
    CCompositeItemGeometry* first = opened->GetElements().empty() ? nullptr : opened->GetElements().front().get();
    SetActiveElement(first);
    EnableLibraryPanes(true);
    // The keys go to the elements at once: arrows move through them.
    FocusPane(pane_ElementList);
    UpdateWindowModifiedState();
    UpdateRecentMenu(true);
    CommandStatusChanged();
    return true;
}

bool App_QVE::SaveLibrary()
{
    CRailSet* library = CGlobalEdData::gdRailSet;
    if (library == nullptr) {
        return false;
    }
    AlignActiveElement();
    // A failed save keeps the changes marked: they are not on disk.
    if (!library->Save()) {
        return false;
    }
    SetModified(false);
    UpdateWindowModifiedState();
    UpdateRecentMenu(true);
    return true;
}

bool App_QVE::SaveLibraryAs()
{
    CRailSet* library = CGlobalEdData::gdRailSet;
    if (library == nullptr) {
        return false;
    }
    const std::vector<SFileType> types{{Text(txt_LibraryFileType), "rset"}};
    const std::string proposed = mCurrentFile.empty() ? kDefaultLibraryName : mCurrentFile.filename().string();
    const fs::path folder = DialogFolder();
    const std::optional<SSaveChoice> choice =
        FileChooser::Get().ChooseFileToSaveIn(Text(txt_SavePrompt), proposed, types, folder);
    if (!choice) {
        return false;
    }
    const fs::path chosen = WithExtension(InDialogFolder(choice->file, folder), kLibraryExtension);
    // The library is bound to the new file only once it is written there.
    const fs::path previous = library->GetFile();
    library->SetFile(chosen);
    AlignActiveElement();
    if (!library->Save()) {
        library->SetFile(previous);
        return false;
    }
    mPrefs->RemoveRecentFile(mCurrentFile);
    mCurrentFile = chosen;
    SetModified(false);
    UpdateAllDisplays();
    UpdateWindowModifiedState();
    UpdateRecentMenu(true);
    // A name the pieces cannot hold as it is (characters beyond Mac Roman, or too long) is
    // stored changed: the user learns under which name the planner will know the pieces.
    const std::string stored = library->GetStoredName();
    if (MacRoman::ToUtf8(stored) != chosen.filename().string()) {
        VKUAlerts::ShowAlertStr(txt_LibraryNameTitle, txt_LibraryNameDiffers, stored.c_str(),
                                library->GetName().c_str());
    }
    return true;
}

void App_QVE::ExportLibraryAsText()
{
    CRailSet* library = CGlobalEdData::gdRailSet;
    if (library == nullptr) {
        return;
    }
    const std::vector<SFileType> types{{Text(txt_TextFileType), "txt"}};
    const std::string proposed =
        (mCurrentFile.empty() ? std::string(kDefaultLibraryName) : mCurrentFile.filename().string()) + kTextExtension;
    const fs::path folder = DialogFolder();
    const std::optional<SSaveChoice> choice =
        FileChooser::Get().ChooseFileToSaveIn(Text(txt_TextExportPrompt), proposed, types, folder);
    if (!choice) {
        return;
    }
    const fs::path target = WithExtension(InDialogFolder(choice->file, folder), kTextExtension);
    CSafeFileWriter writer(target);
    bool written = writer.File() != nullptr && library->ExportAsTextfile(writer.File());
    const std::error_code failed = written ? writer.Commit() : writer.Abandon();
    if (failed || !written) {
        // An existing file stays as it was.
        VKUAlerts::ShowAlertStr(txt_TextExportTitle, txt_TextExportFailed,
                                MacRoman::FromUtf8(target.filename().string()).c_str());
    }
}

void App_QVE::ReopenLastLibrary()
{
    const fs::path last = mPrefs->recentFiles[0];
    if (last.empty()) {
        return;
    }
    // A library that is gone leaves quietly: the user did not ask for it this time.
    std::error_code error;
    if (fs::exists(last, error)) {
        LoadLibrary(&last);
    }
    // A failed open took its entry out already: another file must not go with it.
    if (CGlobalEdData::gdRailSet == nullptr && mPrefs->recentFiles[0] == last) {
        mPrefs->RemoveRecentFileAt(0);
        UpdateRecentMenu(false);
    }
}

void App_QVE::UpdateRecentMenu(bool addCurrentFile)
{
    if (addCurrentFile && !mCurrentFile.empty()) {
        mPrefs->AddRecentFile(mCurrentFile);
    }
    LMenuBar* menuBar = mMenuBar.get();
    if (menuBar == nullptr) {
        return;
    }
    LMenu* recent = menuBar->FetchMenu(menu_OpenRecent);
    CErr::CheckNull(recent, __PRETTY_FUNCTION__, "Failed to fetch 'Open Recent'-Menu");
    for (std::int16_t item = recent->CountItems(); item >= 1; --item) {
        const CommandT command = recent->CommandFromIndex(item);
        if (command >= cmd_FirstRecentFile && command <= cmd_LastRecentFile) {
            recent->RemoveItem(item);
        }
    }
    for (int i = 0; i < CKBEPrefs::kRecentFileCount && !mPrefs->recentFiles[i].empty(); ++i) {
        const std::string name = MacRoman::FromUtf8(mPrefs->recentFiles[i].filename().string());
        const std::int16_t item = recent->InsertCommand(name, cmd_FirstRecentFile + i, std::int16_t(i));
        // The name as it is: no menu meta-characters.
        recent->SetItemText(item, name);
    }
}

void App_QVE::UpdateWindowModifiedState()
{
    if (mMainWindow == nullptr) {
        return;
    }
    const bool open = CGlobalEdData::gdRailSet != nullptr;
    mMainWindow->SetDescriptor(open ? MacRoman::FromUtf8(mCurrentFile.filename().string()) : Program::Identity().name);
    mMainWindow->SetModifiedMark(open && CGlobalEdData::gdModified);
}

std::string App_QVE::FormatFileName(const fs::path& file, std::size_t size) const
{
    std::string text = mPrefs->fullPaths ? MacRoman::FromUtf8(file.string())
                                         : "\"" + MacRoman::FromUtf8(file.filename().string()) + "\"";
    if (text.size() > size) {
        text.resize(size);
    }
    return text;
}
