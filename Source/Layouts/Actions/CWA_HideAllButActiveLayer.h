#pragma once

#include "Source/Layouts/Actions/CWA_ShowAllLayers.h"

// Every layer but the active one hidden; Undo gives each its former visibility.
class CWA_HideAllButActiveLayer : public CWA_ShowAllLayers
{
public:
    explicit CWA_HideAllButActiveLayer(CWorksheet* worksheet);

protected:
    void RedoSelf() override;
};
