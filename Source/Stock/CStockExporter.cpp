#include "Source/Stock/CStockExporter.h"

#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "Source/Stock/CStock.h"
#include "Source/Stock/StockMessages.h"
#include "Source/Stock/UElementStatistics.h"
#include "foundation/CErr/CErr.h"
#include "foundation/CXMLDocument/CXMLDocument.h"
#include "foundation/CXMLDocument/CXMLDocumentNode.h"
#include "foundation/CXMLDocument/CXMLElementNode.h"
#include "foundation/CXMLDocument/CXMLTextNode.h"
#include "foundation/CXMLDocument/UXML.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUFiles/VKUFiles.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/CSafeFileWriter.h"
#include "platform/system/MacRoman.h"

namespace fs = std::filesystem;

namespace
{
std::unique_ptr<CXMLNode> Text(const std::string& macRoman)
{
    return std::make_unique<CXMLTextNode>(macRoman, kTextEncodingMacRoman);
}

void ReportWriteFailure()
{
    VKUAlerts::ShowAlertStr(kStockExportFailedTitle, kStockFileWriteFailedText);
}
} // namespace

CStockExporter::CStockExporter(CStock* stock) : mStock(stock)
{
    CErr::CheckNull(stock, __PRETTY_FUNCTION__, "Failed to fetch CStock instance");
}

CStockExporter::~CStockExporter() = default;

void CStockExporter::SetRemainingAfter(const std::vector<CCountedCIG*>& used)
{
    mMode = kRemainingStock;
    mUsed.clear();
    for (const CCountedCIG* row : used) {
        if (row) {
            mUsed.push_back(std::make_unique<CCountedCIG>(row));
        }
    }
}

void CStockExporter::GetStockElements(std::vector<CCountedCIG*>& rows)
{
    mStock->GetElements(rows);
    if (mMode != kRemainingStock) {
        return;
    }
    std::vector<CCountedCIG*> used;
    for (const auto& row : mUsed) {
        used.push_back(row.get());
    }
    UElementStatistics::GetRemainingStockStatistics(used, rows);
    // The new rows are this exporter's until the next call.
    mRemaining.clear();
    for (CCountedCIG* row : rows) {
        mRemaining.emplace_back(row);
    }
}

bool CStockExporter::ExportToMacMove(const fs::path& file)
{
    std::vector<CCountedCIG*> rows;
    GetStockElements(rows);
    CXMLDocument document;
    CXMLNode* root =
        UXML::CreateCXMLElementNodeForParentNode(document, document.GetNodeByKey(CXMLDocumentNode::kName), "Mac-MoVe");
    CXMLNode* list = document.AddNode(root, std::make_unique<CXMLElementNode>("Liste"));
    CErr::CheckNull(list, __PRETTY_FUNCTION__, "Failed to create listNode XML node");
    for (const CCountedCIG* row : rows) {
        CErr::CheckNull(row, __PRETTY_FUNCTION__, "Failed to fetch CCountedCIG from iterator");
        CXMLNode* line = UXML::CreateCXMLElementNodeForParentNode(document, list, "Zeile");
        UXML::AddTextElementForParentNode(document, line, "Kategorie1", Text("Eigentum"));
        UXML::AddTextElementForParentNode(document, line, "Kategorie2",
                                          Text(URailConstants::GetModelScaleTxt(row->GetModelScale(), true)));
        UXML::AddTextElementForParentNode(document, line, "Kategorie3", Text("Gleise"));
        UXML::AddTextElementForParentNode(document, line, "Hersteller", Text(row->GetManufacturer()));
        UXML::AddTextElementForParentNode(document, line, "Artikelnummer", Text(row->GetName()));
        UXML::AddTextElementForParentNode(document, line, "Anzahl",
                                          std::make_unique<CXMLTextNode>(static_cast<int>(row->GetCount())));
        UXML::AddTextElementForParentNode(document, line, "TextModell", Text(row->GetDescription()));
    }
    if (document.WriteToFile(file)) {
        ReportWriteFailure();
        return false;
    }
    return true;
}

void CStockExporter::StockToStringList(std::vector<std::string>& lines)
{
    std::string header = VKUStr::GetCStrFromIndString(kStockTextHeader);
    VKUStr::ReplaceChars(header, '\r', '\n');
    lines.push_back(std::move(header));
    std::vector<CCountedCIG*> rows;
    GetStockElements(rows);
    for (const CCountedCIG* row : rows) {
        lines.push_back(VKUStr::Format("%s\t%s\t%d\n", row->GetName().c_str(), row->GetRailsetName().c_str(),
                                       static_cast<int>(row->GetCount())));
    }
}

bool CStockExporter::ExportToTextFile(fs::path& file)
{
    if (file.extension() != ".csv") {
        file += ".csv";
    }
    std::vector<std::string> lines;
    StockToStringList(lines);
    std::string utf8;
    for (const std::string& line : lines) {
        utf8 += MacRoman::ToUtf8(line);
    }
    if (CSafeFileWriter::WriteWholeFile(file, utf8)) {
        ReportWriteFailure();
        return false;
    }
    VKUFiles::SetFileTypeAndCreator(file, MakeFourCharCode("????"), MakeFourCharCode("TEXT"));
    return true;
}
