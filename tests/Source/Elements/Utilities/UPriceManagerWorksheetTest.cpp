// The worksheet's pricing: its usage list is the authority for the elements that join it.
#include "Source/Elements/Utilities/UPriceManager.h"

#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/Elements/Utilities/UElementNameGenerator.h"
#include "Source/Layers/CLayerList.h"
#include "Source/Stock/CWorksheetStatistics.h"
#include "support/ElementBuilders.h"
#include "support/WorksheetFixture.h"

#include <gtest/gtest.h>

using namespace ElementBuilders;

namespace
{
using UPriceManagerWorksheet = WorksheetFixture;

// Hands the element on after pricing it, so that a priced element can be written inline in a table
// or a call.
std::unique_ptr<CCompositeItemGeometry> Priced(std::unique_ptr<CCompositeItemGeometry> e, SInt32 price, SInt32 currency)
{
    e->SetPrice(price);
    e->SetCurrency(currency);
    return e;
}

// The currency belongs to the whole list and the price to the product number. G1 offered at 999 in
// currency 132 therefore ends at 150 in 131, while G2 keeps its 80 and changes only from 133 to
// 131.
TEST_F(UPriceManagerWorksheet, JoiningElementsTakeTheLayoutsPricing)
{
    // The first of a product number brings its own price and currency.
    CDDItem* first = Add(*Priced(StraightElement(188.0, "G1"), 150, 131), 0.0, 0.0);
    EXPECT_EQ(first->GetElement()->GetPrice(), 150);
    EXPECT_EQ(first->GetElement()->GetCurrency(), 131);

    const struct
    {
        std::unique_ptr<CCompositeItemGeometry> element;
        SInt32 price, currency;
    } cases[] = {
        // The same piece: the row's price and the list's currency.
        {Priced(StraightElement(188.0, "G1"), 999, 132), 150, 131},
        // Another piece keeps its price but takes the currency.
        {Priced(StraightElement(100.0, "G2"), 80, 133), 80, 131},
        // A generic flex track takes part in pricing.
        {Priced(Flex({{0, 0, 0}, {100, 0, 0}}), 500, 134), 500, 131},
        // Other generic elements never do.
        {Priced(Circle(10.0), 7, 135), 7, 135},
    };
    for (const auto& c : cases) {
        // The panes stay on the worksheet, so each case joins a list that the first element has
        // already given its currency.
        CDDItem* pane = Add(*c.element, 100.0, 100.0);
        EXPECT_EQ(pane->GetElement()->GetPrice(), c.price) << c.element->GetDescription();
        EXPECT_EQ(pane->GetElement()->GetCurrency(), c.currency) << c.element->GetDescription();
    }
}

// Follows the path of a price edit: elements are gathered into rows, a row is changed, and the
// change is written back to the elements it stands for.
TEST_F(UPriceManagerWorksheet, EditedRowsGoBackOntoEveryElement)
{
    Add(*Priced(StraightElement(188.0, "G1"), 150, 129), 0.0, 0.0);
    Add(*Priced(StraightElement(188.0, "G1"), 150, 129), 200.0, 0.0);
    Add(*Priced(Circle(10.0), 3, 129), 400.0, 0.0);
    std::vector<CCountedCIG*> rows;
    Worksheet().GetStatistics()->GetLibraryElementUsageStatistics(rows, true);
    // Both G1 pieces share one row and the circle gets none, so the circle must keep its price of
    // 3 below.
    ASSERT_EQ(rows.size(), 1u);
    rows[0]->SetPrice(175);
    rows[0]->SetCurrency(130);
    UPriceManager::EnsureWSPriceConsistency(&Worksheet(), rows);
    // Elements 0 and 1 are the two G1 pieces, in the order they were added; one edited row has to
    // reach both.
    for (int i : {0, 1}) {
        EXPECT_EQ(Worksheet().GetElements()[i]->GetElement()->GetPrice(), 175);
        EXPECT_EQ(Worksheet().GetElements()[i]->GetElement()->GetCurrency(), 130);
    }
    EXPECT_EQ(Worksheet().GetElements()[2]->GetElement()->GetPrice(), 3);
    for (CCountedCIG* row : rows) {
        // The statistics hand out rows that the caller owns, so they are released here.
        delete row;
    }
}

// The element is not placed on the worksheet. The separator and the decision to show the prefix
// come from the settings of the open worksheet alone.
TEST_F(UPriceManagerWorksheet, PrefixedNamesFollowTheOpenWorksheet)
{
    auto e = StraightElement(188.0, "G231");
    e->SetPrefix("RO");
    Worksheet().Settings().nameInfixChar = '/';
    EXPECT_EQ(UElementNameGenerator::GetPrefixedElementName(e.get()), "RO/G231");
    // Clears this one flag and leaves the other display flags as they are. Prefix and separator
    // then disappear together.
    Worksheet().Settings().displayFlags &= ~CWorksheet::kShowPrefix;
    EXPECT_EQ(UElementNameGenerator::GetPrefixedElementName(e.get()), "G231");
}

// The resolver is given no worksheet. It looks up the open one at each call, so the same resolver
// object answers differently once that worksheet is gone.
TEST_F(UPriceManagerWorksheet, LayerNamesResolveInTheOpenWorksheet)
{
    CQVLayerNameResolver resolver;
    CLayer* second = Worksheet().GetLayerList()->AddLayer("Scenery");
    EXPECT_EQ(resolver.GetLayer("Scenery"), second);
    EXPECT_EQ(resolver.GetLayer("Nowhere"), nullptr);
    // With no worksheet open the lookup must return null instead of reaching for a layer list.
    EData.edWorksheet.reset();
    EXPECT_EQ(resolver.GetLayer("Scenery"), nullptr);
}
} // namespace
