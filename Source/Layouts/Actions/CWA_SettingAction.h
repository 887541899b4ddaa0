#pragma once

#include "Source/Layouts/Actions/CWAction.h"
#include "Source/Layouts/Actions/IActionWindows.h"

// A worksheet setting changed: the old value is read at construction; each direction sets
// one value and redraws the canvas.
template <typename Value> class CWA_SettingAction : public CWAction
{
protected:
    CWA_SettingAction(CWorksheet* worksheet, std::int16_t description, const Value& oldValue, const Value& newValue)
        : CWAction(worksheet, description), mOld(oldValue), mNew(newValue)
    {
    }

    void RedoSelf() override
    {
        Apply(mNew);
        ActionWindows::Get().RefreshCanvas();
    }
    void UndoSelf() override
    {
        Apply(mOld);
        ActionWindows::Get().RefreshCanvas();
    }
    virtual void Apply(const Value& value) = 0;

    Value mOld;
    Value mNew;
};
