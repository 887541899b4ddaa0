#include "Source/Layouts/CWorksheet.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Elements/Utilities/UPriceManager.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/Actions/IActionWindows.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CLayoutFile.h"
#include "Source/Layouts/Groups/CGroup.h"
#include "Source/Layouts/Groups/UGroups.h"
#include "Source/Layouts/LayoutIds.h"
#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "Source/Layouts/Utilities/CWSMissingFontDoctor.h"
#include "Source/Layouts/Utilities/CWSOpAdaptElementsToZoomLevel.h"
#include "Source/Stock/CWorksheetStatistics.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUFiles/VKUFiles.h"
#include "foundation/VKUNum/VKUNum.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/CSafeFileWriter.h"
#include "platform/framework/LView.h"
#include "platform/framework/URegularFile.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <iomanip>
#include <limits>
#include <locale>
#include <pwd.h>
#include <sstream>
#include <unistd.h>
#include <unordered_set>

namespace fs = std::filesystem;

namespace
{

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

// Millimetres at the zoom as whole pixels, within what a pane's 32-bit coordinates hold: a
// large worksheet at a high zoom must not wrap round to a negative image size.
std::int32_t PixelExtent(int millimetres, double zoom)
{
    const double pixels = std::floor(static_cast<double>(millimetres) * zoom);
    if (!(pixels > 0.0)) {
        return 0;
    }
    return pixels >= static_cast<double>(std::numeric_limits<std::int32_t>::max())
               ? std::numeric_limits<std::int32_t>::max()
               : static_cast<std::int32_t>(pixels);
}

std::string ErrorText(const std::error_code& error)
{
    return MacRoman::FromUtf8(error ? error.message() : std::string("write error"));
}
} // namespace

CWorksheet::CWorksheet() : mSettings(DefaultSettings())
{
    const std::string firstLayer = VKUStr::FormatIndString(kNewLayerName, 1);
    mLayerList = std::make_unique<CLayerList>(firstLayer.c_str());
    CErr::CheckNull(mLayerList.get(), __PRETTY_FUNCTION__, "Failed to create CLayerList instance");
    mStatistics = std::make_unique<CWorksheetStatistics>(this);
    UpdateExtent();
    SetZoomFactor(mSettings.zoomPercent / 100.0);
}

CWorksheet::~CWorksheet()
{
    ClearItemVec();
    ClearGroupVec();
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
    mOwnedElements.emplace(added, std::move(item));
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
    mStatistics->ElementRemoved(item);
    return TakeOwned(item);
}

std::unique_ptr<CDDItem> CWorksheet::TakeOwned(const CDDItem* item)
{
    auto owned = mOwnedElements.find(item);
    if (owned == mOwnedElements.end()) {
        return nullptr;
    }
    std::unique_ptr<CDDItem> taken = std::move(owned->second);
    mOwnedElements.erase(owned);
    return taken;
}

void CWorksheet::ClearItemVec()
{
    for (const CDDItem* item : mElements) {
        CErr::CheckNull(item, __PRETTY_FUNCTION__, "Bad CDDItem reference fetched from mElements");
    }
    CDDItem::UnregisterJointsOf(mElements);
    // All at once, not one walk of a large group (or of the canvas's panes) per element.
    CGroup::RemoveMemberItems(mElements);
    RemovePanesFromCanvas(mElements);
    mElements.clear();
    mOwnedElements.clear();
    mStatistics->Refresh(mElements);
}

std::vector<std::unique_ptr<CDDItem>> CWorksheet::RemoveItemVec(const std::vector<CDDItem*>& items)
{
    // Which given position receives each pane: of duplicates the last, which a search from
    // the end would have found first. One pass over the elements, however many go.
    std::unordered_map<const CDDItem*, std::size_t> slotOf;
    for (std::size_t i = items.size(); i-- > 0;) {
        slotOf.emplace(items[i], i);
    }
    std::vector<CDDItem*> leaving;
    std::erase_if(mElements, [&](CDDItem* item) {
        if (!slotOf.contains(item)) {
            return false;
        }
        leaving.push_back(item);
        return true;
    });
    CDDItem::UnregisterJointsOf(leaving);
    RemovePanesFromCanvas(leaving);
    std::vector<std::unique_ptr<CDDItem>> removed(items.size());
    for (CDDItem* item : leaving) {
        removed[slotOf[item]] = TakeOwned(item);
    }
    mStatistics->Refresh(mElements);
    return removed;
}

void CWorksheet::RemovePanesFromCanvas(const std::vector<CDDItem*>& items)
{
    std::unordered_map<LView*, std::vector<LPane*>> shownIn;
    for (CDDItem* item : items) {
        if (LView* canvas = item->GetSuperView()) {
            item->Refresh();
            shownIn[canvas].push_back(item);
        }
    }
    for (auto& [canvas, panes] : shownIn) {
        // The worksheet owns its panes, never the canvas.
        for (std::unique_ptr<LPane>& owned : canvas->RemoveSubPanes(panes)) {
            (void)owned.release();
        }
    }
}

void CWorksheet::DeleteItemVec(std::vector<CDDItem*>& items)
{
    std::vector<std::unique_ptr<CDDItem>> removed = RemoveItemVec(items);
    CGroup::RemoveMemberItems(items);
    removed.clear();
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

bool CWorksheet::MoveItemAndPaneToIndex(CDDItem* item, int paneIndex)
{
    if (paneIndex < 1 || paneIndex > static_cast<int>(mElements.size()) || GetIndexOfItem(item) < 0) {
        return false;
    }
    if (LView* canvas = IsOpenWorksheet() ? EData.edCanvas : nullptr; canvas && item->GetSuperView() == canvas) {
        canvas->MoveSubPane(canvas->GetSubPaneIndex(item), paneIndex);
    }
    MoveItemToIndex(item, paneIndex - 1);
    return true;
}

void CWorksheet::ReinsertItemVec(std::vector<std::unique_ptr<CDDItem>>& items, bool resnap)
{
    std::vector<std::pair<int, CDDItem*>> places;
    for (const auto& item : items) {
        if (item) {
            places.emplace_back(item->GetPaneIndex(), item.get());
        }
    }
    InsertItemVec(items, false, true);
    // All stand on top now: put back the lowest first, so that no later move shifts an
    // element already in its place.
    std::stable_sort(places.begin(), places.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [paneIndex, item] : places) {
        MoveItemAndPaneToIndex(item, paneIndex);
    }
    if (resnap) {
        CWSJointsManager::Instance()->SnapCloseJoints(0, true);
    }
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

std::vector<CGroup*> CWorksheet::GetGroups() const
{
    std::vector<CGroup*> groups;
    groups.reserve(mGroups.size());
    for (const auto& group : mGroups) {
        groups.push_back(group.get());
    }
    return groups;
}

CGroup* CWorksheet::AddGroup(std::unique_ptr<CGroup> group)
{
    CGroup* added = group.get();
    std::vector<std::unique_ptr<CGroup>> one;
    one.push_back(std::move(group));
    AddGroupVec(one);
    return added;
}

void CWorksheet::AddGroupVec(std::vector<std::unique_ptr<CGroup>>& groups)
{
    std::unordered_set<const CGroup*> present;
    for (const auto& group : mGroups) {
        present.insert(group.get());
    }
    for (auto& group : groups) {
        if (!group) {
            continue;
        }
        if (!present.insert(group.get()).second) {
            VKUAlerts::ShowInternalError("Attempt to add group twice in CWorksheet::AddGroup()");
            // Held here already: a second owner must not delete it.
            (void)group.release();
            continue;
        }
        mGroups.push_back(std::move(group));
    }
    groups.clear();
}

std::unique_ptr<CGroup> CWorksheet::RemoveGroup(CGroup* group)
{
    std::vector<std::unique_ptr<CGroup>> removed = RemoveGroupVec({group});
    return std::move(removed.front());
}

std::vector<std::unique_ptr<CGroup>> CWorksheet::RemoveGroupVec(const std::vector<CGroup*>& groups)
{
    std::unordered_map<const CGroup*, std::size_t> slotOf;
    for (std::size_t i = groups.size(); i-- > 0;) {
        slotOf.emplace(groups[i], i);
    }
    std::vector<std::unique_ptr<CGroup>> removed(groups.size());
    std::erase_if(mGroups, [&](std::unique_ptr<CGroup>& group) {
        auto slot = slotOf.find(group.get());
        if (slot == slotOf.end()) {
            return false;
        }
        removed[slot->second] = std::move(group);
        return true;
    });
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (!removed[i] && slotOf[groups[i]] == i) {
            VKUAlerts::ShowInternalError("Group not found in CWorksheet::RemoveGroup()");
        }
    }
    return removed;
}

bool CWorksheet::ContainsGroup(const CGroup* group) const
{
    return std::any_of(mGroups.begin(), mGroups.end(), [group](const auto& held) { return held.get() == group; });
}

void CWorksheet::ClearGroupVec()
{
    for (const auto& group : mGroups) {
        CErr::CheckNull(group.get(), __PRETTY_FUNCTION__, "Bad CGroup reference fetched from mGroups");
    }
    // Parents before their members: a member group going after its parent has no parent
    // left to take itself out of, so a wide tree goes in one pass.
    std::vector<CGroup*> order;
    order.reserve(mGroups.size());
    for (const auto& group : mGroups) {
        if (!group->GetParentGroup()) {
            order.push_back(group.get());
        }
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::vector<CGroup*>& members = order[i]->GetMemberGroups();
        order.insert(order.end(), members.begin(), members.end());
    }
    std::unordered_map<const CGroup*, std::unique_ptr<CGroup>> owned;
    for (auto& group : mGroups) {
        owned.emplace(group.get(), std::move(group));
    }
    mGroups.clear();
    for (const CGroup* group : order) {
        owned.erase(group);
    }
}

void CWorksheet::SerializeGroups(std::vector<int>& out) const
{
    UGroups::SerializeGroups(GetGroups(), mElements, out);
}

bool CWorksheet::DeserializeGroups(const std::vector<int>& ints)
{
    ClearGroupVec();
    std::vector<std::unique_ptr<CGroup>> groups;
    const bool read = UGroups::DeserializeGroups(groups, mElements, ints);
    AddGroupVec(groups);
    return read;
}

void CWorksheet::BackupGroupAndItemVec(std::vector<std::unique_ptr<CDDItem>>& items, std::vector<int>& groups) const
{
    items.clear();
    groups.clear();
    items.reserve(mElements.size());
    for (const CDDItem* item : mElements) {
        const CPoint& at = item->GetElement()->GetPosition();
        // No superview: the copy never enters the canvas or the joint registry.
        items.push_back(std::make_unique<CDDItem>(nullptr, at.x, at.y, item->GetElement()));
        CErr::CheckNull(items.back().get(), __PRETTY_FUNCTION__, "CDDItem Constructor failed");
    }
    // Against the originals: the copies stand in the same order.
    UGroups::SerializeGroups(GetGroups(), mElements, groups);
}

void CWorksheet::RestoreGroupAndItemVec(const std::vector<std::unique_ptr<CDDItem>>& items,
                                        const std::vector<int>& groups)
{
    if (items.empty()) {
        VKUAlerts::ShowInternalError("RestoreGroupAndItemVec() called with empty vector");
        return;
    }
    ClearItemVec();
    ClearGroupVec();
    for (const auto& backup : items) {
        CErr::CheckNull(backup.get(), __PRETTY_FUNCTION__, "CDDItem Constructor failed");
        CLayer* layer = backup->GetElement()->GetLayer();
        CErr::CheckNull(layer, __PRETTY_FUNCTION__, "Inconsistent layer data in item vector.");
        const CPoint& at = backup->GetElement()->GetPosition();
        CDDItem* pane = AddItem(std::make_unique<CDDItem>(nullptr, at.x, at.y, backup->GetElement()));
        // Added on top as AddToWorksheet would, without selecting it (every pane ends up
        // deselected) and without walking all panes for each one.
        if (IsOpenWorksheet()) {
            pane->InstallInCanvas();
        }
        pane->GetElement()->SetLayer(layer);
    }
    std::vector<std::unique_ptr<CGroup>> rebuilt;
    UGroups::DeserializeGroups(rebuilt, mElements, groups);
    AddGroupVec(rebuilt);
    if (IsOpenWorksheet()) {
        CWSJointsManager::Instance()->SnapCloseJoints(0, true);
        if (LView* canvas = EData.edCanvas) {
            canvas->Refresh();
        }
    }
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
    // All in one delete: the joint registry, the canvas and the statistics are passed once.
    std::vector<CDDItem*> outside;
    for (std::size_t i = mElements.size(); i-- > 0;) {
        if (!mElements[i]->IsInsideWorksheet()) {
            outside.push_back(mElements[i]);
        }
    }
    const int removed = static_cast<int>(outside.size());
    DeleteItemVec(outside);
    return removed;
}

int CWorksheet::SetWidthHeight(int width, int height)
{
    mSettings.width = width;
    mSettings.height = height;
    UpdateExtent();
    if (LView* canvas = EData.edCanvas; canvas && IsOpenWorksheet()) {
        canvas->ResizeImageTo(PixelExtent(width, mZoomFactor), PixelExtent(height, mZoomFactor), true);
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
    CWSOpAdaptElementsToZoomLevel(this).Execute();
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
        VKUAlerts::ShowAlertStr(kCantSaveLayoutTitle, kNoLayoutFileText);
        return false;
    }
    const SWorksheetSettings before = mSettings;
    mSettings.saveDate = DateString(std::time(nullptr));
    mSettings.zoomPercent = VKUNum::d2i(100.0 * mZoomFactor);

    CSafeFileWriter writer(target);
    std::error_code failed = writer.Error();
    if (writer.File()) {
        const bool written = CLayoutFile::Write(*this, writer.File());
        // A record not written gives the save up with the cause of the first failed write.
        failed = written ? writer.Commit() : writer.Abandon();
    } else if (!failed) {
        failed = std::make_error_code(std::errc::io_error);
    }
    if (failed) {
        // The old file is as it was: the worksheet keeps its file, its settings and its
        // modified state.
        mSettings = before;
        SetModified(true);
        VKUAlerts::ShowAlertStr(kCantSaveLayoutTitle, kCannotSaveLayoutText, MacRomanFileName(target).c_str(),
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
    return LoadFile(spec, progress, elementCount, true);
}

CWorksheet::ELoadResult CWorksheet::Reload()
{
    if (mFileSpec.empty()) {
        return ELoadResult::kRefused;
    }
    // A copy: a successful read binds the worksheet to the file again.
    const fs::path spec = mFileSpec;
    return LoadFile(spec, nullptr, nullptr, false);
}

CWorksheet::ELoadResult CWorksheet::LoadFile(const fs::path& spec, int* progress, int* elementCount, bool takeDamaged)
{
    const std::string name = MacRomanFileName(spec);
    URegularFile::EOpened opened = URegularFile::EOpened::kOpened;
    std::error_code openError;
    FILE* file = URegularFile::OpenForReading(spec, opened, openError);
    if (!file) {
        if (opened == URegularFile::EOpened::kNotRegular) {
            VKUAlerts::ShowAlertStr(kCantOpenLayoutTitle, kNotALayoutText);
        } else if (openError == std::errc::no_such_file_or_directory) {
            VKUAlerts::ShowAlertStr(kCantOpenLayoutTitle, kCannotOpenLayoutText, static_cast<int>(name.size()),
                                    name.c_str());
        } else {
            VKUAlerts::ShowAlertStr(kCantOpenLayoutTitle, kCannotReadLayoutText, name.c_str(),
                                    ErrorText(openError).c_str());
        }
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
        VKUAlerts::ShowAlertStr(kCantOpenLayoutTitle, kNotALayoutText);
        return ELoadResult::kRefused;
    case CLayoutFile::EOutcome::kRefused:
        // The reader said why.
        return ELoadResult::kRefused;
    case CLayoutFile::EOutcome::kRead:
        break;
    case CLayoutFile::EOutcome::kDamaged:
        if (!takeDamaged) {
            VKUAlerts::ShowAlertStr(kCantOpenLayoutTitle, kLayoutDamagedKeptText, name.c_str(), report.read,
                                    report.announced, report.detail.c_str());
            return ELoadResult::kRefused;
        }
        break;
    }

    TakeContentsOf(*fresh);
    if (IsOpenWorksheet()) {
        // The palette lists the layers that now leave with the fresh worksheet: it must show
        // the read ones before any message below lets it repaint.
        ActionWindows::Get().RebuildLayerPalette(mLayerList.get());
    }
    fresh.reset();
    UpdateExtent();
    SetZoomFactor(std::max(mSettings.zoomPercent, 1) / 100.0);
    const bool repaired = InstallLoadedItems();
    CLayoutFile::ReadAttribute(spec, CLayoutFile::kPageFormatAttribute, mPageFormat);

    if (report.outcome == CLayoutFile::EOutcome::kDamaged) {
        // Unbound and modified: a later save asks for a file instead of overwriting the
        // original with less.
        mFileSpec.clear();
        SetModified(true);
        VKUAlerts::ShowAlertStr(kCantOpenLayoutTitle, kLayoutDamagedText, name.c_str(), report.read, report.announced,
                                report.detail.c_str());
        return ELoadResult::kDamaged;
    }
    mFileSpec = spec;
    // Texts moved back inside the worksheet differ from the file.
    SetModified(repaired);
    return ELoadResult::kLoaded;
}

void CWorksheet::TakeContentsOf(CWorksheet& other)
{
    ClearItemVec();
    mElements = std::move(other.mElements);
    mOwnedElements = std::move(other.mOwnedElements);
    other.mElements.clear();
    other.mOwnedElements.clear();
    ClearGroupVec();
    mGroups = std::move(other.mGroups);
    other.mGroups.clear();
    std::swap(mLayerList, other.mLayerList);
    mSettings = other.mSettings;
    mPageFormat.clear();
    mStatistics->Refresh(mElements);
}

bool CWorksheet::InstallLoadedItems()
{
    if (!IsOpenWorksheet()) {
        // Joints are registered, and panes shown, only for the open worksheet.
        for (CDDItem* item : mElements) {
            if (!item->GetElement()->GetLayer()) {
                item->GetElement()->SetLayer(mLayerList->GetActiveLayer());
            }
        }
        return false;
    }
    for (CDDItem* item : mElements) {
        item->UpdateNameBuffer();
        item->InstallInCanvas();
    }
    CWSJointsManager::Instance()->SnapCloseJoints(0, true);
    // Tells of fonts this machine lacks, and pulls texts that a substitute makes too wide
    // back inside the worksheet.
    const CWSMissingFontDoctor doctor(mElements, mStatistics.get());
    return doctor.GetNumberOfMovedTexts() + doctor.GetNumberOfRemovedTexts() > 0;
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
