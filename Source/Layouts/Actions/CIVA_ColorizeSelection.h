#pragma once

#include "Source/Layouts/Actions/CIVAction.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"

// A colour and fill flag for every selected element; each one's own are kept for Undo.
class CIVA_ColorizeSelection : public CIVAction
{
public:
    CIVA_ColorizeSelection(CWorksheet* worksheet, const RGBColor& colour, bool fill);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    std::vector<UItemVecOperations::SItemColor> mOldColours;
    RGBColor mColour;
    bool mFill;
};
