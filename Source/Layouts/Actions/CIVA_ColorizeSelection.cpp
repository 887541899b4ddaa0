/*
 * Gives all selected elements one colour and fill flag, and undoes it from a list of their own
 * values read when the action is built.
 */
#include "Source/Layouts/Actions/CIVA_ColorizeSelection.h"

#include "Source/Layouts/Actions/IActionWindows.h"
#include "foundation/VKUAlerts/VKUAlerts.h"

CIVA_ColorizeSelection::CIVA_ColorizeSelection(CWorksheet* worksheet, const RGBColor& colour, bool fill)
    : CIVAction(worksheet, 5), mColour(colour), mFill(fill)
{
    UItemVecOperations::GetItemColors(mOldColours, mItems);
}

void CIVA_ColorizeSelection::RedoSelf()
{
    UItemVecOperations::ColorizeItems(mColour, mFill, mItems);
    ActionWindows::Get().RefreshCanvas();
}

void CIVA_ColorizeSelection::UndoSelf()
{
    if (mOldColours.size() != mItems.size()) {
        VKUAlerts::ShowInternalError("Can't Colorize Selection -- Lengths of parameter vectors doesn't match.");
    } else {
        // Entry i of the old colours belongs to element i, hence the size check; each element is
        // coloured alone, as a vector of one.
        for (std::size_t i = 0; i < mItems.size(); ++i) {
            UItemVecOperations::ColorizeItems(mOldColours[i].colour, mOldColours[i].fill != 0, {mItems[i]});
        }
    }
    ActionWindows::Get().RefreshCanvas();
}
