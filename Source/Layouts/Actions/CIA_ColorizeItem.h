#pragma once

#include "Source/Layouts/Actions/CItemAction.h"
#include "platform/system/MacTypes.h"

// A new colour and fill flag for one element; the old ones are read at construction.
class CIA_ColorizeItem : public CItemAction
{
public:
    CIA_ColorizeItem(CDDItem* item, const RGBColor& colour, bool fill);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    void Apply(const RGBColor& colour, bool fill);

    RGBColor mOldColour;
    bool mOldFill;
    RGBColor mNewColour;
    bool mNewFill;
};
