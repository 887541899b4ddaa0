#pragma once

#include "Source/BuildingBlocks/CGradeVector.h"

#include <map>

class CDDItem;

// The heights a track is to get: its grade and the z of its position (millimetres).
struct tHeightMapEntry
{
    CGradeVector grade;
    double z = 0.0;
};

// New (or old) heights of a set of tracks, by pane (ordered by address). The panes are
// borrowed.
using tHeightMap = std::map<CDDItem*, tHeightMapEntry>;
