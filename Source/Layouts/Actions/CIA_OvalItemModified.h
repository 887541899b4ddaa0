/*
 * Carries the old and new radius and name of one element, so that both change together in either
 * direction.
 */
#pragma once

#include "Source/Layouts/Actions/CItemAction.h"

#include <string>

// A circle's radius (X only) and element name.
class CIA_OvalItemModified : public CItemAction
{
public:
    CIA_OvalItemModified(CDDItem* item, double oldRadius, const std::string& oldName, double newRadius,
                         const std::string& newName);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    void Apply(double radius, const std::string& name, const char* function);

    double mOldRadius;
    // Held as a copy, so the caller's string may go after construction.
    std::string mOldName;
    double mNewRadius;
    std::string mNewName;
};
