/*
 * Runs the worksheet operations that refresh stored element texts, and the item helpers that set
 * and read colours and line widths. The operations share one pattern: change a setting, call
 * Execute, then read the texts from the elements. A changed setting has no effect on the checked
 * texts until an operation has run. The last test needs no operation and works on a plain vector
 * of panes.
 */
#include "Source/Layouts/Utilities/CWSOpAdaptElementsToZoomLevel.h"
#include "Source/Layouts/Utilities/CWSOpUpdateElementNameBuffers.h"
#include "Source/Layouts/Utilities/CWSOpUpdateGenericFlexNameDescription.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"

#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "support/WorksheetFixture.h"

#include <gtest/gtest.h>

using namespace ElementBuilders;

namespace
{
using CWorksheetOperationTest = CanvasWorksheetFixture;

void SetUnit(SInt32 unit)
{
    // Writes to the preferences rather than to the worksheet, so the value outlasts the call and a
    // test has to put it back itself.
    VKUPrefsValue::WriteValue("QVUnits", Program::Identity().identifier, unit);
}

TEST_F(CWorksheetOperationTest, ChangingTheUnitRenamesEveryGenericFlexTrack)
{
    SetUnit(UUnits::kMillimetre);
    CDDItem* flex = Add(*Flex({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}}), 100.0, 100.0);
    CDDItem* piece = Add(*StraightElement(188.0, "G1"), 100.0, 500.0);
    CWSOpUpdateGenericFlexNameDescription(&Worksheet()).Execute();
    EXPECT_EQ(flex->GetElement()->GetDescription(), "Flex track, max. length 500.0 mm");
    EXPECT_EQ(flex->GetElement()->GetName(), "Flex Track, max. 500.0 mm");

    SetUnit(UUnits::kInch);
    CWSOpUpdateGenericFlexNameDescription(&Worksheet()).Execute();
    // Restored before the checks: the inch texts must have been stored by Execute, not worked out
    // when they are read. 500 mm / 25.4 is 19.685, shown as 19.7.
    SetUnit(UUnits::kMillimetre);
    EXPECT_EQ(flex->GetElement()->GetDescription(), "Flex track, max. length 19.7 \"");
    EXPECT_NE(flex->GetNameBuffer().find("19.7"), std::string::npos) << flex->GetNameBuffer();
    // A catalogue piece keeps its own texts.
    EXPECT_EQ(piece->GetElement()->GetName(), "G1");
    EXPECT_EQ(piece->GetElement()->GetDescription(), "G1");
}

TEST_F(CWorksheetOperationTest, NamesFollowTheNameSettings)
{
    CDDItem* pane = Add(*StraightElement(188.0, "G1"), 100.0, 50.0);
    pane->GetElement()->SetPrefix("AB");
    // Clears just the prefix bit and leaves the other display flags as they were.
    Worksheet().Settings().displayFlags &= ~CWorksheet::kShowPrefix;
    CWSOpUpdateElementNameBuffers(&Worksheet()).Execute();
    EXPECT_EQ(pane->GetNameBuffer(), "G1");
    Worksheet().Settings().displayFlags |= CWorksheet::kShowPrefix;
    CWSOpUpdateElementNameBuffers(&Worksheet()).Execute();
    EXPECT_EQ(pane->GetNameBuffer(), "AB-G1");
}

TEST_F(CWorksheetOperationTest, ColoursAndLineWidthsAreRecordedAndSet)
{
    const std::vector<CDDItem*> panes{Add(*Rectangle(50, 20, 3), 100, 100), Add(*Circle(10.0, 0), 300, 100)};
    const RGBColor red{0xFFFF, 0, 0};
    UItemVecOperations::ColorizeItems(red, true, panes);
    // The vector starts with a stray entry; a size of two afterwards shows that the old content is
    // replaced, not added to.
    std::vector<UItemVecOperations::SItemColor> colours{{{1, 2, 3}, 1}};
    UItemVecOperations::GetItemColors(colours, panes);
    ASSERT_EQ(colours.size(), 2u);
    for (const auto& c : colours) {
        EXPECT_EQ(c.colour.red, red.red);
        EXPECT_EQ(c.colour.green, 0);
        EXPECT_EQ(c.fill, 1);
    }
    std::vector<int> widths{7};
    UItemVecOperations::GetItemLineWidths(widths, panes);
    // One width per pane in the order of panes: 3 from the rectangle, 0 from the circle. The 7 put
    // in before is gone.
    EXPECT_EQ(widths, (std::vector<int>{3, 0}));
}
} // namespace
