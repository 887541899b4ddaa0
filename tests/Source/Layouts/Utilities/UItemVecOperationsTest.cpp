/*
 * Exercises the operations on vectors of worksheet items: copying and pasting them as bytes,
 * changing their drawing order, and working out scale, height and bounds. Items are written to a
 * buffer or the clipboard and read back as new, separately owned items, while damaged input has to
 * fail with one alert and leave the output as it was. The drawing order tests compare the canvas
 * and the worksheet after each move, because both keep the items in a list of their own that must
 * agree.
 */
#include "Source/Layouts/Utilities/UItemVecOperations.h"

#include "Source/Elements/Utilities/URailConstants.h"
#include "platform/system/services/IClipboard.h"
#include "support/WorksheetFixture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace ElementBuilders;

namespace
{
using Bytes = std::vector<std::uint8_t>;
// Compared character by character with the alert, including the carriage return.
constexpr const char* kRestoreFailed =
    "UItemVecOperations::ItemVectorFromRawMem() :\rOperation failed -- Quorvel couldn't restore element.";

class UItemVecOperationsTest : public CanvasWorksheetFixture
{
protected:
    void SetUp() override
    {
        CanvasWorksheetFixture::SetUp();
        // The clipboard is shared by the tests, so data from an earlier one could otherwise be
        // pasted here.
        Clipboard::Get().Clear();
    }

    // The canvas's panes and the worksheet's elements stand in the same order.
    void ExpectOrder(const std::vector<CDDItem*>& expected)
    {
        EXPECT_EQ(Worksheet().GetElements(), expected);
        std::vector<CDDItem*> panes;
        for (LPane* pane : mCanvas.GetSubPanes()) {
            // The cast is unchecked and relies on the canvas holding no panes but CDDItem.
            panes.push_back(static_cast<CDDItem*>(pane));
        }
        EXPECT_EQ(panes, expected);
    }
};

// The size is asked of each element because it differs with the element's content, so no constant
// would do.
std::size_t RawSize(const CDDItem* pane)
{
    return static_cast<std::size_t>(pane->GetElement()->GetParameterRawSize());
}

TEST_F(UItemVecOperationsTest, OneElementTravelsAsRCigAndRElmTwoOnlyAsRElm)
{
    CDDItem* turnout = Add(*Turnout(), 300.0, 200.0);
    CDDItem* text = Add(*Text("Station"), 500.0, 600.0);
    // Offsets and indices differ between the two panes, so a mix-up of their records would show.
    turnout->SetDragOffset({-7, 12});
    turnout->SetPaneIndex(4);
    text->SetDragOffset({3, -4});
    text->SetPaneIndex(9);
    // The single element goes first and leaves its own flavour on the clipboard; the second case
    // then also proves that copying two removes it.
    const struct
    {
        std::vector<CDDItem*> copied;
        bool rcig;
    } cases[] = {{{turnout}, true}, {{turnout, text}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copied.size());
        UItemVecOperations::ItemVectorToClipboard(c.copied, true);
        EXPECT_EQ(Clipboard::Get().HasData(UItemVecOperations::kElementFlavour), c.rcig);
        const std::optional<Bytes> relm = Clipboard::Get().GetData(UItemVecOperations::kItemFlavour);
        ASSERT_TRUE(relm);
        // The buffer starts with a 4 byte count, and each element adds 16 bytes and its raw
        // parameters. Two elements take 4 + 16 + RawSize(turnout) + 16 + RawSize(text).
        std::size_t expected = 4;
        for (const CDDItem* pane : c.copied) {
            expected += 16 + RawSize(pane);
        }
        EXPECT_EQ(relm->size(), expected);

        std::vector<std::unique_ptr<CDDItem>> pasted;
        ASSERT_TRUE(UItemVecOperations::ItemVectorFromClipboard(pasted));
        ASSERT_EQ(pasted.size(), c.copied.size());
        for (std::size_t i = 0; i < pasted.size(); ++i) {
            EXPECT_EQ(pasted[i]->GetPaneIndex(), c.copied[i]->GetPaneIndex());
            EXPECT_EQ(pasted[i]->GetDragOffset(), c.copied[i]->GetDragOffset());
            EXPECT_EQ(pasted[i]->GetElement()->GetName(), c.copied[i]->GetElement()->GetName());
            // Pasted items belong to the vector alone and sit in no view until a caller adds them.
            EXPECT_EQ(pasted[i]->GetSuperView(), nullptr);
        }
    }
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(UItemVecOperationsTest, ALoneRCigGivesOneElementOfNoLibrary)
{
    const auto turnout = Turnout();
    // GetParameterAsRaw gets only a pointer and no length, so the buffer must have its full size
    // beforehand.
    Bytes raw(static_cast<std::size_t>(turnout->GetParameterRawSize()));
    turnout->GetParameterAsRaw(raw.data());
    // SetUp cleared the clipboard, so there is no item flavour and the paste has to make do with
    // the element flavour.
    Clipboard::Get().PutData(UItemVecOperations::kElementFlavour, raw);
    std::vector<std::unique_ptr<CDDItem>> pasted;
    ASSERT_TRUE(UItemVecOperations::ItemVectorFromClipboard(pasted));
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(pasted[0]->GetElement()->GetRailsetName(), "---");
    EXPECT_EQ(pasted[0]->GetElement()->GetName(), "WL 15");
    EXPECT_EQ(pasted[0]->GetElement()->GetPosition().x, 0.0);

    // A damaged block gives nothing and the one alert that the clipboard holds nothing usable.
    raw.resize(raw.size() / 2);
    Clipboard::Get().PutData(UItemVecOperations::kElementFlavour, raw);
    // The item from the successful paste has to go, or the check for an empty vector would fail.
    pasted.clear();
    EXPECT_FALSE(UItemVecOperations::ItemVectorFromClipboard(pasted));
    EXPECT_TRUE(pasted.empty());
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].title, CEnglishTexts::Text(300, 1251));
    EXPECT_EQ(Alerts()[0].text, CEnglishTexts::Text(300, 1252));

    // Nothing on the clipboard: nothing pasted, nothing said.
    Clipboard::Get().Clear();
    // An empty clipboard still gives true, so a caller must look at the vector to learn whether
    // something was pasted.
    EXPECT_TRUE(UItemVecOperations::ItemVectorFromClipboard(pasted));
    EXPECT_TRUE(pasted.empty());
}

TEST_F(UItemVecOperationsTest, DamagedRElmBuffersAreRefusedWhole)
{
    CDDItem* a = Add(*Turnout(), 300.0, 200.0);
    CDDItem* b = Add(*Circle(20.0), 500.0, 600.0);
    const Bytes two = UItemVecOperations::ItemVectorToRawMem({a, b});
    // Replaces only the count in the first 4 bytes of a copy; the data of the two elements stays
    // intact behind it.
    const auto withCount = [&two](std::uint32_t count) {
        Bytes bytes = two;
        std::memcpy(bytes.data(), &count, 4);
        return bytes;
    };
    // The offset skips the count, the whole first element, the second header and 420 bytes of the
    // second block. Sizes and headers therefore stay right, and the damage can only be found while
    // the second element is being restored. The 420 has to follow if the layout ahead of the grade
    // changes.
    Bytes garbage = two;
    // The end of the second element's block (its grade, component count and components).
    for (std::size_t i = 4 + 16 + RawSize(a) + 16 + 420; i < garbage.size(); ++i) {
        garbage[i] = 0xA5;
    }
    // Each buffer breaks at another stage of reading. Two bytes cannot hold the count; 12 bytes
    // are the count and 8 of the 16 header bytes; a count of 3 runs out of data after two good
    // elements; 0xFFFFFFFF elements could not fit even with headers alone.
    const struct
    {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"a short count", {2, 0}},
        {"cut in the first header", Bytes(two.begin(), two.begin() + 12)},
        {"cut in the second element", Bytes(two.begin(), two.end() - 9)},
        {"one more than there are", withCount(3)},
        {"a count beyond the bytes", withCount(0xFFFFFFFFu)},
        {"garbage in the second block", garbage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Forgets the alert of the previous case, so that exactly one is expected each time.
        CServiceRecorder::Instance().Clear();
        std::vector<std::unique_ptr<CDDItem>> out;
        // The null entry marks what the caller already had. A size of 1 afterwards shows that
        // nothing was appended, not even a first element that was read without trouble.
        out.push_back(nullptr);
        EXPECT_FALSE(UItemVecOperations::ItemVectorFromRawMem(out, c.bytes.data(), c.bytes.size()));
        EXPECT_EQ(out.size(), 1u);
        ASSERT_EQ(Alerts().size(), 1u);
        EXPECT_EQ(Alerts()[0].text, kRestoreFailed);
    }
    std::vector<std::unique_ptr<CDDItem>> out;
    // A count of zero is valid, and the element data still following it is ignored. A buffer
    // without a count, as in the first case above, is refused.
    const Bytes none = withCount(0);
    EXPECT_TRUE(UItemVecOperations::ItemVectorFromRawMem(out, none.data(), none.size()));
    EXPECT_TRUE(out.empty());
}

TEST_F(UItemVecOperationsTest, DrawingOrderMovesPanesAndElementsTogether)
{
    const std::vector<CDDItem*> e = AddCircles(8);
    // Pane indices 4 and 7.
    const std::vector<CDDItem*> picked{e[6], e[3]};
    // Pane indices start at 1, so e[3] has 4 and e[6] has 7. The later pane is picked first to
    // show that the order of the selection does not matter.
    std::map<CDDItem*, int> before;
    UItemVecOperations::StorePaneOrder(picked, before);
    EXPECT_EQ(before, (std::map<CDDItem*, int>{{e[3], 4}, {e[6], 7}}));
    EXPECT_EQ(*UItemVecOperations::FindElementWithMinZOrder(picked), e[3]);
    EXPECT_EQ(*UItemVecOperations::FindElementWithMaxZOrder(picked), e[6]);

    // The picked panes keep their order among themselves: e[3] stays below e[6], although e[6] is
    // named first.
    UItemVecOperations::ApplyItemOrder(picked, UItemVecOperations::kToFront);
    ExpectOrder({e[0], e[1], e[2], e[4], e[5], e[7], e[3], e[6]});
    // With single moves, the lowest index has to go first. Putting e[3] at 4 and then e[6] at 7
    // restores the row; the other way round, e[7] would end up before e[6].
    UItemVecOperations::ApplyZOrder(picked, before);
    ExpectOrder(e);
    UItemVecOperations::ApplyItemOrder(picked, UItemVecOperations::kToBack);
    ExpectOrder({e[3], e[6], e[0], e[1], e[2], e[4], e[5], e[7]});
    UItemVecOperations::ApplyZOrder(picked, before);
    ExpectOrder(e);

    // Remembered indices come from records anyone can write: only those of a pane are used.
    for (int index : {0, -3, 9, 1 << 30}) {
        // Eight panes have the indices 1 to 8, so 0 and 9 lie just outside and must leave the
        // order alone.
        UItemVecOperations::ApplyZOrder({e[5]}, {{e[5], index}});
        ExpectOrder(e);
    }
    EXPECT_EQ(UItemVecOperations::FindElementWithMinZOrder({}), std::vector<CDDItem*>{}.end());
}

TEST_F(UItemVecOperationsTest, SmallestScaleAndHighestPoint)
{
    // kModelScale00 is the upper limit of the result: it is returned for an empty vector and also
    // for kModelScale0 alone.
    const struct
    {
        std::vector<SInt32> scales;
        SInt32 smallest;
    } scales[] = {
        {{kModelScaleN, kModelScaleH0}, kModelScaleN},
        {{kModelScale0}, kModelScale00},
        {{kModelScaleH0, kModelScaleZ, kModelScaleTT}, kModelScaleZ},
        {{}, kModelScale00},
    };
    for (const auto& c : scales) {
        std::vector<CDDItem*> panes;
        for (SInt32 scale : c.scales) {
            auto element = StraightElement(100.0);
            element->SetModelScale(scale);
            panes.push_back(Add(*element, 100.0, 100.0));
        }
        EXPECT_EQ(UItemVecOperations::GetElementVectorSmallestScale(panes), c.smallest);
    }

    // The highest point is z plus the height difference, and never less than 0. 10 + 2.5 = 12.5
    // beats the level track at 11, while -8 and -2 give 0.
    const struct
    {
        std::vector<std::pair<double, double>> heights; // z, height difference
        double highest;
    } heights[] = {
        {{{-10.0, 2.0}, {-3.0, 1.0}}, 0.0},
        {{{10.0, 2.5}, {11.0, 0.0}}, 12.5},
        {{}, 0.0},
    };
    for (const auto& c : heights) {
        // Panes of earlier cases stay on the worksheet, but only those in this vector count.
        std::vector<CDDItem*> panes;
        for (const auto& [z, rise] : c.heights) {
            CDDItem* pane = Add(*StraightElement(100.0), 100.0, 100.0);
            pane->SetZPosition(z);
            // The grade is changed in a local copy and reaches the element only through SetGrade.
            CGradeVector grade = pane->GetElement()->GetGrade();
            grade.SetHeightDiff(rise);
            pane->GetElement()->SetGrade(grade);
            panes.push_back(pane);
        }
        EXPECT_DOUBLE_EQ(UItemVecOperations::GetItemVecMaxZPosition(panes), c.highest);
    }
}

TEST_F(UItemVecOperationsTest, BoundsOfAVector)
{
    // Circles of radius 10 at x = 100, 200, 300, y = 100: boxes 20 mm wide.
    const std::vector<CDDItem*> e = AddCircles(3);
    for (double zoom : {1.0, 0.5}) {
        Worksheet().SetZoomFactor(zoom);
        for (int mode : {1, 2}) {
            CPoint origin;
            CPoint size;
            UItemVecOperations::GetElementVectorBounds(e, origin, size, mode);
            EXPECT_NEAR(origin.x, 100.0, 1e-9);
            // The boxes reach from x = 100 to 300 + 20, which makes 220. The allowance is 1 mm at
            // zoom 1.0 and 2 mm at 0.5.
            EXPECT_NEAR(size.x, 220.0, 1.0 / zoom) << zoom << " " << mode;
            EXPECT_NEAR(size.y, 20.0, 1.0 / zoom) << zoom << " " << mode;
        }
    }
    CPoint centre;
    // The middle is 100 + 220 / 2 = 210 across and 100 + 20 / 2 = 110 down.
    UItemVecOperations::GetElementVectorCenter(e, centre);
    EXPECT_NEAR(centre.x, 210.0, 1e-9);
    EXPECT_NEAR(centre.y, 110.0, 1e-9);
    EXPECT_TRUE(UItemVecOperations::IsMoveWithinWorksheetBounds(e, 100.0, 0.0));
    // The leftmost box begins at x = 100, so a move by -101 would put it at -1, off the worksheet.
    EXPECT_FALSE(UItemVecOperations::IsMoveWithinWorksheetBounds(e, -101.0, 0.0));
}
} // namespace
