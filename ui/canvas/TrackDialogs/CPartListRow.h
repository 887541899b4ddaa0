#pragma once

#include "platform/framework/LDataBrowserItem.h"

#include <string>

class CCountedCIG;

// One row of a part list in a data browser: product number ('prod'), description ('desc')
// and count ('cnt ') of a counted piece, which the row borrows.
class CPartListRow : public LDataBrowserItem
{
public:
    static constexpr DataBrowserPropertyID kProduct = MakeFourCharCode("prod");
    static constexpr DataBrowserPropertyID kDescription = MakeFourCharCode("desc");
    static constexpr DataBrowserPropertyID kCount = MakeFourCharCode("cnt ");

    explicit CPartListRow(const CCountedCIG& piece) : mPiece(piece) {}

    std::int32_t GetSetData(DataBrowserPropertyID property, SDataBrowserItemData& data, bool setValue) override;

private:
    const CCountedCIG& mPiece;
};
