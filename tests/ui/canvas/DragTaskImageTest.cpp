/*
 * Tests what a drag of canvas elements prepares before it is carried: its flavours and its
 * picture. Each test builds a drag from a list of panes, starts it without any mouse tracking and
 * then reads the image, the outline flag or the flavour flags. A drag of grouped panes takes their
 * groups out of the worksheet, so its lifetime matters: destroy one drag before changing the
 * groups for the next.
 */
#include "DragCanvasFixture.h"

#include "Source/Layouts/Groups/CGroup.h"
#include "ui/canvas/Drag/CQVDragTask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace
{
// The flavours and the picture made as a drag starts, without carrying it.
class CStartedDrag : public CQVDragTask
{
public:
    using CQVDragTask::CQVDragTask;
    void Start()
    {
        AddFlavors();
        MakeDragRegion();
    }
};

class DragTaskImageTest : public DragCanvasFixture
{
protected:
    // Returns the drag already started. Keep it alive while using the result of GetDragImage,
    // which is bound by reference in places.
    std::unique_ptr<CStartedDrag> Started(const std::vector<CDDItem*>& panes)
    {
        EventRecord down;
        down.what = mouseDown;
        down.where = SPoint32{50, 50};
        auto drag = std::make_unique<CStartedDrag>(down, panes, mCanvas, &Worksheet());
        drag->Start();
        return drag;
    }

    static CDDItem* Add(const CCompositeItemGeometry& element, double x, double y)
    {
        return CDDItem::AddToWorksheet(std::make_unique<CDDItem>(nullptr, x, y, &element), CDDItem::kKeepOnTop, false,
                                       1);
    }

    // The opaque colours of the picture (alpha dropped), without white.
    static std::set<std::uint32_t> Colours(const SDragImage& image)
    {
        std::set<std::uint32_t> colours;
        for (std::uint32_t pixel : image.pixels) {
            // The top byte is the alpha: a pixel with zero there is skipped, and 0xB0FF0000 is
            // counted as 0xFF0000.
            if (pixel >> 24) {
                colours.insert(pixel & 0xFFFFFF);
            }
        }
        return colours;
    }
};

// A length of 900 gives a filled picture, 1100 only an outline, and 3600 no picture but one alert.
// The limits lie somewhere between these lengths; the test does not fix them exactly.
TEST_F(DragTaskImageTest, TheSizeOfTheSelectionDecidesBetweenPictureOutlineAndRefusal)
{
    struct SCase
    {
        double length;
        bool image;
        bool outline;
        bool alert;
    };
    for (const SCase c :
         {SCase{900.0, true, false, false}, SCase{1100.0, true, true, false}, SCase{3600.0, false, false, true}}) {
        SCOPED_TRACE(c.length);
        CServiceRecorder::Instance().Clear();
        const auto straight = ElementBuilders::StraightElement(c.length);
        // This pane is never added to the worksheet; the drag takes its panes from the list it is
        // given.
        CDDItem pane(nullptr, 10.0, 10.0, straight.get());
        auto drag = Started({&pane});
        const SDragImage& image = drag->GetDragImage();
        EXPECT_EQ(!image.IsEmpty(), c.image);
        EXPECT_EQ(drag->IsOutlineOnly(), c.outline);
        EXPECT_EQ(CServiceRecorder::Instance().EntriesOf("alert").size(), c.alert ? 1u : 0u);
        if (c.image) {
            // The world is the bounds plus a pixel (and two) at zoom 1.
            EXPECT_GE(image.size.width, static_cast<std::int32_t>(c.length) + 1);
            // Alpha 0xB0 marks the filled, translucent picture. An outline must have no such
            // pixel, so the check separates the two kinds even though both images are non-empty.
            const auto alphas = std::count_if(image.pixels.begin(), image.pixels.end(),
                                              [](std::uint32_t p) { return (p >> 24) == 0xB0; });
            EXPECT_EQ(alphas > 0, !c.outline);
        }
    }
}

TEST_F(DragTaskImageTest, LinesAndTextsAreBlackOtherElementsInTheirFillColour)
{
    auto rectangle = ElementBuilders::Rectangle(40.0, 20.0);
    rectangle->SetFillColor({0xFFFF, 0, 0});
    auto line = ElementBuilders::Polygon({{0, 0, 0}, {40, 0, 0}}, kPolySubTypeLine);
    // Blue is set so that it would show up if the line used its fill colour. The line's colours
    // are compared as a whole set, while the rectangle is only searched for red because its frame
    // adds other colours.
    line->SetFillColor({0, 0, 0xFFFF});

    // Filled in its colour, framed as on the canvas.
    EXPECT_TRUE(Colours(Started({Add(*rectangle, 100.0, 100.0)})->GetDragImage()).count(0xFF0000));
    EXPECT_EQ(Colours(Started({Add(*line, 300.0, 100.0)})->GetDragImage()), (std::set<std::uint32_t>{0x000000}));
}

TEST_F(DragTaskImageTest, GroupsTravelOnlyWhenThereAreAnyAndOnlyThisProgramSeesTheFlavours)
{
    CDDItem* a = AddStraight(100.0, 100.0);
    CDDItem* b = AddStraight(300.0, 100.0);
    auto lone = Started({a});
    FlavorFlags flags = 0;
    EXPECT_EQ(lone->GetFlavorFlags(1, CQVDragTask::kItemFlavour, flags), kDragNoErr);
    EXPECT_EQ(flags, flavorSenderOnly);
    EXPECT_FALSE(lone->ItemHasFlavor(1, CQVDragTask::kGroupFlavour));
    // Ends the first drag before the same pane is put into a group and dragged again.
    lone.reset();

    auto group = std::make_unique<CGroup>();
    group->AddMember(a);
    group->AddMember(b);
    Worksheet().AddGroup(std::move(group));
    auto grouped = Started({a, b});
    EXPECT_EQ(grouped->GetFlavorFlags(1, CQVDragTask::kGroupFlavour, flags), kDragNoErr);
    EXPECT_EQ(flags, flavorSenderOnly);
    // While the drag holds them, the groups are out of the worksheet.
    EXPECT_EQ(Worksheet().GetNumberOfGroups(), 0);
    // The drag does not hand its groups back when it is destroyed, so a is left without one.
    grouped.reset();
    EXPECT_EQ(a->GetGroup(), nullptr);
}
} // namespace
