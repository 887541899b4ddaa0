/*
 * Sets a circle's name and radius together from one of two stored pairs, then has the element
 * redrawn. Redo and undo differ only in the pair they hand to Apply.
 */
#include "Source/Layouts/Actions/CIA_OvalItemModified.h"

#include "Source/BuildingBlocks/BasicGeometries/COvalBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Layouts/Actions/UActionSteps.h"

// Both pairs come from the caller and nothing is read from the element here.
CIA_OvalItemModified::CIA_OvalItemModified(CDDItem* item, double oldRadius, const std::string& oldName,
                                           double newRadius, const std::string& newName)
    : CItemAction(item, 10), mOldRadius(oldRadius), mOldName(oldName), mNewRadius(newRadius),
      mNewName(newName)
{
}

void CIA_OvalItemModified::RedoSelf()
{
    Apply(mNewRadius, mNewName, __PRETTY_FUNCTION__);
}

void CIA_OvalItemModified::UndoSelf()
{
    Apply(mOldRadius, mOldName, __PRETTY_FUNCTION__);
}

void CIA_OvalItemModified::Apply(double radius, const std::string& name, const char* function)
{
    mItem->GetElement()->SetName(name);
    FirstComponentAs<COvalBIG>(function, "Not an oval element ??")->SetRadX(radius);
    // Comes last, so that the redraw finds the new radius already set.
    UActionSteps::RedrawResized(mItem);
}
