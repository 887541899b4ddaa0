#pragma once

#include "Source/Layouts/Actions/CWAction.h"

#include <map>

class CLayer;

// Every layer shown; Undo gives each its former visibility.
class CWA_ShowAllLayers : public CWAction
{
public:
    explicit CWA_ShowAllLayers(CWorksheet* worksheet);

protected:
    CWA_ShowAllLayers(CWorksheet* worksheet, std::int16_t description);
    void RedoSelf() override;
    void UndoSelf() override;
    void Redraw();

    std::map<CLayer*, bool> mVisibility;
};
