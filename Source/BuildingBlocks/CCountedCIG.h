#pragma once

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"

// An element with a count: the row of part lists, the stock and the usage statistics. The
// element part is a deep copy (components included), so a row stays valid when its original
// goes. Lists read its product number (the name), description, manufacturer, library name,
// price, currency, availability and model scale.
class CCountedCIG : public CCompositeItemGeometry
{
public:
    CCountedCIG(const CCompositeItemGeometry* element, SInt32 count) : CCompositeItemGeometry(element), mCount(count) {}
    explicit CCountedCIG(const CCountedCIG* other) : CCompositeItemGeometry(other), mCount(other->mCount) {}
    ~CCountedCIG() override = default;

    SInt32 GetCount() const { return mCount; }
    void SetCount(SInt32 count) { mCount = count; }

private:
    SInt32 mCount;
};
