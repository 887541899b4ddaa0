/*
 * Fills a height map that puts the given tracks at one level and posts it to the commander. Only
 * the pointers are copied, so the elements must still exist when Execute runs.
 */
#include "Source/Elements/Algorithms/CLevelTracksOperation.h"

#include "Source/Elements/Algorithms/UGradeActions.h"
#include "Source/Layouts/Utilities/UItemHeightMap.h"

CLevelTracksOperation::CLevelTracksOperation(const std::vector<CDDItem*>& items, double level)
    : mItems(items), mLevel(level)
{
}

int CLevelTracksOperation::Execute(LCommander* commander)
{
    UItemHeightMap::CreateHeightMapForItemVectorWithLevel(mItems, mLevel, mHeightMap, false);
    UGradeActions::PostHeightMap(commander, mHeightMap);
    return 0;
}
