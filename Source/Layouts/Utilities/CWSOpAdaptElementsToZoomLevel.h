#pragma once

#include "Source/Layouts/Utilities/CWorksheetOperation.h"

// Places and sizes every element pane for the worksheet's current zoom.
class CWSOpAdaptElementsToZoomLevel : public CWorksheetOperation
{
public:
    using CWorksheetOperation::CWorksheetOperation;
    void Execute() override;
};
