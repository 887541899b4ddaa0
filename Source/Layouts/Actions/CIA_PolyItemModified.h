#pragma once

#include "Source/Layouts/Actions/CItemAction.h"
#include "platform/system/MacTypes.h"

#include <string>
#include <vector>

// A polygon's points, closed flag and sub-type, and the element's name.
class CIA_PolyItemModified : public CItemAction
{
public:
    struct SShape
    {
        std::vector<CPoint> points;
        std::string name;
        bool closed = true;
        SInt32 subType = 1;
    };

    // polygonText only chooses the description.
    CIA_PolyItemModified(CDDItem* item, const SShape& before, const SShape& after, bool polygonText);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    void Apply(const SShape& shape, const char* function);

    SShape mBefore;
    SShape mAfter;
};
