#include "Source/Layers/CLayerList.h"

#include "foundation/CTaggedFile/CTaggedFile.h"
#include "foundation/VKUAlerts/VKUAlerts.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace
{
constexpr UInt16 kTagLayerCount = 500;
constexpr UInt16 kTagLayerName = 501;
constexpr UInt16 kTagLayerLocked = 502;
constexpr UInt16 kTagLayerVisible = 503;

constexpr int kFirstVersionWithLayers = 4;

// Names no layer has yet. The candidates for a name, tried in this order: the name, the
// name with 1 to 63 stars (its end giving way where they do not fit a layer name), then
// the cut name followed by "*1", "*2" and so on, which never run out.
class CUniqueNames
{
public:
    void Add(const std::string& name) { mTaken.insert(name); }

    std::string Make(const char* name)
    {
        const std::string base = CLayer::FitName(name);
        // Names are only ever added, so candidates found taken stay taken: a run of equal
        // names read from a file goes on where the previous one stopped.
        int& attempt = mNextAttempt[base];
        for (;; ++attempt) {
            std::string candidate = Candidate(base, attempt);
            if (!mTaken.contains(candidate)) {
                return candidate;
            }
        }
    }

private:
    static std::string Candidate(const std::string& base, int attempt)
    {
        constexpr int kMax = static_cast<int>(CLayer::kMaxNameLength);
        std::string suffix = attempt <= kMax ? std::string(attempt, '*') : "*" + std::to_string(attempt - kMax);
        return base.substr(0, CLayer::kMaxNameLength - suffix.size()) + suffix;
    }

    std::set<std::string> mTaken;
    std::map<std::string, int> mNextAttempt;
};
} // namespace

CLayerList::CLayerList(const char* initialName)
{
    AddLayer(initialName);
}

CLayerList::~CLayerList() = default;

CLayer* CLayerList::AddLayer(const char* name)
{
    mLayers.push_back(std::make_unique<CLayer>(name));
    mActiveLayer = mLayers.back().get();
    return mActiveLayer;
}

void CLayerList::Clear()
{
    mActiveLayer = nullptr;
    mLayers.clear();
}

std::vector<std::unique_ptr<CLayer>>::iterator CLayerList::Find(const CLayer* layer)
{
    return std::find_if(mLayers.begin(), mLayers.end(), [layer](const auto& entry) { return entry.get() == layer; });
}

bool CLayerList::DeleteLayer(CLayer* layer)
{
    if (mLayers.size() <= 1) {
        VKUAlerts::ShowInternalError("Cannot delete last layer.");
        return false;
    }
    auto found = Find(layer);
    if (found == mLayers.end()) {
        VKUAlerts::ShowInternalError("Cannot delete layer from layer list (not found).");
        return false;
    }
    if (layer == mActiveLayer) {
        mActiveLayer = found == mLayers.begin() ? std::next(found)->get() : std::prev(found)->get();
    }
    mLayers.erase(found);
    return true;
}

bool CLayerList::DeleteLayer(const char* name)
{
    CLayer* layer = GetLayerByName(name);
    if (!layer) {
        VKUAlerts::ShowInternalError("Cannot find layer be deleted.");
        return false;
    }
    return DeleteLayer(layer);
}

void CLayerList::SetActiveLayer(int index)
{
    CLayer* layer = GetLayerAtIndex(index);
    if (!layer) {
        VKUAlerts::ShowInternalError("Invalid layer index.");
        return;
    }
    mActiveLayer = layer;
}

int CLayerList::GetIndexOfLayer(CLayer* layer) const
{
    for (size_t i = 0; i < mLayers.size(); ++i) {
        if (mLayers[i].get() == layer) {
            return static_cast<int>(i);
        }
    }
    VKUAlerts::ShowInternalError("Cannot find layer in layer list (not found).");
    return -1;
}

void CLayerList::MoveLayerToIndex(CLayer* layer, int newIndex)
{
    auto found = Find(layer);
    if (found == mLayers.end() || newIndex < 0 || found - mLayers.begin() == newIndex) {
        return;
    }
    std::unique_ptr<CLayer> moved = std::move(*found);
    mLayers.erase(found);
    const size_t at = std::min(static_cast<size_t>(newIndex), mLayers.size());
    mLayers.insert(mLayers.begin() + static_cast<std::ptrdiff_t>(at), std::move(moved));
}

CLayer* CLayerList::GetLayerByName(const char* name) const
{
    if (!name) {
        return nullptr;
    }
    for (const auto& layer : mLayers) {
        if (std::strcmp(layer->GetName(), name) == 0) {
            return layer.get();
        }
    }
    return nullptr;
}

CLayer* CLayerList::GetFirstUnlockedVisibleLayer() const
{
    for (const auto& layer : mLayers) {
        if (layer->GetIsVisible() && !layer->GetLocked()) {
            return layer.get();
        }
    }
    return nullptr;
}

void CLayerList::ShowAllLayers()
{
    for (const auto& layer : mLayers) {
        layer->SetVisible(true);
    }
}

void CLayerList::GetCurrentVisibilityAsMap(std::map<CLayer*, bool>& visibility) const
{
    for (const auto& layer : mLayers) {
        visibility[layer.get()] = layer->GetIsVisible();
    }
}

void CLayerList::RestoreLayerVisibility(std::map<CLayer*, bool>& visibility)
{
    for (const auto& layer : mLayers) {
        // operator[] enters a layer the map lacks with false.
        layer->SetVisible(visibility[layer.get()]);
    }
}

std::string CLayerList::TestMakeUniqueName(const char* name) const
{
    CUniqueNames names;
    for (const auto& layer : mLayers) {
        names.Add(layer->GetName());
    }
    return names.Make(name);
}

CLayer* CLayerList::GetLayerAtIndex(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= mLayers.size()) {
        return nullptr;
    }
    return mLayers[static_cast<size_t>(index)].get();
}

bool CLayerList::Save(CTaggedFile& file) const
{
    bool written = file.Write(kTagLayerCount, GetNumberOfLayers());
    for (const auto& layer : mLayers) {
        written = file.Write(kTagLayerName, layer->GetName()) && written;
        written = file.Write(kTagLayerLocked, layer->GetLocked()) && written;
        written = file.Write(kTagLayerVisible, layer->GetIsVisible()) && written;
    }
    return written;
}

CLayerList::ELoadResult CLayerList::Load(CTaggedFile& file, int version)
{
    if (version < kFirstVersionWithLayers) {
        VKUAlerts::ShowAlert("Can't Load Object", "%s",
                             "The object is not recognized by this version of Quorvel.\r\r"
                             "Please check the Quorvel Website for a newer version.");
        return ELoadResult::kRefusedVersion;
    }
    // Corrected fault: a missing or zero count used to leave the worksheet without any
    // layer. A missing count is damage; both keep the layers the list has.
    int count = 0;
    if (!file.Read(kTagLayerCount, count) || count < 0) {
        return ELoadResult::kDamaged;
    }
    // The count is believed only as far as the file holds layers: nothing is reserved for
    // it, and the first missing record ends the reading.
    std::vector<std::unique_ptr<CLayer>> layers;
    CUniqueNames names;
    bool damaged = false;
    for (int i = 0; i < count && !damaged; ++i) {
        char name[CLayer::kMaxNameLength + 1] = {};
        if (!file.Read(kTagLayerName, name, sizeof name)) {
            damaged = true;
            break;
        }
        // Unique within the name's width: a name cut after the stars were added could
        // otherwise come back equal to another.
        const std::string unique = names.Make(name);
        names.Add(unique);
        auto layer = std::make_unique<CLayer>(unique.c_str());
        bool locked = false;
        bool visible = true;
        damaged = !file.Read(kTagLayerLocked, locked) || !file.Read(kTagLayerVisible, visible);
        layer->SetLocked(locked);
        layer->SetVisible(visible);
        layers.push_back(std::move(layer));
    }
    if (!layers.empty()) {
        mLayers = std::move(layers);
        mActiveLayer = mLayers.back().get();
        mLayerCounter = GetNumberOfLayers() + 1;
    }
    return damaged ? ELoadResult::kDamaged : ELoadResult::kLoaded;
}
