#pragma once

#include "Source/Layouts/Utilities/CWorksheetOperation.h"

// Names and describes every generic flex track anew in the user's current length unit (after
// a worksheet was opened and whenever the unit changes), then refreshes the names shown.
class CWSOpUpdateGenericFlexNameDescription : public CWorksheetOperation
{
public:
    using CWorksheetOperation::CWorksheetOperation;
    void Execute() override;
};
