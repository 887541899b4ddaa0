#pragma once

#include "Source/Layouts/Actions/CItemAction.h"

class CWorksheet;

// An undoable change of the worksheet itself: its settings and its layers.
class CWAction : public LAction
{
public:
    CWAction(CWorksheet* worksheet, std::int16_t description);

    CWorksheet* GetWorksheet() const { return mWorksheet; }

protected:
    CWorksheet* mWorksheet;
};
