/*
 * Turns a map of new track heights into one posted action that carries both the present heights
 * and the new ones.
 */
#include "Source/Elements/Algorithms/UGradeActions.h"

#include "Source/Layouts/Actions/CWA_SetItemGrade.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/Utilities/UItemHeightMap.h"
#include "foundation/CErr/CErr.h"
#include "platform/framework/LCommander.h"

void UGradeActions::PostHeightMap(LCommander* commander, const tHeightMap& after)
{
    // The present heights must be read before posting, since the action takes both maps.
    CErr::CheckNull(commander, __PRETTY_FUNCTION__, "No commander to post the height change to");
    tHeightMap before;
    UItemHeightMap::GetCurrentHeightMapForTracksInMap(after, before);
    commander->PostAction(std::make_unique<CWA_SetItemGrade>(EData.edWorksheet.get(), before, after));
}
