#pragma once

#include "Source/Layouts/Utilities/CWorksheetOperation.h"

// Refreshes every pane's displayed name from its element (after the prefix, infix or label
// settings changed, or names were regenerated).
class CWSOpUpdateElementNameBuffers : public CWorksheetOperation
{
public:
    using CWorksheetOperation::CWorksheetOperation;
    void Execute() override;
};
