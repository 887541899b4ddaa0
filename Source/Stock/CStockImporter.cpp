#include "Source/Stock/CStockImporter.h"

#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/Stock/CStock.h"
#include "Source/Stock/CStockLibraries.h"
#include "Source/Stock/StockMessages.h"
#include "foundation/CErr/CErr.h"
#include "foundation/CXMLDocument/CXMLDocument.h"
#include "foundation/CXMLDocument/CXMLElementNode.h"
#include "foundation/CXMLDocument/UXML.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUFiles/VKUFiles.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/URegularFile.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"
#include "platform/system/Utf8.h"

#include <boost/tokenizer.hpp>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// The rejected lines a summary names; it counts the others.
constexpr size_t kMaxRejectedShown = 10;

bool ReplacesStock()
{
    int action = 1;
    VKUPrefsValue::ReadValue("QVStockImportAction", Program::Identity().identifier, action);
    return action == 1;
}

// A line of the file in Mac Roman: UTF-8 as this program writes it, else the Mac Roman of
// older files.
std::string ToMacRoman(const std::string& line)
{
    return Utf8::IsValid(line) ? MacRoman::FromUtf8(line) : line;
}

// Reads one line of any length with its line feed (none at the end of the file).
bool ReadLine(std::istream& in, std::string& line)
{
    if (!std::getline(in, line)) {
        return false;
    }
    if (!in.eof()) {
        line += '\n';
    }
    return true;
}

// The count as atoi reads it, stopping at the ends of the range.
SInt32 CountFromText(const std::string& text)
{
    return CCountedCIG::SaturatedCount(std::strtoll(text.c_str(), nullptr, 10));
}

bool IsBlank(const std::string& line)
{
    return line.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The text of the first of the child elements that has one.
bool FirstText(const CXMLNode* row, std::initializer_list<const char*> keys, std::string& text)
{
    for (const char* key : keys) {
        if (UXML::GetValueAsStringForElementChildNode(row, key, text)) {
            return true;
        }
    }
    return false;
}
} // namespace

CStockImporter::CStockImporter(CStock* stock) : mStock(stock)
{
    CErr::CheckNull(stock, __PRETTY_FUNCTION__, "Failed to fetch CStock instance");
}

CStockImporter::~CStockImporter() = default;

CStockImporter::EFormat CStockImporter::SniffFormat(const fs::path& file)
{
    // Only a regular file: a pipe or device chosen in the import dialog would hold the
    // program in its open or its first read. The imports read the file once it passed here.
    URegularFile::EOpened opened = URegularFile::EOpened::kCannotOpen;
    std::error_code error;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(URegularFile::OpenForReading(file, opened, error),
                                                             &std::fclose);
    if (!in) {
        return kUnknownFormat;
    }
    std::string line;
    for (int c = std::getc(in.get()); c != EOF; c = std::getc(in.get())) {
        line += static_cast<char>(c);
        if (c == '\n') {
            break;
        }
    }
    if (line.empty()) {
        return kUnknownFormat;
    }
    // The root element first: this program's XML is one line, whose texts may hold tabs.
    if (line.find("<Mac-MoVe>") != std::string::npos) {
        return kMacMoveFormat;
    }
    return line.find('\t') != std::string::npos ? kTextFormat : kUnknownFormat;
}

void CStockImporter::BeginRow()
{
    if (!mCleared && ReplacesStock()) {
        mStock->ClearStock();
    }
    mCleared = true;
}

bool CStockImporter::ImportRow(CStockLibraries& libraries, const std::string& library, const std::string& productNr,
                               int count, int line)
{
    std::string failure;
    std::unique_ptr<CCountedCIG> row = CStock::CreateCountedCIG(libraries, library, productNr, count, &failure);
    if (!row) {
        Reject(line, failure);
        return false;
    }
    // Only a row that can really be added replaces the stock: an import of nothing usable
    // leaves the stock as it was.
    BeginRow();
    mStock->AddElement(row);
    return true;
}

void CStockImporter::Reject(int line, const std::string& why)
{
    ++mRejectedCount;
    if (mRejected.size() < kMaxRejectedShown) {
        mRejected.push_back(VKUStr::Format("%d: %s", line, why.c_str()));
    }
}

void CStockImporter::ReportRejected(const fs::path& file) const
{
    if (mRejectedCount == 0) {
        return;
    }
    std::string lines;
    for (const std::string& rejected : mRejected) {
        lines += rejected + "\r";
    }
    if (static_cast<size_t>(mRejectedCount) > mRejected.size()) {
        lines += "...";
    }
    VKUAlerts::ShowAlertStr(kStockLinesRejectedTitle,
                            VKUStr::ForCount(kStockLinesRejectedText, kStockOneLineRejectedText, mRejectedCount),
                            mRejectedCount, MacRoman::FromUtf8(file.filename().string()).c_str(), lines.c_str());
}

int CStockImporter::ImportFromMacMove(const fs::path& file)
{
    mCleared = false;
    mRejectedCount = 0;
    mRejected.clear();
    CStockLibraries libraries;
    int imported = 0;
    int number = 0;
    // Row by row: a list of a million rows never stands in memory as a whole document.
    CXMLDocument::ReadChildren(file, "Liste", [&](const CXMLNode& node) {
        const CXMLNode* row = &node;
        ++number;
        if (!dynamic_cast<const CXMLElementNode*>(row) || !row->VerifyKey("Zeile")) {
            return true;
        }
        std::string productNr;
        std::string manufacturer;
        if (!FirstText(row, {"Artikelnummer", "Itemnumber"}, productNr) ||
            !FirstText(row, {"Hersteller", "Maker"}, manufacturer)) {
            return true;
        }
        int count = UXML::GetValueAsIntegerForElementChildNode(row, "Anzahl");
        if (count == 0) {
            count = UXML::GetValueAsIntegerForElementChildNode(row, "Number");
        }
        std::string library;
        if (!libraries.FindLibraryForElement(manufacturer, productNr, library)) {
            return true;
        }
        imported += ImportRow(libraries, library, productNr, count, number) ? 1 : 0;
        return true;
    });
    ReportRejected(file);
    return imported;
}

int CStockImporter::ImportTextLines(const fs::path& file)
{
    mCleared = false;
    mRejectedCount = 0;
    mRejected.clear();
    // Read from a regular file only, opened without waiting, whatever the name became since
    // the format was sniffed.
    URegularFile::EOpened opened = URegularFile::EOpened::kCannotOpen;
    std::error_code error;
    const std::optional<std::string> bytes = URegularFile::ReadWhole(file, opened, error);
    if (!bytes) {
        return 0;
    }
    std::istringstream in(*bytes);
    std::string header = VKUStr::GetCStrFromIndString(kStockTextHeader);
    header.resize(header.size() < 2 ? 0 : header.size() - 2);

    CStockLibraries libraries;
    using tTokenizer = boost::tokenizer<boost::char_separator<char>>;
    const boost::char_separator<char> tabs("\t");
    int imported = 0;
    int number = 0;
    std::string raw;
    while (ReadLine(in, raw)) {
        ++number;
        std::string line = ToMacRoman(raw);
        if (IsBlank(line) || (!header.empty() && line.find(header) != std::string::npos)) {
            continue;
        }
        tTokenizer tokens(line, tabs);
        std::vector<std::string> fields(tokens.begin(), tokens.end());
        if (fields.size() != 3) {
            Reject(number, VKUStr::GetCStrFromIndString(kStockNotThreeFieldsText));
            continue;
        }
        imported += ImportRow(libraries, fields[1], fields[0], CountFromText(fields[2]), number) ? 1 : 0;
    }
    ReportRejected(file);
    return imported;
}
