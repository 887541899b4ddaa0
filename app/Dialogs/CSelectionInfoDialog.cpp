#include "app/Dialogs/CSelectionInfoDialog.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Elements/Utilities/Prices.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/UElementSelection.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "app/Dialogs/UInfoDialogs.h"
#include "foundation/CErr/CErr.h"
#include "foundation/UUnits/UUnits.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/TNeverDestroyed.h"
#include "ui/toolkit/dialogs/UModalDialog.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <algorithm>
#include <limits>
#include <vector>

CSelectionInfoDialog& CSelectionInfoDialog::Instance()
{
    static TNeverDestroyed<CSelectionInfoDialog> dialog;
    return *dialog;
}

void CSelectionInfoDialog::Execute(LCommander* application, CWorksheet* worksheet)
{
    if (worksheet == nullptr) {
        return;
    }
    UModalDialog::Run(kDialogLayout, application, mWindow, [&](LWindow&) { PrepareDialog(worksheet); }, {});
}

void CSelectionInfoDialog::PrepareDialog(CWorksheet* worksheet)
{
    std::vector<CDDItem*> selected;
    UElementSelection::GetSelectedElements(worksheet->GetElements(), selected);
    VKUPP::SetPaneDescInt(mWindow, kCount, static_cast<std::int32_t>(selected.size()));
    if (selected.empty()) {
        return;
    }

    const SInt32 unit = UUnits::GetPreferredUnit();
    const std::string unitName = UUnits::GetUnitStr(unit, true);
    CPoint origin;
    CPoint size;
    UItemVecOperations::GetElementVectorBounds(selected, origin, size, 2);
    VKUPP::SetPaneDesc(mWindow, kTopLeft, "%.1f / %.1f %s", UUnits::MM2Unit(unit, origin.x),
                       UUnits::MM2Unit(unit, origin.y), unitName.c_str());
    VKUPP::SetPaneDesc(mWindow, kBottomRight, "%.1f / %.1f %s", UUnits::MM2Unit(unit, origin.x + size.x),
                       UUnits::MM2Unit(unit, origin.y + size.y), unitName.c_str());
    UInfoDialogs::SetText(
        mWindow, kTrackLength,
        UInfoDialogs::Length(UItemVecOperations::GetElementVectorRailLength(selected, UInfoDialogs::RailLengthMode())));

    // Summed in 64 bits: many expensive pieces must not wrap round to a negative price.
    long long cents = 0;
    tCurrencyCode currency = kDefaultCurrency;
    bool currencyTaken = false;
    for (const CDDItem* pane : selected) {
        const CCompositeItemGeometry* element = pane->GetElement();
        if (element == nullptr) {
            continue;
        }
        cents += element->GetPrice();
        if (!currencyTaken && element->GetPrice() > 0) {
            currency = element->GetCurrency();
            currencyTaken = true;
        }
    }
    if (cents > 0) {
        const long long shown = std::min<long long>(cents, std::numeric_limits<SInt32>::max());
        UInfoDialogs::SetText(mWindow, kPrice, FormatPrice(static_cast<SInt32>(shown), currency));
    } else {
        UInfoDialogs::SetText(mWindow, kPrice, std::string());
    }
}
