/*
 * Switches an element between two stored pairs of colour and fill flag, with redo and undo both
 * going through Apply.
 */
#include "Source/Layouts/Actions/CIA_ColorizeItem.h"

// Must be built before the element is recoloured, or undo would restore the new look.
CIA_ColorizeItem::CIA_ColorizeItem(CDDItem* item, const RGBColor& colour, bool fill)
    : CItemAction(item, 18), mOldColour(item->GetColor()), mOldFill(item->GetElement()->GetFillMode()),
      mNewColour(colour), mNewFill(fill)
{
}

void CIA_ColorizeItem::RedoSelf()
{
    Apply(mNewColour, mNewFill);
}

void CIA_ColorizeItem::UndoSelf()
{
    Apply(mOldColour, mOldFill);
}

void CIA_ColorizeItem::Apply(const RGBColor& colour, bool fill)
{
    mItem->SetColor(colour);
    mItem->GetElement()->SetFillMode(fill);
}
