#pragma once

#include "Source/Layouts/Actions/CWAction.h"
#include "Source/Layouts/Utilities/tHeightMap.h"

// New heights for a set of tracks: redo applies the after map, undo the before map.
class CWA_SetItemGrade : public CWAction
{
public:
    // The maps are copied.
    CWA_SetItemGrade(CWorksheet* worksheet, const tHeightMap& before, const tHeightMap& after);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    static void Apply(tHeightMap& map);

    tHeightMap mBefore;
    tHeightMap mAfter;
};
