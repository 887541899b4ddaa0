#pragma once

#include "Source/BuildingBlocks/BasicGeometries/CTextBIG.h"
#include "Source/Layouts/Actions/CItemAction.h"

// A text element edited in place: its text component before and after, copied.
class CIA_TextItemModified : public CItemAction
{
public:
    CIA_TextItemModified(CDDItem* item, const CTextBIG* before, const CTextBIG* after);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    void Apply(const CTextBIG& text, const char* function);

    CTextBIG mBefore;
    CTextBIG mAfter;
};
