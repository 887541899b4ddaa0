// The element list and the component list: tile pixels, selection by keys and clicks, and
// what they tell the window.
#include "KitbenchMainWindowFixture.h"

namespace
{
using namespace ElementBuilders;

class CItemListTest : public CKitbenchMainWindowFixture
{
protected:
    // Adds straights named S1, S2 and so on with lengths 100, 101 and up. mElements keeps the
    // pointers in the order of the rows, so mElements[i] is the element of row i. The list is
    // rebuilt once, after all are in.
    void AddStraights(int count)
    {
        for (int i = 0; i < count; ++i) {
            mElements.push_back(AddElement(StraightElement(100.0 + i, "S" + std::to_string(i + 1))));
        }
        mMain->RebuildElementList();
        mMain->UpdateAllDisplays();
    }

    // Gives the list the keys and hands it the key directly, without the application's dispatch. A
    // test that checks a change of target must do so after this call.
    void Press(CTileList& list, std::uint8_t character)
    {
        LCommander::SwitchTarget(&list);
        list.ProcessKeyPress(KeyEvent(0, character));
    }

    // Clicks 20 pixels in from the tile's left and top edges. The row may lie beyond the last
    // tile, which is how the tests click on the empty space. The click goes through the window,
    // which has to find the pane under the point.
    void ClickRow(CTileList& list, std::int32_t row)
    {
        const SPoint32 at = PortOf(list, 20, row * list.TileSide() + 20);
        EventRecord event;
        event.what = mouseDown;
        event.when = TickCount();
        mWindow->HandleClick(event, at);
    }

    std::vector<CCompositeItemGeometry*> mElements;
};

TEST_F(CItemListTest, TheSelectedTileIsInTheHighlightColourTheOthersLightGreyWithAGreyBand)
{
    AddStraights(3);
    CItemList& list = *mMain->GetItemList();
    list.SelectElementAtIndex(1);
    auto port = Render();
    const std::int32_t w = list.TileSide();
    for (std::int32_t row = 0; row < 3; ++row) {
        const SPoint32 corner = PortOf(list, 2, row * w + 3);
        const RGBColor expected = row == 1 ? CTileList::GetHighlightColor() : CTileList::kTileColor;
        EXPECT_TRUE(SameColor(port->GetPixel(corner.h, corner.v), expected)) << row;
        // With w as the tile's side, the band is sampled 7 pixels above the start of the next
        // tile. The gap is the tile's first pixel line, which stays white even for the selected
        // tile.
        const SPoint32 band = PortOf(list, 1, (row + 1) * w - 1 - 6);
        EXPECT_TRUE(SameColor(port->GetPixel(band.h, band.v), CTileList::kBandColor)) << row;
        const SPoint32 gap = PortOf(list, 2, row * w);
        EXPECT_TRUE(SameColor(port->GetPixel(gap.h, gap.v), RGBColor{0xFFFF, 0xFFFF, 0xFFFF})) << row;
    }
}

TEST_F(CItemListTest, ArrowsMoveTheSelectionAndStopAtTheEnds)
{
    AddStraights(4);
    CItemList& list = *mMain->GetItemList();
    Press(list, char_DownArrow); // no selection: the last
    EXPECT_EQ(list.GetSelectedRow(), 3);
    EXPECT_EQ(CGlobalEdData::gdActiveCIG, mElements[3]);
    // The active element is cleared by hand as a marker. Had the list sent its message for the key
    // press that moves nothing, the element would be active again.
    CGlobalEdData::gdActiveCIG = nullptr;
    Press(list, char_DownArrow); // on the last: nothing, not even a message
    EXPECT_EQ(list.GetSelectedRow(), 3);
    EXPECT_EQ(CGlobalEdData::gdActiveCIG, nullptr);
    Press(list, char_UpArrow);
    EXPECT_EQ(list.GetSelectedRow(), 2);
    EXPECT_EQ(CGlobalEdData::gdActiveCIG, mElements[2]);
    EXPECT_NE(CGlobalEdData::gdActiveBIG, nullptr) << "the first component becomes active";

    // This drops the selection. The next arrow up therefore gives row 0; from row 2 it would have
    // given row 1.
    mMain->GetItemList()->ItemHasChanged(true);
    Press(list, char_UpArrow); // no selection: the first
    EXPECT_EQ(list.GetSelectedRow(), 0);
    EXPECT_EQ(CGlobalEdData::gdActiveCIG, mElements[0]);
    Press(list, char_LeftArrow);
    EXPECT_EQ(LCommander::GetTarget(), mMain->GetCompList());
}

TEST_F(CItemListTest, AClickBelowTheLastTileClearsTheSelectionAndTheActiveElement)
{
    AddStraights(2);
    CItemList& list = *mMain->GetItemList();
    ClickRow(list, 1);
    EXPECT_EQ(list.GetSelectedRow(), 1);
    EXPECT_EQ(CGlobalEdData::gdActiveCIG, mElements[1]);
    // Two tiles fill rows 0 and 1, so row 3 is empty space below them.
    ClickRow(list, 3);
    EXPECT_EQ(list.GetSelectedRow(), -1);
    EXPECT_EQ(CGlobalEdData::gdActiveCIG, nullptr);
    EXPECT_EQ(CGlobalEdData::gdActiveBIG, nullptr);
}

TEST_F(CItemListTest, TheComponentListHasATilePerComponentAndSelectsByClickAndKeys)
{
    auto element = Library("G3");
    for (int i = 0; i < 3; ++i) {
        Append(*element, Straight(0.0, 50.0 * i, 100.0));
    }
    // The element's ownership is handed over with the move, so from here it is reached through the
    // active pointers. Activating it selects its first component, row 0.
    Activate(AddElement(std::move(element)));
    CCompList& list = *mMain->GetCompList();
    EXPECT_EQ(list.GetImageSize().height, 3 * list.TileSide());
    EXPECT_EQ(list.GetSelectedRow(), 0);

    ClickRow(list, 1);
    EXPECT_EQ(CGlobalEdData::gdActiveBIG, CGlobalEdData::gdActiveCIG->GetBIGAtIndex(1));
    Press(list, char_DownArrow);
    EXPECT_EQ(CGlobalEdData::gdActiveBIG, CGlobalEdData::gdActiveCIG->GetBIGAtIndex(2));
    // Row 2 is the last of three, so this press changes nothing.
    Press(list, char_DownArrow);
    EXPECT_EQ(list.GetSelectedRow(), 2);

    auto port = Render();
    const SPoint32 selected = PortOf(list, 2, 2 * list.TileSide() + 3);
    EXPECT_TRUE(SameColor(port->GetPixel(selected.h, selected.v), CTileList::GetHighlightColor()));
    // Row 1 was selected before, so its plain colour shows that the highlight has moved on with
    // the selection.
    const SPoint32 other = PortOf(list, 2, list.TileSide() + 3);
    EXPECT_TRUE(SameColor(port->GetPixel(other.h, other.v), CTileList::kTileColor));

    ClickRow(list, 4);
    EXPECT_EQ(list.GetSelectedRow(), -1);
    EXPECT_EQ(CGlobalEdData::gdActiveBIG, nullptr);
    // The side arrows pass the keys between the panes: right leads to the element list, left to
    // the element view.
    Press(list, char_RightArrow);
    EXPECT_EQ(LCommander::GetTarget(), mMain->GetItemList());
    LCommander::SwitchTarget(&list);
    Press(list, char_LeftArrow);
    EXPECT_EQ(LCommander::GetTarget(), mMain->GetItemView());
}

TEST_F(CItemListTest, DeleteKeysAskBeforeDeletingAndCancelKeepsEverything)
{
    AddStraights(2);
    CItemList& list = *mMain->GetItemList();
    ClickRow(list, 0);
    // Each deletion asks once, so an answer is queued before each key. The refusal must leave the
    // library unmodified as well as whole.
    CServiceRecorder::Instance().QueueAnswer(false);
    Press(list, char_Backspace);
    EXPECT_EQ(mLibrary->GetNumberOfElements(), 2);
    EXPECT_FALSE(CGlobalEdData::gdModified);
    CServiceRecorder::Instance().QueueAnswer(true);
    // Row 0 is still selected after the refusal, so the other delete key acts on the same element
    // without a new click.
    Press(list, char_FwdDelete);
    EXPECT_EQ(mLibrary->GetNumberOfElements(), 1);
    EXPECT_EQ(CGlobalEdData::gdActiveCIG, nullptr);
    EXPECT_TRUE(CGlobalEdData::gdModified);
}
} // namespace
