#pragma once

#include "Source/Layouts/Utilities/tHeightMap.h"

#include <vector>

class CDDItem;

// Height maps built from element vectors and written back into the elements. Every change
// of track heights is a pair of maps (before and after) carried by an undoable action;
// ApplyHeightMap is the one place that writes heights.
class UItemHeightMap
{
public:
    // Each element takes its entry's grade and z and recomputes its joints; then the free
    // joints that now coincide are connected.
    static void ApplyHeightMap(tHeightMap& map);
    // Every track element of the vector gets a level entry at the height (replacing one it
    // has); with clear the map is emptied first.
    static void CreateHeightMapForItemVectorWithLevel(const std::vector<CDDItem*>& items, double level, tHeightMap& map,
                                                      bool clear);
    // The present grade and z of every track element of the vector.
    static void GetCurrentHeightMapForItemVector(const std::vector<CDDItem*>& items, tHeightMap& map);
    // The present grade and z of every pane the source names, track or not.
    static void GetCurrentHeightMapForTracksInMap(const tHeightMap& source, tHeightMap& target);
    // The panes whose entry is level (graded: a height difference above
    // CGradeVector::kLevelTolerance), in map order.
    static void GetLevelTracks(const tHeightMap& map, std::vector<CDDItem*>& out);
    static void GetGradedTracks(const tHeightMap& map, std::vector<CDDItem*>& out);
};
