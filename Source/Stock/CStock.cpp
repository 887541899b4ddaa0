#include "Source/Stock/CStock.h"

#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/Stock/CStockLibraries.h"
#include "Source/Stock/StockMessages.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "Source/Utilities/StProgramObjects.h"
#include "foundation/CErr/CErr.h"
#include "foundation/CXMLDocument/CXMLDocument.h"
#include "foundation/CXMLDocument/CXMLDocumentNode.h"
#include "foundation/CXMLDocument/CXMLElementNode.h"
#include "foundation/CXMLDocument/CXMLTextNode.h"
#include "foundation/CXMLDocument/UXML.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUFiles/VKUFiles.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/CSafeFileWriter.h"
#include "platform/framework/TNeverDestroyed.h"
#include "platform/framework/URegularFile.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
constexpr const char* kRootName = "Quorvel_Stock";
constexpr const char* kItemName = "StockItem";
constexpr const char* kProductNrName = "ProductNr";
constexpr const char* kRailsetName = "Railset";
constexpr const char* kCountName = "Count";
// Backups of a damaged stock file: "<name>.damaged", then "<name>.damaged-2" and on.
constexpr int kMaxBackupNames = 100;

std::unique_ptr<CStock>& Slot()
{
    static TNeverDestroyed<std::unique_ptr<CStock>> instance;
    return *instance;
}

// A field read from a file as a message quotes it: a field of any length must not make the
// message as long.
constexpr std::size_t kMaxQuotedLength = 64;

std::string Quoted(const std::string& field)
{
    return field.size() <= kMaxQuotedLength ? field : field.substr(0, kMaxQuotedLength) + "...";
}

std::string ShownPath(const fs::path& path)
{
    return MacRoman::FromUtf8(path.string());
}

CStock::tKey KeyOf(const CCompositeItemGeometry& element)
{
    return {element.GetRailsetName(), element.GetName()};
}

void AddItem(CXMLDocument& document, CXMLNode* root, const CStock::tKey& key, SInt32 count)
{
    CXMLElementNode* item = UXML::CreateCXMLElementNodeForParentNode(document, root, kItemName);
    UXML::AddTextElementForParentNode(document, item, kProductNrName,
                                      std::make_unique<CXMLTextNode>(key.second, kTextEncodingMacRoman));
    UXML::AddTextElementForParentNode(document, item, kRailsetName,
                                      std::make_unique<CXMLTextNode>(key.first, kTextEncodingMacRoman));
    UXML::AddTextElementForParentNode(document, item, kCountName,
                                      std::make_unique<CXMLTextNode>(static_cast<int>(count)));
}

// A file of no bytes holds nothing to lose.
bool HoldsNothing(const fs::path& path)
{
    std::error_code error;
    fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) {
        return true;
    }
    return fs::is_regular_file(status) && fs::file_size(path, error) == 0 && !error;
}

bool SameFile(const fs::path& a, const fs::path& b)
{
    std::error_code error;
    return a == b || fs::equivalent(a, b, error);
}

// Copies the file byte for byte to a new file through the safe writer; an empty code on
// success, else why it failed.
std::error_code CopyFile(const fs::path& from, const fs::path& to)
{
    URegularFile::EOpened opened = URegularFile::EOpened::kCannotOpen;
    std::error_code openError;
    std::FILE* in = URegularFile::OpenForReading(from, opened, openError);
    if (!in) {
        return opened == URegularFile::EOpened::kNotRegular ? std::make_error_code(std::errc::invalid_argument)
                                                            : openError;
    }
    CSafeFileWriter out(to);
    bool copied = out.File() != nullptr;
    std::array<char, 65536> buffer;
    while (copied) {
        size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
        if (got > 0 && std::fwrite(buffer.data(), 1, got, out.File()) != got) {
            copied = false;
        }
        if (got < buffer.size()) {
            copied = copied && !std::ferror(in);
            break;
        }
    }
    std::fclose(in);
    if (!out.File()) {
        return out.Error();
    }
    return copied ? out.Commit() : out.Abandon();
}
} // namespace

CStock* CStock::Instance()
{
    if (!Slot() && !StProgramObjects::HaveEnded()) {
        Slot() = std::make_unique<CStock>();
    }
    return Slot().get();
}

void CStock::DeleteInstance()
{
    Slot().reset();
}

CStock::CStock() = default;

CStock::~CStock()
{
    ClearStock();
}

void CStock::LocalFileToAbsolutePath()
{
    fs::path folder = Program::ApplicationSupportFolder();
    CErr::CheckError(folder.empty() ? OSErr(dirNFErr) : OSErr(noErr), __PRETTY_FUNCTION__,
                     "Failed to access 'Quorvel' folder in 'Application Support'");
    std::string path = folder.string();
    VKUFiles::SetPathEndToSeparator(path);
    mFileName = path + mFileName;
}

std::string CStock::GetAbsoluteFilename()
{
    if (!VKUFiles::IsAbsolutePath(mFileName)) {
        LocalFileToAbsolutePath();
    }
    return mFileName;
}

bool CStock::Load(const std::optional<std::string>& fileName)
{
    if (fileName) {
        mFileName = *fileName;
    }
    if (mFileName.empty()) {
        VKUAlerts::ShowInternalError("Failed to Load:\rNo filename supplied for stock.");
        return false;
    }
    return LoadFromFile(GetAbsoluteFilename());
}

bool CStock::Save()
{
    if (mFileName.empty()) {
        VKUAlerts::ShowInternalError("Failed to Save:\rNo filename supplied for stock.");
        return false;
    }
    return SaveToFile(GetAbsoluteFilename());
}

bool CStock::SaveToFile(const fs::path& path)
{
    if (path.empty()) {
        return false;
    }
    CXMLDocument document;
    CXMLNode* root =
        UXML::CreateCXMLElementNodeForParentNode(document, document.GetNodeByKey(CXMLDocumentNode::kName), kRootName);
    // The entries and the items kept aside, merged in key order.
    auto entry = mEntries.begin();
    auto kept = mKeptItems.begin();
    while (entry != mEntries.end() || kept != mKeptItems.end()) {
        if (kept == mKeptItems.end() || (entry != mEntries.end() && entry->first < kept->first)) {
            CErr::CheckNull(entry->second.get(), __PRETTY_FUNCTION__, "Failed to retrieve stock element from iterator");
            AddItem(document, root, entry->first, entry->second->GetCount());
            ++entry;
        } else {
            AddItem(document, root, kept->first, kept->second);
            ++kept;
        }
    }
    if (!mDamagedFile.empty() && SameFile(path, mDamagedFile) && !KeepDamagedFileAside(path)) {
        return false;
    }
    if (const std::error_code failed = document.WriteToFile(path)) {
        VKUAlerts::ShowAlertStr(kStockNotSavedTitle, kStockNotSavedText, ShownPath(path).c_str(),
                                MacRoman::FromUtf8(failed.message()).c_str());
        return false;
    }
    return true;
}

bool CStock::KeepDamagedFileAside(const fs::path& path)
{
    if (HoldsNothing(path)) {
        mDamagedFile.clear();
        return true;
    }
    fs::path backup;
    for (int n = 1; n <= kMaxBackupNames && backup.empty(); ++n) {
        fs::path candidate = path;
        candidate += n == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(n);
        std::error_code error;
        if (!fs::exists(fs::symlink_status(candidate, error))) {
            backup = candidate;
        }
    }
    const std::error_code failed =
        backup.empty() ? std::make_error_code(std::errc::file_exists) : CopyFile(path, backup);
    if (failed) {
        VKUAlerts::ShowAlertStr(kStockNotSavedTitle, kStockBackupFailedText, ShownPath(path).c_str(),
                                MacRoman::FromUtf8(failed.message()).c_str());
        return false;
    }
    mDamagedFile.clear();
    VKUAlerts::ShowAlertStr(kStockBackupTitle, kStockBackupText, ShownPath(backup).c_str());
    return true;
}

void CStock::NoteDamagedFile(const fs::path& path)
{
    mDamagedFile = path;
    const int read = GetSumOfElementTypes() + static_cast<int>(mKeptItems.size());
    VKUAlerts::ShowAlertStr(kStockDamagedTitle, VKUStr::ForCount(kStockDamagedText, kStockDamagedOneReadText, read),
                            ShownPath(path).c_str(), read);
}

bool CStock::LoadFromFile(const fs::path& path)
{
    ClearStock();
    if (path.empty()) {
        return false;
    }
    bool result = false;
    if (ReadItems(path, result) == EFileState::kDamaged) {
        NoteDamagedFile(path);
    } else if (!mDamagedFile.empty() && SameFile(path, mDamagedFile)) {
        mDamagedFile.clear();
    }
    return result;
}

CStock::EFileState CStock::ReadItems(const fs::path& path, bool& result)
{
    result = false;
    if (HoldsNothing(path)) {
        return EFileState::kRead;
    }
    CStockLibraries libraries;
    std::set<std::string> unreadLibraries;
    bool damaged = false;
    bool any = false;
    // Item by item: a stock of a million items never stands in memory as a whole document.
    const CXMLDocument::EChildren read = CXMLDocument::ReadChildren(path, kRootName, [&](const CXMLNode& node) {
        const CXMLNode* item = &node;
        any = true;
        if (!dynamic_cast<const CXMLElementNode*>(item) || !item->VerifyKey(kItemName)) {
            VKUAlerts::ShowInternalError("Invalid stock file format.\r(Invalid node type under 'Quorvel_Stock' node)");
            damaged = true;
            return false;
        }
        tKey key;
        if (!UXML::GetValueAsStringForElementChildNode(item, kProductNrName, key.second)) {
            VKUAlerts::ShowInternalError("Invalid stock file format.\r(Stock item is missing 'ProductNr' node)");
            damaged = true;
            return false;
        }
        if (!UXML::GetValueAsStringForElementChildNode(item, kRailsetName, key.first)) {
            VKUAlerts::ShowInternalError("Invalid stock file format.\r(Stock item is missing 'Railset' node)");
            damaged = true;
            return false;
        }
        SInt32 count = UXML::GetValueAsIntegerForElementChildNode(item, kCountName);

        int loadResult = 0;
        if (!libraries.FindElement(key.first, key.second, loadResult) && loadResult != CRailSet::kLoadOK) {
            // Kept as read, so the items come back with their library. A damaged library has
            // told the user itself.
            SInt32& kept = mKeptItems[key];
            kept = CCountedCIG::SaturatedCount(std::int64_t(kept) + count);
            if (loadResult != CStockLibraries::kNotListed && loadResult != CRailSet::kLoadDamaged &&
                unreadLibraries.insert(key.first).second) {
                VKUAlerts::ShowInternalError(
                    UDisplayFormat::Format("Failed to load railset '%s' for stock item with product number %s (%d).",
                                           Quoted(key.first).c_str(), Quoted(key.second).c_str(), loadResult));
            }
            return true;
        }
        std::unique_ptr<CCountedCIG> entry = CreateCountedCIG(libraries, key.first, key.second, count);
        if (entry) {
            AddElement(entry);
        }
        return true;
    });
    if (read != CXMLDocument::EChildren::kRead || damaged) {
        return EFileState::kDamaged;
    }
    // A stock without items was read, but loaded nothing.
    result = any;
    return EFileState::kRead;
}

std::unique_ptr<CCountedCIG> CStock::CreateCountedCIG(const std::string& library, const std::string& productNr,
                                                      SInt32 count)
{
    CStockLibraries libraries;
    return CreateCountedCIG(libraries, library, productNr, count);
}

std::unique_ptr<CCountedCIG> CStock::CreateCountedCIG(CStockLibraries& libraries, const std::string& library,
                                                      const std::string& productNr, SInt32 count, std::string* failure)
{
    int loadResult = 0;
    const CCompositeItemGeometry* element = libraries.FindElement(library, productNr, loadResult);
    if (element) {
        return std::make_unique<CCountedCIG>(element, count);
    }
    std::string message =
        loadResult != 0 ? VKUStr::Format("Failed to load railset '%s' for stock item with product number %s (%d).",
                                         Quoted(library).c_str(), Quoted(productNr).c_str(), loadResult)
                        : VKUStr::Format("Failed to locate stock item with product number %s in railset %s.",
                                         Quoted(productNr).c_str(), Quoted(library).c_str());
    if (failure) {
        *failure = std::move(message);
    } else {
        VKUAlerts::ShowInternalError(message);
    }
    return nullptr;
}

CCountedCIG* CStock::FindElement(const std::string& library, const std::string& productNr) const
{
    auto entry = mEntries.find(tKey(library, productNr));
    return entry == mEntries.end() ? nullptr : entry->second.get();
}

int CStock::AddElement(std::unique_ptr<CCountedCIG>& element)
{
    CErr::CheckNull(element.get(), __PRETTY_FUNCTION__, "No stock element supplied");
    tKey key = KeyOf(*element);
    auto entry = mEntries.find(key);
    if (entry != mEntries.end()) {
        entry->second->AddToCount(element->GetCount());
        return 0;
    }
    // Items kept aside for this library piece join the new entry.
    auto kept = mKeptItems.find(key);
    if (kept != mKeptItems.end()) {
        element->AddToCount(kept->second);
        mKeptItems.erase(kept);
    }
    mEntries.emplace(std::move(key), std::move(element));
    return 1;
}

std::unique_ptr<CCountedCIG> CStock::RemoveElement(const CCompositeItemGeometry* element)
{
    if (!element) {
        return nullptr;
    }
    auto entry = mEntries.find(KeyOf(*element));
    if (entry == mEntries.end()) {
        return nullptr;
    }
    std::unique_ptr<CCountedCIG> removed = std::move(entry->second);
    mEntries.erase(entry);
    return removed;
}

void CStock::ClearStock()
{
    mEntries.clear();
    mKeptItems.clear();
}

int CStock::RemoveZeroCountElements()
{
    return static_cast<int>(
        std::erase_if(mEntries, [](const auto& entry) { return !entry.second || entry.second->GetCount() < 1; }));
}

int CStock::GetElements(std::vector<CCountedCIG*>& rows) const
{
    rows.clear();
    rows.reserve(mEntries.size());
    for (const auto& [key, entry] : mEntries) {
        rows.push_back(entry.get());
    }
    return static_cast<int>(rows.size());
}

int CStock::GetSumOfElementTypes() const
{
    return static_cast<int>(mEntries.size());
}

SInt32 CStock::GetSumOfAllElements() const
{
    std::int64_t sum = 0;
    for (const auto& [key, entry] : mEntries) {
        sum += entry->GetCount();
    }
    return CCountedCIG::SaturatedCount(sum);
}
