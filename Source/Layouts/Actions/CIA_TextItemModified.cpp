/*
 * Redo and undo assign a whole stored copy over the element's text component, so the component
 * object itself stays in the element.
 */
#include "Source/Layouts/Actions/CIA_TextItemModified.h"

CIA_TextItemModified::CIA_TextItemModified(CDDItem* item, const CTextBIG* before, const CTextBIG* after)
    : CItemAction(item, 9), mBefore(before), mAfter(after)
{
}

void CIA_TextItemModified::RedoSelf()
{
    Apply(mAfter, __PRETTY_FUNCTION__);
}

void CIA_TextItemModified::UndoSelf()
{
    Apply(mBefore, __PRETTY_FUNCTION__);
}

void CIA_TextItemModified::Apply(const CTextBIG& text, const char* function)
{
    CTextBIG* component = FirstComponentAs<CTextBIG>(function, "No a text-element ??");
    *component = text;
    // The frame is resized between two refreshes, to cover both its old and its new area.
    mItem->Refresh();
    mItem->ResizeFrameToGeometry();
    mItem->Refresh();
}
