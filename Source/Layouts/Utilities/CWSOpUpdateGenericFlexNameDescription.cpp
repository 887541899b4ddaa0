/*
 * Renames the generic flex tracks first and refreshes the panes' name buffers second, since the
 * buffers are filled from the elements' names.
 */
#include "Source/Layouts/Utilities/CWSOpUpdateGenericFlexNameDescription.h"

#include "Source/Layouts/Utilities/CWSOpUpdateElementNameBuffers.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"

void CWSOpUpdateGenericFlexNameDescription::Execute()
{
    std::vector<CDDItem*> flexTracks;
    UItemVecOperations::GetAllGenericFlextracks(mElements, flexTracks);
    if (flexTracks.empty()) {
        return;
    }
    UItemVecOperations::UpdateGenericFlexNameDescription(flexTracks);
    // This covers all panes of the worksheet, not just the flex tracks.
    CWSOpUpdateElementNameBuffers(mWorksheet).Execute();
}
