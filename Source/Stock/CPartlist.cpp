#include "Source/Stock/CPartlist.h"

#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/Elements/Utilities/Prices.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Stock/CWorksheetStatistics.h"
#include "Source/Stock/StockMessages.h"
#include "Source/Stock/UElementStatistics.h"
#include "Source/Stock/UElementVector.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "Source/TrackLibraries/CRailsetFolder.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/CSafeFileWriter.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"
#include "platform/system/services/IClipboard.h"
#include "platform/system/services/IFileChooser.h"

#include <map>

namespace
{

// Carriage returns of the language texts become line feeds in the exported text.
std::string WithLineFeeds(std::string text)
{
    VKUStr::ReplaceChars(text, '\r', '\n');
    return text;
}

// Pieces that name no maker of their own take their library's (read from the header of the
// listed library of their name), once a library; the worksheet's pieces keep what they hold.
void TakeLibraryMakers(const std::vector<CCountedCIG*>& rows)
{
    const auto named = [](const std::string& maker) { return !maker.empty() && maker != "-"; };
    const CRailsetFolder* folder = CRailsetFolder::Instance();
    if (folder == nullptr) {
        return;
    }
    std::map<std::string, std::string> makers;
    for (CCountedCIG* row : rows) {
        if (named(row->GetManufacturer())) {
            continue;
        }
        auto library = makers.find(row->GetRailsetName());
        if (library == makers.end()) {
            std::string maker;
            if (const tRSDiskEntry* entry = folder->GetRailsetEntry(row->GetRailsetName())) {
                CRailSet header(entry->file);
                if (CRailSet::IsRead(header.LoadHeader())) {
                    maker = header.GetManufacturer();
                }
            }
            library = makers.emplace(row->GetRailsetName(), maker).first;
        }
        if (named(library->second)) {
            row->SetManufacturer(library->second);
        }
    }
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
    }
    return text;
}
} // namespace

CPartlist::CPartlist(CWorksheet* worksheet, CStock* stock) : mWorksheet(worksheet), mStock(stock)
{
    CErr::CheckNull(worksheet, __PRETTY_FUNCTION__, "Bad CWorksheet reference");
    Rebuild();
}

CPartlist::~CPartlist()
{
    UElementVector::EraseAll(mRows);
}

void CPartlist::Rebuild()
{
    mWorksheet->GetStatistics()->GetLibraryElementUsageStatistics(mRows, true);
    if (mMode == kOnlyRequired) {
        UElementStatistics::GetRequiredElementStatistics(mRows, mStock);
    }
    TakeLibraryMakers(mRows);
}

void CPartlist::SetMode(int mode)
{
    mMode = mode;
    Rebuild();
}

SInt32 CPartlist::GetSumOfAllElements() const
{
    return UElementVector::GetSumOfAllElements(mRows);
}

std::int64_t CPartlist::GetTotalPrice() const
{
    std::int64_t total = 0;
    for (const CCountedCIG* row : mRows) {
        total += static_cast<std::int64_t>(row->GetPrice()) * row->GetCount();
    }
    return total;
}

std::string CPartlist::GetTotalPriceText() const
{
    if (mRows.empty()) {
        return {};
    }
    return FormatPrice(CCountedCIG::SaturatedCount(GetTotalPrice()), mRows.front()->GetCurrency());
}

void CPartlist::GetAsStringList(std::vector<std::string>& out, bool numbered) const
{
    out.clear();
    if (mRows.empty()) {
        return;
    }
    // Every price in the first row's currency: a worksheet keeps one.
    const tCurrencyCode currency = mRows.front()->GetCurrency();
    std::string header =
        WithLineFeeds(VKUStr::FormatIndString(kStockPartlistHeaderFormat, GetCurrencySymbol(currency).c_str()));
    const std::size_t tab = header.find('\t');
    if (!numbered && tab != std::string::npos) {
        // Without numbers the heading of the number column falls away.
        header.erase(0, tab + 1);
    }
    out.push_back(header);
    for (std::size_t i = 0; i < mRows.size(); ++i) {
        const CCountedCIG* row = mRows[i];
        const std::string price = FormatPrice(row->GetPrice(), currency);
        // Texts are arguments, never formats: a percent sign in a name is written as it is.
        if (numbered) {
            out.push_back(VKUStr::Format("%03d\t%s\t%s\t%s\t%s\t%d\n", static_cast<int>(i), row->GetName().c_str(),
                                         row->GetDescription().c_str(), row->GetManufacturer().c_str(), price.c_str(),
                                         static_cast<int>(row->GetCount())));
        } else {
            out.push_back(VKUStr::Format("%s\t%s\t%s\t%s\t%d\n", row->GetName().c_str(), row->GetDescription().c_str(),
                                         row->GetManufacturer().c_str(), price.c_str(),
                                         static_cast<int>(row->GetCount())));
        }
    }
    const int pieces = static_cast<int>(GetSumOfAllElements());
    out.push_back(WithLineFeeds(
        VKUStr::FormatIndString(VKUStr::ForCount(kStockPartlistTotalFormat, kStockPartlistTotalOnePieceFormat, pieces),
                                pieces, GetTotalPriceText().c_str())));
    const std::string version = MacRoman::FromUtf8(Program::Identity().version);
    if (!version.empty()) {
        out.push_back(
            WithLineFeeds(VKUStr::FormatIndString(kStockPartlistVersionFormat, static_cast<int>(version.size()),
                                                  version.c_str(), VKUAlerts::GetDateTimeString().c_str())));
    }
}

bool CPartlist::ReportEmpty() const
{
    if (!mRows.empty()) {
        return false;
    }
    VKUAlerts::ShowAlertStr(kStockPartlistExportTitle, kStockPartlistEmptyText);
    return true;
}

std::string CPartlist::DefaultExportFileName() const
{
    const std::string word = VKUStr::GetCStrFromIndString(kStockPartlistFileWord);
    if (const std::filesystem::path* file = mWorksheet->GetFSSpec()) {
        return MacRoman::FromUtf8(file->stem().string()) + "_" + word + ".txt";
    }
    return word + ".txt";
}

bool CPartlist::ExportToFile(bool numbered)
{
    if (ReportEmpty()) {
        return false;
    }
    const std::optional<SSaveChoice> chosen =
        FileChooser::Get().ChooseFileToSave(MacRoman::ToUtf8(VKUStr::GetCStrFromIndString(kStockPartlistExportTitle)),
                                            MacRoman::ToUtf8(DefaultExportFileName()), {{"Text", "txt"}});
    if (!chosen) {
        return false;
    }
    return WriteToFile(chosen->file, numbered);
}

bool CPartlist::WriteToFile(const std::filesystem::path& file, bool numbered) const
{
    std::vector<std::string> lines;
    GetAsStringList(lines, numbered);
    const std::string text = MacRoman::ToUtf8(Joined(lines));
    const bool written = !CSafeFileWriter::WriteWholeFile(file, text);
    if (!written) {
        VKUAlerts::ShowAlertStr(kStockPartlistExportTitle, kStockFileWriteFailedText);
    }
    return written;
}

bool CPartlist::ExportToClipboard(bool numbered) const
{
    if (ReportEmpty()) {
        return false;
    }
    std::vector<std::string> lines;
    GetAsStringList(lines, numbered);
    Clipboard::Get().Clear();
    Clipboard::Get().PutText(MacRoman::ToUtf8(Joined(lines)));
    return true;
}
