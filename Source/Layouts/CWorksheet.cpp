#include "Source/Layouts/CWorksheet.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Elements/Utilities/UPriceManager.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CLayoutFile.h"
#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "Source/Stock/CWorksheetStatistics.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUFiles/CSafeFileWriter.h"
#include "foundation/VKUFiles/VKUFiles.h"
#include "foundation/VKUNum/VKUNum.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/LView.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <iomanip>
#include <locale>
#include <pwd.h>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
constexpr int kMessages = 300;
enum
{
    kOpenTitle = 230,
    kCannotOpenText = 231,
    kNotALayoutText = 232,
    kSaveTitle = 241,
    kNoFileText = 242,
    kCannotSaveText = 243,
    kNewLayerName = 373,
    kDamagedText = 390
};

// The user's full name from the account's information field, else the login name.
std::string UserFullName()
{
    std::string name;
    if (const passwd* account = getpwuid(getuid())) {
        if (account->pw_gecos) {
            name = account->pw_gecos;
            name = name.substr(0, name.find(','));
        }
        if (name.empty() && account->pw_name) {
            name = account->pw_name;
        }
    }
    return MacRoman::FromUtf8(name).substr(0, SWorksheetSettings::kAuthorSize - 1);
}

// Local time as "%b %e. %Y, %T", with the month's name of the C locale whatever the user's.
std::string DateString(std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::put_time(&local, "%b %e. %Y, %T");
    return text.str();
}

SWorksheetSettings DefaultSettings()
{
    const std::string& domain = Program::Identity().identifier;
    SWorksheetSettings s;
    s.author = UserFullName();
    s.creationDate = DateString(std::time(nullptr));
    VKUPrefsValue::ReadValue("QVDefaultElmNameInfixChar", domain, s.nameInfixChar);
    VKUPrefsValue::ReadValue("QVWSDefaultTextZoomIdx", domain, s.textZoomIndex);
    bool showNames = false;
    bool showPrefix = true;
    bool outlineNames = true;
    VKUPrefsValue::ReadValue("QVDefaultWSShowElmNames", domain, showNames);
    VKUPrefsValue::ReadValue("QVDefaultWSShowPrefix", domain, showPrefix);
    VKUPrefsValue::ReadValue("QVDefaultWSOutlineNames", domain, outlineNames);
    s.displayFlags = (showNames ? CWorksheet::kShowElementNames : 0) | (showPrefix ? CWorksheet::kShowPrefix : 0) |
                     (outlineNames ? CWorksheet::kOutlineNames : 0) | CWorksheet::kHeightsOnGradedTrackOnly |
                     CWorksheet::kHeightsBesideTrack;
    s.trackStyle = 105;
    VKUPrefsValue::ReadValue("QVWSDefaultTrackStyle", domain, s.trackStyle);
    VKUPrefsValue::ReadValue("QVWSDefaultColorScheme", domain, s.colorScheme);
    VKUPrefsValue::ReadValue("QVWSDefaultGridSpacing", domain, s.gridSpacing);
    int zoom = 50;
    VKUPrefsValue::ReadValue("QVWSDefaultZoom", domain, zoom);
    s.zoomPercent = std::max(zoom, 5);
    VKUPrefsValue::ReadValue("QVDefaultWSWidth", domain, s.width);
    VKUPrefsValue::ReadValue("QVDefaultWSHeight", domain, s.height);
    VKUPrefsValue::ReadValue("QVDefaultWSShowGrid", domain, s.showGrid);
    VKUPrefsValue::ReadValue("QV3DTerrain", domain, s.showTerrain);
    VKUPrefsValue::ReadValue("QV3DOnlyTracks", domain, s.onlyTracks3D);
    VKUPrefsValue::ReadValue("QVWSDefaultElmNameColor", domain, &s.nameColor, static_cast<int>(sizeof s.nameColor));
    return s;
}

std::string MacRomanFileName(const fs::path& file)
{
    std::string name;
    if (VKUFiles::GetFileName(name, file) != noErr) {
        name = MacRoman::FromUtf8(file.filename().string());
    }
    return name;
}

std::string ErrorText(const std::error_code& error)
{
    return MacRoman::FromUtf8(error ? error.message() : std::string("write error"));
}
} // namespace

CWorksheet::CWorksheet() : mSettings(DefaultSettings())
{
    const std::string firstLayer = VKUStr::FormatIndString(kMessages, kNewLayerName, 1);
    mLayerList = std::make_unique<CLayerList>(firstLayer.c_str());
    CErr::CheckNull(mLayerList.get(), __PRETTY_FUNCTION__, "Failed to create CLayerList instance");
    mStatistics = std::make_unique<CWorksheetStatistics>(this);
    UpdateExtent();
    SetZoomFactor(mSettings.zoomPercent / 100.0);
}

CWorksheet::~CWorksheet()
{
    ClearItemVec();
}

bool CWorksheet::IsOpenWorksheet() const
{
    return EData.edWorksheet.get() == this;
}

void CWorksheet::SetModified(bool modified) const
{
    if (IsOpenWorksheet()) {
        EData.edModified = modified;
    }
}

void CWorksheet::UpdateExtent()
{
    mExtent = {0.0, 0.0, static_cast<double>(mSettings.height), static_cast<double>(mSettings.width)};
}

// --- Elements

CDDItem* CWorksheet::AddItem(std::unique_ptr<CDDItem> item)
{
    CErr::CheckNull(item.get(), __PRETTY_FUNCTION__, "Bad CDDItem reference");
    CDDItem* added = item.get();
    UPriceManager::UpdateElementPriceToMatchLayoutPricing(this, added);
    mElements.push_back(added);
    mOwnedElements.Hold(std::move(item));
    mStatistics->ElementAdded(added);
    return added;
}

void CWorksheet::AdoptLoadedItem(std::unique_ptr<CDDItem> item)
{
    AddItem(std::move(item));
}

std::unique_ptr<CDDItem> CWorksheet::RemoveItem(CDDItem* item)
{
    auto found = std::find(mElements.begin(), mElements.end(), item);
    if (found == mElements.end()) {
        return nullptr;
    }
    mElements.erase(found);
    ForgetGroups();
    mStatistics->ElementRemoved(item);
    return mOwnedElements.Take(item);
}

void CWorksheet::ClearItemVec()
{
    for (const CDDItem* item : mElements) {
        CErr::CheckNull(item, __PRETTY_FUNCTION__, "Bad CDDItem reference fetched from mElements");
    }
    // One pass over the joint registry for all of them, not one per pane.
    CWSJointsManager::Instance()->RemoveJointsForItems(mElements);
    for (CDDItem* item : mElements) {
        item->MarkJointsUnregistered();
    }
    mElements.clear();
    mOwnedElements.Clear();
    ForgetGroups();
    mStatistics->Refresh(mElements);
}

std::vector<std::unique_ptr<CDDItem>> CWorksheet::RemoveItemVec(const std::vector<CDDItem*>& items)
{
    std::vector<std::unique_ptr<CDDItem>> removed(items.size());
    for (std::size_t i = items.size(); i-- > 0;) {
        auto found = std::find(mElements.rbegin(), mElements.rend(), items[i]);
        if (found == mElements.rend()) {
            continue;
        }
        CDDItem* item = *found;
        mElements.erase(std::next(found).base());
        item->UnregisterJoints();
        if (LView* canvas = item->GetSuperView()) {
            item->Refresh();
            canvas->RemoveSubPane(item).release();
        }
        removed[i] = mOwnedElements.Take(item);
    }
    ForgetGroups();
    mStatistics->Refresh(mElements);
    return removed;
}

void CWorksheet::DeleteItemVec(std::vector<CDDItem*>& items)
{
    RemoveItemVec(items);
    items.clear();
}

void CWorksheet::InsertItemVec(std::vector<std::unique_ptr<CDDItem>>& items, bool resnap, bool keepLayer)
{
    for (auto& item : items) {
        if (!item) {
            continue;
        }
        CLayer* layer = item->GetElement()->GetLayer();
        if (keepLayer) {
            CErr::CheckNull(layer, __PRETTY_FUNCTION__, "Inconsistent layer data in item vector.");
        }
        CDDItem* added = CDDItem::AddToWorksheet(std::move(item), CDDItem::kKeepOnTop, false, 1);
        if (added) {
            added->GetElement()->SetLayer(keepLayer ? layer : mLayerList->GetActiveLayer());
        }
    }
    items.clear();
    if (resnap) {
        CWSJointsManager::Instance()->SnapCloseJoints(0, true);
    }
    mStatistics->Refresh(mElements);
}

int CWorksheet::GetIndexOfItem(const CDDItem* item) const
{
    auto found = std::find(mElements.begin(), mElements.end(), item);
    return found == mElements.end() ? -1 : static_cast<int>(found - mElements.begin());
}

void CWorksheet::MoveItemToIndex(CDDItem* item, int index)
{
    auto found = std::find(mElements.begin(), mElements.end(), item);
    if (found == mElements.end()) {
        VKUAlerts::ShowInternalError("CWorksheet::MoveItemToIndex() failed");
        return;
    }
    mElements.erase(found);
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(mElements.size())));
    mElements.insert(mElements.begin() + static_cast<std::ptrdiff_t>(at), item);
    ForgetGroups();
}

void CWorksheet::MoveItemToBegin(CDDItem* item)
{
    if (GetIndexOfItem(item) < 0) {
        VKUAlerts::ShowInternalError("CWorksheet::MoveItemToBegin() failed");
        return;
    }
    MoveItemToIndex(item, 0);
}

void CWorksheet::MoveItemToEnd(CDDItem* item)
{
    if (GetIndexOfItem(item) < 0) {
        VKUAlerts::ShowInternalError("CWorksheet::MoveItemToEnd() failed");
        return;
    }
    MoveItemToIndex(item, static_cast<int>(mElements.size()));
}

// --- Groups

void CWorksheet::SerializeGroups(std::vector<int>& out) const
{
    if (mGroupInts.empty()) {
        out.push_back(0);
        return;
    }
    out.insert(out.end(), mGroupInts.begin(), mGroupInts.end());
}

bool CWorksheet::DeserializeGroups(const std::vector<int>& ints)
{
    if (!IsValidGroupIntVector(ints, static_cast<int>(mElements.size()))) {
        return false;
    }
    mGroupInts = ints.size() > 1 ? ints : std::vector<int>();
    return true;
}

bool CWorksheet::IsValidGroupIntVector(const std::vector<int>& ints, int elementCount)
{
    if (ints.empty()) {
        return true;
    }
    const int groups = ints[0];
    if (groups < 1) {
        return groups == 0 && ints.size() == 1;
    }
    const std::size_t size = ints.size();
    std::size_t p = 1;
    // A list of indices: its count, then the entries, each within [0, limit) and not self.
    const auto list = [&](int limit, int self) {
        if (p >= size || ints[p] < 0 || static_cast<std::size_t>(ints[p]) > size - p - 1) {
            return false;
        }
        const std::size_t count = static_cast<std::size_t>(ints[p++]);
        for (std::size_t i = 0; i < count; ++i, ++p) {
            if (ints[p] < 0 || ints[p] >= limit || ints[p] == self) {
                return false;
            }
        }
        return true;
    };
    for (int g = 0; g < groups; ++g) {
        if (p >= size || ints[p] < -1 || ints[p] >= groups || ints[p] == g) {
            return false;
        }
        ++p;
        if (!list(elementCount, -1) || !list(groups, g)) {
            return false;
        }
    }
    return p == size;
}

// --- Extent

bool CWorksheet::PointIsWithinWSBounds(const CPoint& p) const
{
    return p.x >= mExtent.left && p.x <= mExtent.right && p.y >= mExtent.top && p.y <= mExtent.bottom;
}

int CWorksheet::CountItemsOutsideBounds() const
{
    return static_cast<int>(std::count_if(mElements.begin(), mElements.end(),
                                          [](const CDDItem* item) { return !item->IsInsideWorksheet(); }));
}

int CWorksheet::CountItemsLostByResize(int width, int height)
{
    mExtent = {0.0, 0.0, static_cast<double>(height), static_cast<double>(width)};
    const int lost = CountItemsOutsideBounds();
    UpdateExtent();
    return lost;
}

int CWorksheet::RemoveItemsOutsideBounds()
{
    int removed = 0;
    for (std::size_t i = mElements.size(); i-- > 0;) {
        CDDItem* item = mElements[i];
        if (item->IsInsideWorksheet()) {
            continue;
        }
        if (EData.edPaletteItem == item) {
            EData.edPaletteItem = nullptr;
        }
        std::vector<CDDItem*> one{item};
        DeleteItemVec(one);
        ++removed;
    }
    return removed;
}

int CWorksheet::SetWidthHeight(int width, int height)
{
    mSettings.width = width;
    mSettings.height = height;
    UpdateExtent();
    if (LView* canvas = EData.edCanvas; canvas && IsOpenWorksheet()) {
        canvas->ResizeImageTo(static_cast<std::int32_t>(std::floor(width * mZoomFactor)),
                              static_cast<std::int32_t>(std::floor(height * mZoomFactor)), true);
    }
    return RemoveItemsOutsideBounds();
}

// --- Zoom and names

int CWorksheet::CalcNameTextSize(double zoom, int textZoomIndex)
{
    static constexpr int kPercent[] = {100, 75, 50, 25, 10};
    const int percent = kPercent[std::clamp(textZoomIndex, 0, 4)];
    return std::max(9, VKUNum::d2i(24.0 * zoom * percent / 100.0));
}

void CWorksheet::SetZoomFactor(double zoom)
{
    mZoomFactor = zoom;
    if (!IsOpenWorksheet()) {
        return;
    }
    EData.edNameTextSize = static_cast<std::int16_t>(std::min(CalcNameTextSize(zoom, mSettings.textZoomIndex), 32767));
    for (CDDItem* item : mElements) {
        item->PlaceAtPixelPosition();
    }
}

void CWorksheet::SetTextZoomIndex(int index)
{
    mSettings.textZoomIndex = index;
    if (IsOpenWorksheet()) {
        EData.edNameTextSize =
            static_cast<std::int16_t>(std::min(CalcNameTextSize(mZoomFactor, mSettings.textZoomIndex), 32767));
    }
}

void CWorksheet::GetOGLParms(std::vector<float>& out) const
{
    if (out.size() < mSettings.oglParms.size()) {
        out.resize(mSettings.oglParms.size());
    }
    std::copy(mSettings.oglParms.begin(), mSettings.oglParms.end(), out.begin());
}

void CWorksheet::SetOGLParms(const std::vector<float>& parms)
{
    const std::size_t n = std::min(parms.size(), mSettings.oglParms.size());
    std::copy_n(parms.begin(), n, mSettings.oglParms.begin());
}

// --- File

bool CWorksheet::GetFSRef(fs::path& out) const
{
    if (mFileSpec.empty() || VKUFiles::CheckFSSpecExists(mFileSpec) != noErr) {
        return false;
    }
    out = mFileSpec;
    return true;
}

bool CWorksheet::GetFileName(std::string& out) const
{
    return !mFileSpec.empty() && VKUFiles::GetFileName(out, mFileSpec) == noErr;
}

bool CWorksheet::Save(const fs::path* spec)
{
    const fs::path target = spec ? *spec : mFileSpec;
    if (target.empty()) {
        VKUAlerts::ShowAlertStr(kMessages, kSaveTitle, kNoFileText);
        return false;
    }
    const SWorksheetSettings before = mSettings;
    mSettings.saveDate = DateString(std::time(nullptr));
    mSettings.zoomPercent = VKUNum::d2i(100.0 * mZoomFactor);

    CSafeFileWriter writer(target);
    std::error_code failed = writer.Error();
    if (writer.File()) {
        const bool written = CLayoutFile::Write(*this, writer.File());
        // A record not written leaves the temporary file to the writer's destructor.
        failed = written ? writer.Commit() : std::make_error_code(std::errc::io_error);
    } else if (!failed) {
        failed = std::make_error_code(std::errc::io_error);
    }
    if (failed) {
        // The old file is as it was: the worksheet keeps its file, its settings and its
        // modified state.
        mSettings = before;
        SetModified(true);
        VKUAlerts::ShowAlertStr(kMessages, kSaveTitle, kCannotSaveText, MacRomanFileName(target).c_str(),
                                ErrorText(failed).c_str());
        return false;
    }
    mFileSpec = target;
    VKUFiles::SetFileTypeAndCreator(target, MakeFourCharCode("Rail"), MakeFourCharCode("WkSt"));
    if (!mPageFormat.empty()) {
        SavePageFormat();
    }
    SetModified(false);
    return true;
}

CWorksheet::ELoadResult CWorksheet::Load(const fs::path& spec, int* progress, int* elementCount)
{
    const std::string name = MacRomanFileName(spec);
    FILE* file = nullptr;
    if (VKUFiles::CheckFSSpecExists(spec) == noErr) {
        // Reports a file that is there but cannot be opened.
        file = VKUFiles::OpenFSSpecAsFileHandle(spec, "rb");
    }
    if (!file) {
        VKUAlerts::ShowAlertStr(kMessages, kOpenTitle, kCannotOpenText, static_cast<int>(name.size()), name.c_str());
        return ELoadResult::kRefused;
    }

    // Read into a worksheet of its own: this one stays whole until the file has opened.
    auto fresh = std::make_unique<CWorksheet>();
    fresh->mSettings = mSettings;
    CLayoutFile::SReadReport report;
    CLayoutFile::Read(file, *fresh, report, progress);
    std::fclose(file);
    if (elementCount) {
        *elementCount = report.announced;
    }

    switch (report.outcome) {
    case CLayoutFile::EOutcome::kNotALayout:
        VKUAlerts::ShowAlertStr(kMessages, kOpenTitle, kNotALayoutText);
        return ELoadResult::kRefused;
    case CLayoutFile::EOutcome::kRefused:
        // The reader said why.
        return ELoadResult::kRefused;
    case CLayoutFile::EOutcome::kRead:
    case CLayoutFile::EOutcome::kDamaged:
        break;
    }

    TakeContentsOf(*fresh);
    fresh.reset();
    UpdateExtent();
    SetZoomFactor(std::max(mSettings.zoomPercent, 1) / 100.0);
    InstallLoadedItems();
    CLayoutFile::ReadAttribute(spec, CLayoutFile::kPageFormatAttribute, mPageFormat);

    if (report.outcome == CLayoutFile::EOutcome::kDamaged) {
        // Unbound and modified: a later save asks for a file instead of overwriting the
        // original with less.
        mFileSpec.clear();
        SetModified(true);
        VKUAlerts::ShowAlertStr(kMessages, kOpenTitle, kDamagedText, name.c_str(), report.read, report.announced,
                                report.detail.c_str());
        return ELoadResult::kDamaged;
    }
    mFileSpec = spec;
    SetModified(false);
    return ELoadResult::kLoaded;
}

void CWorksheet::TakeContentsOf(CWorksheet& other)
{
    ClearItemVec();
    mElements = std::move(other.mElements);
    mOwnedElements = std::move(other.mOwnedElements);
    other.mElements.clear();
    mGroupInts = std::move(other.mGroupInts);
    std::swap(mLayerList, other.mLayerList);
    mSettings = other.mSettings;
    mPageFormat.clear();
    mStatistics->Refresh(mElements);
}

void CWorksheet::InstallLoadedItems()
{
    if (!IsOpenWorksheet()) {
        // Joints are registered, and panes shown, only for the open worksheet.
        for (CDDItem* item : mElements) {
            if (!item->GetElement()->GetLayer()) {
                item->GetElement()->SetLayer(mLayerList->GetActiveLayer());
            }
        }
        return;
    }
    for (CDDItem* item : mElements) {
        item->UpdateNameBuffer();
        item->InstallInCanvas();
    }
    CWSJointsManager::Instance()->SnapCloseJoints(0, true);
}

OSErr CWorksheet::LoadPageFormat()
{
    if (mFileSpec.empty()) {
        return fnfErr;
    }
    return CLayoutFile::ReadAttribute(mFileSpec, CLayoutFile::kPageFormatAttribute, mPageFormat);
}

OSErr CWorksheet::SavePageFormat() const
{
    if (mFileSpec.empty()) {
        return fnfErr;
    }
    return CLayoutFile::WriteAttribute(mFileSpec, CLayoutFile::kPageFormatAttribute, mPageFormat);
}

OSErr CWorksheet::AddFilePreview(const std::vector<UInt8>& png) const
{
    if (mFileSpec.empty()) {
        return fnfErr;
    }
    return CLayoutFile::WriteAttribute(mFileSpec, CLayoutFile::kPreviewAttribute, png);
}

OSErr CWorksheet::ReadFilePreview(const fs::path& file, std::vector<UInt8>& png)
{
    return CLayoutFile::ReadAttribute(file, CLayoutFile::kPreviewAttribute, png);
}
