#pragma once

#include "Source/Layouts/Actions/CWAction.h"

#include <string>
#include <vector>

class CDDItem;
class CLayer;

// A new layer (appended and made active), optionally with elements moved into it.
class CWA_AddLayer : public CWAction
{
public:
    CWA_AddLayer(CWorksheet* worksheet, const std::string& name, const std::vector<CDDItem*>& items = {});

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    std::string mName;
    std::vector<CDDItem*> mItems;
    std::vector<CLayer*> mOldLayers;
    CLayer* mLayer = nullptr;
    int mOldActive = -1;
};
