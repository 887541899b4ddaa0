/*
 * Carries out the commands that work on the open library as a whole and asks for the files they
 * need. The commands that change elements here follow one path: take the library or the active
 * element from CGlobalEdData, leave early when it is missing, make the change, then have the
 * installed KBELibraryHost redraw the window and mark the library modified. The properties,
 * synchronisation and comparison commands hand over to their dialogs instead.
 */
#include "editor/dialogs/Library/ULibraryCommands.h"

#include "editor/app/KitbenchIds.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "Source/TrackLibraries/UPaletteSortOrders.h"
#include "editor/dialogs/Comparison/CRailsetComparison.h"
#include "editor/dialogs/KitbenchDialogIds.h"
#include "editor/dialogs/Library/CLibraryPropertiesDialog.h"
#include "editor/dialogs/Library/CSyncDialog.h"
#include "editor/dialogs/Library/IKBELibraryHost.h"
#include "editor/model/CGlobalEdData.h"
#include "editor/model/Comparison/CRailSetComparator.h"
#include "editor/model/KitbenchModelIds.h"
#include "editor/model/SVGImport/CSVGConverter.h"
#include "editor/model/SVGImport/CSVGElementParser.h"
#include "editor/model/Templates/CDescriptionTemplate.h"
#include "editor/model/UKBELibraryOps.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"
#include "platform/system/services/IFileChooser.h"

#include <memory>
#include <system_error>

namespace
{
constexpr double kMillimetresPerMetre = 1000.0;
constexpr std::size_t kBytesPerMegabyte = 1024 * 1024;

// The program's texts are Mac Roman while the file chooser is given UTF-8, so prompts and type
// names pass through here.
std::string Utf8(STextKey key)
{
    return MacRoman::ToUtf8(VKUStr::GetCStrFromIndString(key));
}

// Applies the change to each element in turn, then marks, redraws and reports. The alert comes
// last, so the window behind it already shows the new values.
template <class Change> void ChangeAll(Change change, STextKey title)
{
    CRailSet* library = CGlobalEdData::gdRailSet;
    if (library == nullptr) {
        return;
    }
    for (const auto& element : library->GetElements()) {
        change(*element);
    }
    IKBELibraryHost& host = KBELibraryHost::Get();
    host.SetModified(true);
    host.UpdateAllDisplays();
    const int count = library->GetNumberOfElements();
    VKUAlerts::ShowAlertStr(title, VKUStr::ForCount(txt_AllElementsSet, txt_AllElementsSetOne, count), count);
}

int IndexOf(const CRailSet& library, const CCompositeItemGeometry* element)
{
    const auto& elements = library.GetElements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].get() == element) {
            return int(i);
        }
    }
    return -1;
}

// An index outside the list selects nothing, so asking for index 0 also works on an empty library.
// The sign is tested before the cast, which would turn -1 into a huge number.
void SelectAt(CRailSet& library, int index)
{
    const auto& elements = library.GetElements();
    KBELibraryHost::Get().SelectElement(index >= 0 && std::size_t(index) < elements.size() ? elements[index].get()
                                                                                           : nullptr);
}
} // namespace

bool ULibraryCommands::Dialog_RSProperties(LCommander* application, bool newLibrary)
{
    return CLibraryPropertiesDialog::Instance().Execute(application, newLibrary);
}

void ULibraryCommands::SetManufacturerToAll(const std::string& manufacturer)
{
    // A start of 0 is valid even for an empty string, and a shorter name is kept whole. The lambda
    // refers to this local string, which is fine because ChangeAll has finished with it before the
    // function returns.
    const std::string cut = manufacturer.substr(0, UKBELibraryOps::kMaxNameLength);
    ChangeAll([&cut](CCompositeItemGeometry& element) { element.SetManufacturer(cut); }, txt_ManufacturerSetTitle);
}

void ULibraryCommands::SetMidRailFlagToAll(SInt32 value)
{
    ChangeAll([value](CCompositeItemGeometry& element) { element.SetMidRailFlag(value); }, txt_MidRailSetTitle);
}

void ULibraryCommands::SetAvailabilityToAll(SInt32 value)
{
    ChangeAll([value](CCompositeItemGeometry& element) { element.SetAvailability(value); }, txt_AvailabilitySetTitle);
}

std::filesystem::path ULibraryCommands::LibraryFolder()
{
    const CRailSet* library = CGlobalEdData::gdRailSet;
    return library != nullptr ? library->GetFile().parent_path() : std::filesystem::path();
}

std::optional<std::filesystem::path> ULibraryCommands::AskLibraryFile(STextKey prompt)
{
    const std::vector<SFileType> types{{Utf8(txt_LibraryFileType), "rset"}};
    return FileChooser::Get().ChooseFileToOpenIn(Utf8(prompt), types, LibraryFolder());
}

std::string ULibraryCommands::FormatFileName(const std::filesystem::path& file)
{
    return KBELibraryHost::Get().FormatFileName(file);
}

void ULibraryCommands::ImportLibrary()
{
    CRailSet* open = CGlobalEdData::gdRailSet;
    if (open == nullptr) {
        VKUAlerts::ShowAlertStr(txt_ImportTitle, txt_ImportNoLibrary);
        return;
    }
    const std::optional<std::filesystem::path> file = AskLibraryFile(txt_ImportPrompt);
    if (!file) {
        return;
    }
    // An unreadable file is told as such: imported, it would only have added nothing.
    const std::unique_ptr<CRailSet> other = CRailSetComparator::LoadComparedRailset(*file);
    if (!other) {
        return;
    }
    // The count is taken before the import because it decides the modified mark: 20 elements
    // before and 20 after leave the mark as it was.
    const int before = open->GetNumberOfElements();
    // A negative result ends the command with the selection, the window and the modified mark
    // untouched.
    if (UKBELibraryOps::ImportLibrary(*open, *other) < 0) {
        return;
    }
    IKBELibraryHost& host = KBELibraryHost::Get();
    SelectAt(*open, 0);
    if (open->GetNumberOfElements() != before) {
        host.SetModified(true);
    }
    // The zoom depends on the elements now in the library, so it is worked out before the window
    // is redrawn.
    host.ComputeListZoom();
    host.UpdateAllDisplays();
}

void ULibraryCommands::SyncRailSet_Dialog(LCommander* application, int mode)
{
    CSyncDialog::Instance().Execute(application, mode);
}

void ULibraryCommands::CompareWithRailset(LCommander* application)
{
    const CRailSet* open = CGlobalEdData::gdRailSet;
    if (open == nullptr) {
        VKUAlerts::ShowAlertStr(txt_CompareTitle, txt_CompareNoLibrary);
        return;
    }
    if (const std::optional<std::filesystem::path> file = AskLibraryFile(txt_ComparePrompt)) {
        // The comparison is given two paths, the chosen file first and the open library's file
        // second, not the library in memory.
        CRailsetComparison::Instance().CompareRailsets(application, *file, open->GetFile());
    }
}

void ULibraryCommands::SortElements(SInt32 order)
{
    CRailSet* library = CGlobalEdData::gdRailSet;
    if (library == nullptr) {
        return;
    }
    // This sorts the library's own list, which GetElements returns by reference. The selection
    // then moves to whichever element has come first.
    UPaletteSortOrders::SortElements(library->GetElements(), order);
    IKBELibraryHost& host = KBELibraryHost::Get();
    SelectAt(*library, 0);
    host.UpdateAllDisplays();
    host.SetModified(true);
}

// Builds the element apart from the library and adds it only after a successful conversion. Until
// then the unique_ptr owns it, so each failure return discards it and leaves the library as it
// was.
bool ULibraryCommands::ImportElementFromSVG()
{
    CRailSet* library = CGlobalEdData::gdRailSet;
    if (library == nullptr) {
        return false;
    }
    const std::optional<std::filesystem::path> file =
        FileChooser::Get().ChooseFileToOpenIn(Utf8(txt_SVGChooserTitle), {}, LibraryFolder());
    if (!file) {
        return false;
    }
    IKBELibraryHost& host = KBELibraryHost::Get();
    auto element = std::make_unique<CCompositeItemGeometry>();
    if (CGlobalEdData::gdOptUseLMF) {
        element->SetManufacturer(host.GetLastManufacturer());
    }
    // The library's name is cut to the length allowed for it in an element; a shorter one is kept
    // whole.
    element->SetRailsetName(library->GetName().substr(0, CRailSet::kElementRailsetNameLength));
    element->SetModelScale(library->GetModelScale());
    element->SetName(CSVGConverter::GetElementNameForFile(*file));

    // The conversion runs in the constructor and fills the element through the plain pointer;
    // ownership stays with the unique_ptr here.
    const CSVGConverter converter(*file, element.get());
    const CSVGConverter::EResult result = converter.GetResult();
    // The texts for this range of codes stand in the same order as the codes, so the code picks
    // the text: 1 gives txt_SVGCannotRead itself, 3 the text two places on. A new code inside the
    // range needs its text at the matching place.
    if (result >= CSVGConverter::kCannotRead && result <= CSVGConverter::kNoComponent) {
        VKUAlerts::ShowAlertStr(txt_SVGFailedTitle, txt_SVGCannotRead.Plus(int(result) - 1));
        return false;
    }
    if (result == CSVGConverter::kTooManyComponents) {
        VKUAlerts::ShowAlertStr(txt_SVGFailedTitle, txt_SVGTooManyShapes, int(CCompositeItemGeometry::kMaxComponents));
        return false;
    }
    if (result == CSVGConverter::kOutOfRange) {
        // The limit is held in millimetres and told in metres. The cast drops a fraction, so a
        // limit of 2500 would read as 2.
        VKUAlerts::ShowAlertStr(txt_SVGFailedTitle, txt_SVGOutOfRange,
                                int(CSVGElementParser::kMaxCoordinate / kMillimetresPerMetre));
        return false;
    }
    if (result == CSVGConverter::kTooManyPoints) {
        VKUAlerts::ShowAlertStr(txt_SVGFailedTitle, txt_SVGTooManyPoints, int(CSVGElementParser::kMaxPoints));
        return false;
    }
    if (result == CSVGConverter::kTooLarge) {
        VKUAlerts::ShowAlertStr(txt_SVGFailedTitle, txt_SVGTooLarge,
                                int(CSVGConverter::kMaxFileSize / kBytesPerMegabyte));
        return false;
    }
    // Any code not handled above ends here, so a result added later cannot let an unfinished
    // element into the library.
    if (result != CSVGConverter::kSuccess) {
        VKUAlerts::ShowInternalError(VKUStr::Format("Unknown error code for SVG conversion (%04d)", int(result)));
        return false;
    }
    bool changed = false;
    // The name is made unique before the element joins the list, where the search could meet the
    // element's own name. The summary below then shows the final name.
    element->SetName(UKBELibraryOps::GetUniqueElementName(*library, element->GetName(), changed));
    const auto& counters = converter.GetCounters();
    const std::string title = VKUStr::FormatIndString(txt_SVGSummaryTitle, element->GetName().c_str());
    // The singular and plural texts get the same eight numbers: seven counters, then the component
    // count that also chooses between them.
    const std::string text = VKUStr::FormatIndString(
        VKUStr::ForCount(txt_SVGSummaryText, txt_SVGSummaryTextOne, element->GetNumberOfBIGs()), counters[0],
        counters[1], counters[2], counters[3], counters[4], counters[5], counters[6], element->GetNumberOfBIGs());
    // The text goes in as an argument to "%s", so a percent sign in it is not read as a format.
    VKUAlerts::ShowAlert(title.c_str(), "%s", text.c_str());

    library->GiveLibraryWidths(*element);
    element->AlignComponentsLeftTop(nullptr);
    // The move below empties the unique_ptr, so the plain pointer is taken first. It stays valid
    // when the list grows, since that moves the owning pointers and not the elements.
    CCompositeItemGeometry* added = element.get();
    library->GetElements().push_back(std::move(element));
    host.SelectElement(added);
    host.ComputeListZoom();
    host.UpdateAllDisplays();
    host.SetModified(true);
    return true;
}

std::filesystem::path ULibraryCommands::DescriptionTemplateFile()
{
    return Program::BundleDir() / "DescriptionTemplate.xml";
}

bool ULibraryCommands::ApplyDescriptionTemplate()
{
    CCompositeItemGeometry* element = CGlobalEdData::gdActiveCIG;
    const std::filesystem::path file = DescriptionTemplateFile();
    std::error_code error;
    // With the error code argument a failed file check gives false instead of throwing, so an
    // unreachable file counts as a missing one.
    if (element == nullptr || !std::filesystem::is_regular_file(file, error)) {
        return false;
    }
    CDescriptionTemplate templates(file);
    // When the template was not applied, neither a redraw nor the modified mark is due.
    if (!templates.ApplyToElement(element)) {
        return false;
    }
    IKBELibraryHost& host = KBELibraryHost::Get();
    host.UpdateAllDisplays();
    host.SetModified(true);
    return true;
}
