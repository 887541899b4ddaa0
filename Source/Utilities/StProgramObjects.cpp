#include "Source/Utilities/StProgramObjects.h"

#include "Source/Layouts/Actions/CQVUndoAttachment.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/ConnectWithTracks/CConnectWithTracksTask.h"
#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "Source/Stock/CStock.h"
#include "Source/TrackLibraries/CRailsetFolder.h"

namespace
{
bool gEnded = false;
} // namespace

StProgramObjects::StProgramObjects()
{
    gEnded = false;
    CWSJointsManager::Instance();
    CStock::Instance();
    EData.Initialize();
    CConnectWithTracksTask::Instance();
    CQVUndoAttachment::Instance();
}

StProgramObjects::~StProgramObjects()
{
    // From here on nothing is made again, not even by the destructors below.
    gEnded = true;
    // The actions held for undo refer to the worksheet's elements and groups.
    CQVUndoAttachment::DeleteInstance();
    // Its thread reads the worksheet, its trial pieces were made for it.
    CConnectWithTracksTask::Instance().End();
    // The worksheet's panes leave the joint registry, which is still there.
    EData.Initialize();
    CStock::DeleteInstance();
    CRailsetFolder::ResetInstance();
    CWSJointsManager::DeleteInstance();
}

bool StProgramObjects::HaveEnded()
{
    return gEnded;
}

void StProgramObjects::ResetForTesting()
{
    gEnded = false;
}
