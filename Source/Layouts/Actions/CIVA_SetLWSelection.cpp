/*
 * Gives every selected element that accepts a line width the same new width, and puts the former
 * widths back on undo. The constructor records one width per selected element, so mOldWidths[i]
 * belongs to mItems[i]. Redo and undo walk that same list and each redraws the canvas once at the
 * end.
 */
#include "Source/Layouts/Actions/CIVA_SetLWSelection.h"

#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Layouts/Actions/IActionWindows.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "foundation/VKUAlerts/VKUAlerts.h"

CIVA_SetLWSelection::CIVA_SetLWSelection(CWorksheet* worksheet, int width) : CIVAction(worksheet, 21), mWidth(width)
{
    UItemVecOperations::GetItemLineWidths(mOldWidths, mItems);
}

void CIVA_SetLWSelection::RedoSelf()
{
    for (CDDItem* item : mItems) {
        if (UElementInspector::IsAdjustableLineWidth(item->GetElement())) {
            item->GetElement()->SetLineThickness(mWidth);
        }
    }
    ActionWindows::Get().RefreshCanvas();
}

void CIVA_SetLWSelection::UndoSelf()
{
    // With unequal lengths a width could land on the wrong element or be read past the end, so
    // nothing is restored.
    if (mOldWidths.size() != mItems.size()) {
        VKUAlerts::ShowInternalError("Can't Apply Linewidth -- Lengths of parameter vectors doesn't match.");
    } else {
        // Only the widths Redo changed: setting the others would give every component of
        // an element the width the element reports.
        for (std::size_t i = 0; i < mItems.size(); ++i) {
            if (UElementInspector::IsAdjustableLineWidth(mItems[i]->GetElement())) {
                mItems[i]->GetElement()->SetLineThickness(mOldWidths[i]);
            }
        }
    }
    ActionWindows::Get().RefreshCanvas();
}
