#pragma once

#include "Source/Layouts/Actions/CWAction.h"

#include <vector>

class CDDItem;
class CLayer;

// Elements moved onto a layer; Undo gives each its former layer.
class CWA_ItemsToLayer : public CWAction
{
public:
    CWA_ItemsToLayer(CWorksheet* worksheet, CLayer* layer, const std::vector<CDDItem*>& items);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    CLayer* mLayer;
    std::vector<CDDItem*> mItems;
    std::vector<CLayer*> mOldLayers;
};
