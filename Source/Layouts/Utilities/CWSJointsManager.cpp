#include "Source/Layouts/Utilities/CWSJointsManager.h"

#include "Source/BuildingBlocks/BasicGeometries/CBasicItemGeometry.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/LayoutIds.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "Source/Utilities/StProgramObjects.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/TNeverDestroyed.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"
#include "platform/system/services/ISoundPlayer.h"
#include "platform/system/services/IStatusText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <unordered_set>

namespace
{
std::unique_ptr<CWSJointsManager>& Slot()
{
    static TNeverDestroyed<std::unique_ptr<CWSJointsManager>> instance;
    return *instance;
}

constexpr double kToleranceWithoutTrack = 0.5;
constexpr double kMinSnapRadius = 2.5;
constexpr std::int32_t kBeepTicks = 50;

int IntPreference(const char* key, int fallback)
{
    int value = fallback;
    VKUPrefsValue::ReadValue(key, Program::Identity().identifier, value);
    return value;
}

int ConnectionPercent()
{
    return IntPreference("QVJointSnapMaxDistPercent", 5);
}

double ElementTolerance(const CCompositeItemGeometry* element, int percent)
{
    const CBasicItemGeometry* track = element ? element->GetFirstTrackBIG() : nullptr;
    return track ? track->GetGauge() * percent / 100.0 : kToleranceWithoutTrack;
}

double ConnectionTolerance(const CJoint* joint, int percent)
{
    const CDDItem* owner = joint->GetOwner();
    return ElementTolerance(owner ? owner->GetElement() : nullptr, percent);
}

bool IsFinite(const CPoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Halves away from zero; saturated, and 0 for NaN.
std::int32_t RoundToPixel(double v)
{
    if (std::isnan(v)) {
        return 0;
    }
    return static_cast<std::int32_t>(std::clamp(std::round(v), -2147483648.0, 2147483647.0));
}

// The number of the grid cell of the size that holds v.
std::int64_t GridCell(double v, double size)
{
    // Coordinates beyond this are no layout's; clamping keeps the conversion defined.
    constexpr double kLimit = 4.0e18;
    const double cell = std::floor(v / size);
    return std::isnan(cell) ? 0 : static_cast<std::int64_t>(std::clamp(cell, -kLimit, kLimit));
}

bool IsInside(const DRect& area, double x, double y)
{
    return x >= area.left && x <= area.right && y >= area.top && y <= area.bottom;
}

// The free joints sorted by x, with copies of their positions, and an index of them by the
// cells of a square grid, so that the partners of a joint are looked for among its
// neighbours in the plane, not among every joint that shares its x (rows of parallel track
// do). The cells are no smaller than any tolerance, so a search looks at a few cells. The
// cells are found through a hash table and hold their entries in x order, so that building
// and searching the index take time in proportion to the joints, however many there are.
class CCloseJointIndex
{
public:
    CCloseJointIndex(const std::vector<CJoint*>& registry, int percent)
    {
        mEntries.reserve(registry.size());
        const CDDItem* lastOwner = nullptr;
        double ownerTolerance = 0.0;
        for (CJoint* joint : registry) {
            // A joint without a place in the plane lies on nothing.
            const CPoint& at = joint->GetAbsolutePos();
            if (joint->IsActive() && IsFinite(at)) {
                // An element's joints follow each other: its tolerance is looked up once.
                if (mEntries.empty() || joint->GetOwner() != lastOwner) {
                    lastOwner = joint->GetOwner();
                    ownerTolerance = ConnectionTolerance(joint, percent);
                }
                mEntries.push_back({at.x, at.y, at.z, ownerTolerance, joint->GetAngle(), lastOwner, joint});
            }
        }
        std::stable_sort(mEntries.begin(), mEntries.end(), [](const SEntry& a, const SEntry& b) { return a.x < b.x; });
        double largest = 0.0;
        for (const SEntry& e : mEntries) {
            largest = std::max(largest, e.tolerance);
        }
        // The lower bound keeps cell numbers within range for any coordinate; a gauge read
        // from a damaged file can make a tolerance infinite.
        mCellSize = std::isfinite(largest) ? std::max(largest, 1e-3) : std::numeric_limits<double>::max();

        // Each entry's cell, numbered in the order the cells are first met, then the entries
        // grouped by cell, each group in x order (a counting sort). Kept small: a large
        // layout's index does not fit the processor's caches, and fresh memory costs more
        // than the search.
        std::size_t slots = 16;
        while (slots < 2 * mEntries.size()) {
            slots *= 2;
        }
        mSlots.assign(slots, kNoCell);
        std::vector<std::uint32_t> cellOf(mEntries.size());
        for (std::size_t i = 0; i < mEntries.size(); ++i) {
            const std::int64_t cx = Cell(mEntries[i].x);
            const std::int64_t cy = Cell(mEntries[i].y);
            std::uint32_t& slot = mSlots[FindSlot(cx, cy)];
            if (slot == kNoCell) {
                slot = static_cast<std::uint32_t>(mCells.size());
                mCells.push_back({cx, cy});
                mCellEnds.push_back(0);
            }
            cellOf[i] = slot;
            ++mCellEnds[slot];
        }
        std::uint32_t end = 0;
        for (std::uint32_t& count : mCellEnds) {
            end += count;
            count = end;
        }
        // Filled from the back, so that each cell's entries stay in x order and its end
        // becomes its beginning.
        mByCell.resize(mEntries.size());
        mTaken.assign(mEntries.size(), false);
        for (std::size_t i = mEntries.size(); i-- > 0;) {
            mByCell[--mCellEnds[cellOf[i]]] = static_cast<std::uint32_t>(i);
        }
        mCellEnds.push_back(end);
    }

    std::size_t Size() const { return mEntries.size(); }
    CJoint* JointAt(std::size_t i) const { return mEntries[i].joint; }

    // Every joint of the index is free until connected here; knowing it from the index
    // spares a look at each joint, which lies anywhere in memory.
    bool IsTaken(std::size_t i) const { return mTaken[i]; }
    void Connect(std::size_t i, std::size_t partner)
    {
        mEntries[i].joint->ConnectToJoint(mEntries[partner].joint);
        mTaken[i] = true;
        mTaken[partner] = true;
    }

    // The first entry after i in x order that is free, of another owner, within i's
    // tolerance in x, y and z and pointing against it; Size() for none.
    std::size_t FindPartner(std::size_t i) const
    {
        const SEntry& a = mEntries[i];
        std::size_t best = mEntries.size();
        if (!(a.tolerance >= 0.0)) {
            return best;
        }
        // No tolerance exceeds a cell, so the cells in reach lie within two of the joint's own.
        const std::int64_t ownX = Cell(a.x);
        const std::int64_t ownY = Cell(a.y);
        const std::int64_t lastX = std::min(Cell(a.x + a.tolerance), ownX + 2);
        const std::int64_t lastY = std::min(Cell(a.y + a.tolerance), ownY + 2);
        for (std::int64_t cx = ownX; cx <= lastX; ++cx) {
            for (std::int64_t cy = std::max(Cell(a.y - a.tolerance), ownY - 2); cy <= lastY; ++cy) {
                const std::uint32_t cell = mSlots[FindSlot(cx, cy)];
                if (cell == kNoCell) {
                    continue;
                }
                // The cell's entries in x order: only those after i and before the best so
                // far can win.
                const auto first = mByCell.begin() + mCellEnds[cell];
                const auto last = mByCell.begin() + mCellEnds[cell + 1];
                for (auto at = std::upper_bound(first, last, i); at != last && *at < best; ++at) {
                    const SEntry& b = mEntries[*at];
                    if (b.x - a.x > a.tolerance) {
                        break;
                    }
                    if (!mTaken[*at] && b.owner != a.owner && std::fabs(a.y - b.y) <= a.tolerance &&
                        std::fabs(a.z - b.z) <= a.tolerance &&
                        CJoint::AppropriateAnglesForConnection(a.angle, b.angle)) {
                        best = *at;
                        break;
                    }
                }
            }
        }
        return best;
    }

private:
    struct SEntry
    {
        double x;
        double y;
        double z;
        double tolerance;
        double angle;
        const CDDItem* owner;
        CJoint* joint;
    };

    struct SCell
    {
        std::int64_t cx;
        std::int64_t cy;
    };

    static constexpr std::uint32_t kNoCell = std::numeric_limits<std::uint32_t>::max();

    std::int64_t Cell(double v) const { return GridCell(v, mCellSize); }

    // Spreads neighbouring cells over the whole table.
    static std::uint64_t Mix(std::uint64_t h)
    {
        h += 0x9E3779B97F4A7C15ull;
        h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
        h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
        return h ^ (h >> 31);
    }

    // The slot of the cell, or the empty slot where it would go (open addressing; the table
    // is never more than half full).
    std::size_t FindSlot(std::int64_t cx, std::int64_t cy) const
    {
        const std::size_t mask = mSlots.size() - 1;
        std::size_t at =
            static_cast<std::size_t>(Mix(static_cast<std::uint64_t>(cx) ^ Mix(static_cast<std::uint64_t>(cy)))) & mask;
        while (mSlots[at] != kNoCell && (mCells[mSlots[at]].cx != cx || mCells[mSlots[at]].cy != cy)) {
            at = (at + 1) & mask;
        }
        return at;
    }

    std::vector<SEntry> mEntries;
    double mCellSize = 1.0;
    // The cell numbers by hash, and each number's cell.
    std::vector<std::uint32_t> mSlots;
    std::vector<SCell> mCells;
    // Where each cell's entries begin in mByCell, and one past the last cell's end.
    std::vector<std::uint32_t> mCellEnds;
    std::vector<std::uint32_t> mByCell;
    std::vector<bool> mTaken;
};
} // namespace

CWSJointsManager::CWSJointsManager()
{
    SetSnapRadius(URailConstants::GetModelScaleTW(kDefaultModelScale));
}

CWSJointsManager* CWSJointsManager::Instance()
{
    std::unique_ptr<CWSJointsManager>& instance = Slot();
    if (!instance && !StProgramObjects::HaveEnded()) {
        instance.reset(new (std::nothrow) CWSJointsManager);
        CErr::CheckNull(instance.get(), __PRETTY_FUNCTION__, "Failed to construct CWSJointsManager singleton member");
    }
    return instance.get();
}

void CWSJointsManager::DeleteInstance()
{
    Slot().reset();
}

void CWSJointsManager::ResetForTesting()
{
    if (CWSJointsManager* registry = Instance()) {
        // The joints may have gone already: their marks are left as they are.
        registry->mJoints.clear();
        registry->mIndexValid = false;
        registry->SetSnapRadius(URailConstants::GetModelScaleTW(kDefaultModelScale));
    }
}

void CWSJointsManager::SetSnapRadius(double gauge)
{
    double r = IntPreference("QVSnapAreaFactor", 100) / 100.0 * gauge;
    r *= UItemVecOperations::CurrentZoom();
    // std::max would keep a NaN radius.
    mSnapRadius = 0.5 * r > kMinSnapRadius ? 0.5 * r : kMinSnapRadius;
}

void CWSJointsManager::InsertJoint(CJoint* joint)
{
    if (joint) {
        mJoints.push_back(joint);
        joint->SetRegistered(true);
        mIndexValid = false;
    }
}

void CWSJointsManager::ForgetJoint(CJoint* joint)
{
    joint->DisconnectJoint();
    joint->SetRegistered(false);
    mIndexValid = false;
}

int CWSJointsManager::RemoveJointsForItem(const CDDItem* owner)
{
    int removed = 0;
    for (CJoint* joint : mJoints) {
        if (joint->GetOwner() == owner) {
            ForgetJoint(joint);
            ++removed;
        }
    }
    if (removed) {
        std::erase_if(mJoints, [owner](const CJoint* joint) { return joint->GetOwner() == owner; });
    }
    return removed;
}

int CWSJointsManager::RemoveJointsForItems(const std::vector<CDDItem*>& owners)
{
    const std::unordered_set<const CDDItem*> leaving(owners.begin(), owners.end());
    const auto gone = [this, &leaving](CJoint* joint) {
        if (!leaving.contains(joint->GetOwner())) {
            return false;
        }
        ForgetJoint(joint);
        return true;
    };
    return static_cast<int>(std::erase_if(mJoints, gone));
}

int CWSJointsManager::GetNumberOfSnappedJoints() const
{
    return static_cast<int>(
        std::count_if(mJoints.begin(), mJoints.end(), [](const CJoint* joint) { return !joint->IsActive(); }));
}

void CWSJointsManager::GetSnapArea(DRect& out, const CPoint& p) const
{
    GetSnapAreaForQDPoint(out, {RoundToPixel(p.x), RoundToPixel(p.y)});
}

void CWSJointsManager::GetSnapAreaForQDPoint(DRect& out, const SPoint32& p) const
{
    out.left = p.h - mSnapRadius - 1.0;
    out.right = p.h + mSnapRadius + 1.0;
    out.top = p.v - mSnapRadius - 1.0;
    out.bottom = p.v + mSnapRadius + 1.0;
}

void CWSJointsManager::FindAllJointsCloseToPoint(const CPoint& p, std::vector<CJoint*>& out) const
{
    const CWorksheet* worksheet = EData.edWorksheet.get();
    if (!worksheet) {
        SoundPlayer::Get().SysBeep(kBeepTicks);
        return;
    }
    const double zoom = worksheet->GetZoomFactor();
    DRect area;
    GetSnapArea(area, p);
    std::vector<std::size_t> candidates;
    if (FindCandidates(area, zoom, candidates)) {
        for (std::size_t i : candidates) {
            const CPoint& at = mJoints[i]->GetAbsolutePos();
            if (IsInside(area, at.x * zoom, at.y * zoom)) {
                out.push_back(mJoints[i]);
            }
        }
        return;
    }
    for (CJoint* joint : mJoints) {
        const CPoint& at = joint->GetAbsolutePos();
        if (IsInside(area, at.x * zoom, at.y * zoom)) {
            out.push_back(joint);
        }
    }
}

CJoint* CWSJointsManager::FindJointClosestToPoint(const CPoint& p) const
{
    std::vector<CJoint*> close;
    FindAllJointsCloseToPoint(p, close);
    if (close.empty()) {
        return nullptr;
    }
    const double zoom = EData.edWorksheet->GetZoomFactor();
    CJoint* closest = nullptr;
    double best = std::numeric_limits<double>::infinity();
    for (CJoint* joint : close) {
        const double d = std::hypot(joint->GetAbsolutePos().x * zoom - p.x, joint->GetAbsolutePos().y * zoom - p.y);
        if (d < best) {
            best = d;
            closest = joint;
        }
    }
    return closest;
}

bool CWSJointsManager::IsRotationValidForSnap(const CJoint* j, const CJoint* c, double limit)
{
    const double d = std::fabs(std::fmod(j->GetAngle() - (c->GetAngle() + 180.0), 360.0));
    return d <= limit || d >= 360.0 - limit;
}

int CWSJointsManager::FindUnsnappedJointCloseToJoint(const CJoint* j) const
{
    const CWorksheet* worksheet = EData.edWorksheet.get();
    if (!worksheet) {
        SoundPlayer::Get().SysBeep(kBeepTicks);
        return -1;
    }
    const double zoom = worksheet->GetZoomFactor();
    const double limit = IntPreference("QVSnapLimit", 135);
    DRect area;
    GetSnapArea(area, j->GetAbsolutePos());
    const auto fits = [&](std::size_t i) {
        const CJoint* c = mJoints[i];
        return c->IsActive() && IsInside(area, c->GetAbsolutePos().x * zoom, c->GetAbsolutePos().y * zoom) &&
               IsRotationValidForSnap(j, c, limit);
    };
    std::vector<std::size_t> candidates;
    if (FindCandidates(area, zoom, candidates)) {
        for (auto at = candidates.rbegin(); at != candidates.rend(); ++at) {
            if (fits(*at)) {
                return static_cast<int>(*at);
            }
        }
        return -1;
    }
    for (auto i = static_cast<std::int64_t>(mJoints.size()) - 1; i >= 0; --i) {
        if (fits(static_cast<std::size_t>(i))) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::int64_t CWSJointsManager::CellOf(double v) const
{
    return GridCell(v, mCellSize);
}

void CWSJointsManager::RebuildIndex(double cellSize) const
{
    mCellSize = cellSize;
    mCells.clear();
    mCells.reserve(mJoints.size());
    for (std::size_t i = 0; i < mJoints.size(); ++i) {
        const CPoint& at = mJoints[i]->GetAbsolutePos();
        // A joint without a finite place never lies in a finite area at a finite zoom.
        if (std::isfinite(at.x) && std::isfinite(at.y)) {
            mCells.push_back({CellOf(at.x), CellOf(at.y), i});
        }
    }
    std::sort(mCells.begin(), mCells.end());
    mIndexValid = true;
    mIndexedMoves = CJoint::GetRegisteredMoveCount();
}

bool CWSJointsManager::FindCandidates(const DRect& area, double zoom, std::vector<std::size_t>& out) const
{
    // Below this a plain pass is as quick as the index.
    constexpr std::size_t kFewJoints = 512;
    // Cells to a side beyond which the area is too large for the index's cells.
    constexpr std::int64_t kMostCells = 6;
    if (mJoints.size() < kFewJoints || !(zoom > 0.0) || !std::isfinite(zoom)) {
        return false;
    }
    const double left = area.left / zoom;
    const double right = area.right / zoom;
    const double top = area.top / zoom;
    const double bottom = area.bottom / zoom;
    const double width = std::max(right - left, bottom - top);
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) || !std::isfinite(bottom) ||
        !(width > 0.0)) {
        return false;
    }
    // Cells about the size of the area: a search then looks at a few of them. A zoom that
    // changed much since the index was built makes new cells.
    const bool stale = !mIndexValid || mIndexedMoves != CJoint::GetRegisteredMoveCount();
    if (stale || width > 2.0 * mCellSize || width < 0.125 * mCellSize) {
        RebuildIndex(width);
    }
    // Dividing by the zoom can round a border inward: a margin of a millionth of the
    // coordinates' size and the neighbouring cells keep every joint that lies in the area.
    const double slack = 1e-6 * std::max({std::fabs(left), std::fabs(right), std::fabs(top), std::fabs(bottom)});
    const std::int64_t x0 = CellOf(left - slack) - 1;
    const std::int64_t x1 = CellOf(right + slack) + 1;
    const std::int64_t y0 = CellOf(top - slack) - 1;
    const std::int64_t y1 = CellOf(bottom + slack) + 1;
    if (x1 - x0 > kMostCells || y1 - y0 > kMostCells) {
        return false;
    }
    for (std::int64_t cx = x0; cx <= x1; ++cx) {
        for (std::int64_t cy = y0; cy <= y1; ++cy) {
            for (auto at = std::lower_bound(mCells.begin(), mCells.end(), SCellEntry{cx, cy, 0});
                 at != mCells.end() && at->cx == cx && at->cy == cy; ++at) {
                out.push_back(at->index);
            }
        }
    }
    std::sort(out.begin(), out.end());
    return true;
}

double CWSJointsManager::GetConnectionTolerance(const CCompositeItemGeometry* element)
{
    return ElementTolerance(element, ConnectionPercent());
}

int CWSJointsManager::SnapCloseJoints(int additionalCount, bool quiet)
{
    CCloseJointIndex index(mJoints, ConnectionPercent());
    int connected = 0;
    for (std::size_t i = 0; i < index.Size(); ++i) {
        if (index.IsTaken(i)) {
            continue;
        }
        const std::size_t partner = index.FindPartner(i);
        if (partner < index.Size()) {
            index.Connect(i, partner);
            ++connected;
        }
    }
    if (connected > 0 && !quiet) {
        SoundPlayer::Get().Play(kSndSnap);
        connected += additionalCount;
        StatusText::Get().Print(
            MacRoman::ToUtf8(VKUStr::FormatCount(kJointsConnectedText, kOneJointConnectedText, connected)));
    }
    return connected;
}
