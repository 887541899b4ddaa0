/*
 * Serves as the data browser's view of one counted element: the list asks GetSetData for the text
 * of a cell and sends edited text back through the same method. Reads format values from the
 * borrowed row, while writes go straight into that row, so the dialog's data changes at once.
 * Whether a column accepts edits is the owning browser's decision, asked at each write.
 */
#include "ui/canvas/Browser/CCIGBrowserItem.h"

#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/Elements/Utilities/Prices.h"
#include "Source/Stock/UElementNameDescriptionHelper.h"
#include "foundation/CErr/CErr.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"
#include "ui/canvas/Browser/CCIGBrowser.h"
#include "ui/canvas/CanvasIds.h"

#include <cctype>
#include <cstdint>
#include <limits>

namespace
{
// Items are made and shown on the main thread only.
std::uint32_t sLastItemID = 0;

// The data browser's property 12 (answered with the value 0, as the list always did).
constexpr DataBrowserPropertyID kValueZeroProperty = 12;
// Properties from here on are columns.
constexpr DataBrowserPropertyID kFirstColumnProperty = 1025;
} // namespace

CCIGBrowserItem::CCIGBrowserItem(CCountedCIG* row, std::int32_t index)
    : mRow(row), mItemID(++sLastItemID), mIndex(index)
{
}

// Reads like atoi but clamps: " 12 pcs" gives 12, "-5" gives 0, "9999999999" gives 2147483647, and
// null or "abc" gives 0.
std::int32_t CCIGBrowserItem::ParseCount(const char* text)
{
    if (text == nullptr) {
        return 0;
    }
    const char* p = text;
    while (*p == ' ' || *p == '\t') {
        ++p;
    }
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    std::int64_t count = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        count = count * 10 + (*p - '0');
        // Clamping at each digit keeps the 64-bit value from overflowing on long input, as the
        // next step is at most ten times the 32-bit maximum plus 9.
        if (count > std::numeric_limits<std::int32_t>::max()) {
            count = std::numeric_limits<std::int32_t>::max();
        }
    }
    // A count of pieces is never negative.
    return negative ? 0 : static_cast<std::int32_t>(count);
}

std::int32_t CCIGBrowserItem::GetSetData(DataBrowserPropertyID property, SDataBrowserItemData& data, bool setValue)
{
    auto* browser = dynamic_cast<CCIGBrowser*>(GetOwnerBrowser());
    CErr::CheckNull(browser, __PRETTY_FUNCTION__, "CCIGBrowser instance for CCIGBrowserItem item not found");

    // Column ids are four-character codes, far above 1025, so they need the browser's consent
    // here; lower property numbers pass on and are refused further down.
    if (setValue && property >= kFirstColumnProperty && !browser->IsColumnEditable(property)) {
        return errDataBrowserPropertyNotSupported;
    }
    switch (property) {
    case CCIGBrowser::kColumnCount:
        if (setValue) {
            mRow->SetCount(ParseCount(data.text.c_str()));
        } else {
            data.text = VKUStr::Format("%d", static_cast<int>(mRow->GetCount()));
        }
        return kDataBrowserNoErr;
    case CCIGBrowser::kColumnPrice:
        if (setValue) {
            mRow->SetPrice(ParsePrice(data.text.c_str()));
        } else {
            data.text = FormatPrice(mRow->GetPrice(), mRow->GetCurrency());
        }
        return kDataBrowserNoErr;
    default:
        break;
    }
    // Count and price have already returned, so a write that gets here has no field to go to, even
    // if its column was made editable.
    if (setValue) {
        return errDataBrowserPropertyNotSupported;
    }
    switch (property) {
    case CCIGBrowser::kColumnProduct:
        data.text = UElementNameDescriptionHelper::GetName(mRow, UUnits::GetPreferredUnit());
        return kDataBrowserNoErr;
    case CCIGBrowser::kColumnDescription:
        data.text = UElementNameDescriptionHelper::GetDescription(mRow, UUnits::GetPreferredUnit());
        return kDataBrowserNoErr;
    case CCIGBrowser::kColumnManufacturer:
        data.text = mRow->GetManufacturer();
        return kDataBrowserNoErr;
    case CCIGBrowser::kColumnLibrary:
        data.text = mRow->GetRailsetName();
        return kDataBrowserNoErr;
    case CCIGBrowser::kColumnAvailability: {
        const SInt32 code = mRow->GetAvailability();
        // Codes 1, 2 and 3 pick the strings at offsets 0, 1 and 2 from the first availability
        // text; other codes leave the cell empty.
        data.text =
            code >= 1 && code <= 3 ? VKUStr::GetCStrFromIndString(txt_FirstAvailability.Plus(code - 1)) : std::string();
        return kDataBrowserNoErr;
    }
    case kDataBrowserItemIsActiveProperty:
    case kDataBrowserItemIsSelectableProperty:
    case kDataBrowserItemIsEditableProperty:
        data.boolean = true;
        return kDataBrowserNoErr;
    case kValueZeroProperty:
        data.value = 0;
        return kDataBrowserNoErr;
    default:
        return errDataBrowserPropertyNotSupported;
    }
}

void CCIGBrowserItem::ItemNotification(DataBrowserItemNotification message)
{
    // Removal is kept from the base class: the browser's mItems owns this object and frees it
    // after the list has let go of the row.
    if (message == kDataBrowserItemRemoved) {
        return;
    }
    LDataBrowserItem::ItemNotification(message);
}
