#pragma once

#include "Source/Layouts/Actions/CRemovedItems.h"
#include "Source/Layouts/Actions/CWAction.h"

#include <string>
#include <vector>

class CDDItem;
class CLayer;

// A layer deleted with its elements and their groups. While done the action holds the
// elements (and deletes them when it is discarded in that state). Undo brings the layer
// back at its place, unlocked, visible and active, with its elements.
class CWA_DeleteLayer : public CWAction
{
public:
    CWA_DeleteLayer(CWorksheet* worksheet, CLayer* layer);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    CLayer* mLayer;
    std::string mName;
    int mIndex = -1;
    bool mLayerDeleted = false;
    std::vector<CDDItem*> mItems;
    CRemovedItems mRemoved;
};
