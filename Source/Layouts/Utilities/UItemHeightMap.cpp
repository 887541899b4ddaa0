/*
 * Reads track heights into maps from pane to grade and z, filters such maps, and writes them back
 * into the elements. The readers take both values from the element as it stands, while the level
 * builder gives each track a zero grade at one height. Only ApplyHeightMap changes elements, and
 * it ends with a single snap over the joints. The two filters split a map at the same tolerance.
 */
#include "Source/Layouts/Utilities/UItemHeightMap.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "foundation/CErr/CErr.h"

namespace
{
tHeightMapEntry CurrentHeightOf(const CCompositeItemGeometry* element)
{
    return {element->GetGrade(), element->GetPosition().z};
}

// The predicate sees only the entry's height difference, not its z: a track at z 50 with a
// difference of 0 still counts as level.
template <typename Take> void Collect(const tHeightMap& map, std::vector<CDDItem*>& out, Take take)
{
    out.clear();
    for (const auto& [item, entry] : map) {
        if (take(entry.grade.GetHeightDiff())) {
            out.push_back(item);
        }
    }
}
} // namespace

void UItemHeightMap::ApplyHeightMap(tHeightMap& map)
{
    for (auto& [item, entry] : map) {
        CErr::CheckNull(item, __PRETTY_FUNCTION__, "Failed to retrieve track from heightmap");
        CCompositeItemGeometry* element = item->GetElement();
        CErr::CheckNull(element, __PRETTY_FUNCTION__, "Failed to retrieve CCompositeItemGeometry");
        element->SetGrade(entry.grade);
        item->SetZPosition(entry.z);
        element->DefineAllJoints();
    }
    // Waits until every entry is written, because a neighbour still at its old height would not
    // yet meet the joint of a raised track.
    CWSJointsManager::Instance()->SnapCloseJoints(0, true);
}

void UItemHeightMap::CreateHeightMapForItemVectorWithLevel(const std::vector<CDDItem*>& items, double level,
                                                           tHeightMap& map, bool clear)
{
    if (clear) {
        map.clear();
    }
    for (CDDItem* item : items) {
        CErr::CheckNull(item, __PRETTY_FUNCTION__, "Failed to retrieve ");
        if (UElementInspector::IsTrackElement(item->GetElement())) {
            map[item] = {CGradeVector::ZeroGrade, level};
        }
    }
}

void UItemHeightMap::GetCurrentHeightMapForItemVector(const std::vector<CDDItem*>& items, tHeightMap& map)
{
    map.clear();
    for (CDDItem* item : items) {
        CErr::CheckNull(item, __PRETTY_FUNCTION__, "Failed to retrieve track");
        if (UElementInspector::IsTrackElement(item->GetElement())) {
            map[item] = CurrentHeightOf(item->GetElement());
        }
    }
}

void UItemHeightMap::GetCurrentHeightMapForTracksInMap(const tHeightMap& source, tHeightMap& target)
{
    target.clear();
    for (const auto& [item, entry] : source) {
        CErr::CheckNull(item, __PRETTY_FUNCTION__, "Failed to retrieve track");
        // The target ends with exactly the source's keys, so the two maps can stand as before and
        // after.
        target[item] = CurrentHeightOf(item->GetElement());
    }
}

void UItemHeightMap::GetLevelTracks(const tHeightMap& map, std::vector<CDDItem*>& out)
{
    // A difference equal to the tolerance is level. GetGradedTracks takes what lies above it, so
    // no entry lands in both lists.
    Collect(map, out, [](double heightDiff) { return heightDiff <= CGradeVector::kLevelTolerance; });
}

void UItemHeightMap::GetGradedTracks(const tHeightMap& map, std::vector<CDDItem*>& out)
{
    Collect(map, out, [](double heightDiff) { return heightDiff > CGradeVector::kLevelTolerance; });
}
