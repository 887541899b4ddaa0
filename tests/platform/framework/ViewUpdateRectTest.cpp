#include "platform/framework/CRecordingDrawPort.h"
#include "platform/framework/LView.h"
#include "platform/framework/URect32.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
std::vector<const LPane*> gUpdateDrawn;

class CLoggedPane : public LPane
{
public:
    using LPane::LPane;

protected:
    void DrawSelf() override { gUpdateDrawn.push_back(this); }
};

SPaneInfo UpdateInfo(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height)
{
    SPaneInfo info;
    info.left = left;
    info.top = top;
    info.width = width;
    info.height = height;
    return info;
}

// A root view (600 x 500) holding a view scrolled by (15, 25) whose frame (400 x 300 at
// (50, 40)) reveals part of its image, holding a grid of 30 x 30 panes in reverse order
// (the last added lies top left) and a few that overlap the grid: a tall one, a wide one
// and one covering the whole image, all drawn after the grid.
class ViewUpdateRectTest : public testing::Test
{
protected:
    ViewUpdateRectTest()
    {
        auto view = std::make_unique<LView>(UpdateInfo(50, 40, 400, 300), SViewInfo{{1000, 1000}, {15, 25}});
        mView = view.get();
        mRoot.AdoptSubPane(std::move(view));
        for (int i = 30 * 30 - 1; i >= 0; --i) {
            Add(UpdateInfo((i % 30) * 20, (i / 30) * 20, 18, 18));
        }
        Add(UpdateInfo(100, 0, 8, 600));
        Add(UpdateInfo(0, 150, 600, 6));
        Add(UpdateInfo(0, 0, 1000, 1000));
    }

    void Add(const SPaneInfo& info)
    {
        auto pane = std::make_unique<CLoggedPane>(info);
        mView->AdoptSubPane(std::move(pane));
    }

    // The subpanes, in their order, whose frame meets the rectangle within the view.
    std::vector<const LPane*> Meeting(const SRect32& update) const
    {
        std::vector<const LPane*> panes;
        const SRect32 area = URect32::Intersection(update, mView->GetRevealedRect());
        for (const LPane* pane : mView->GetSubPanes()) {
            if (URect32::Intersects(pane->CalcPortFrameRect(), area)) {
                panes.push_back(pane);
            }
        }
        return panes;
    }

    std::vector<const LPane*> Drawn(const SRect32& update)
    {
        gUpdateDrawn.clear();
        CRecordingDrawPort port(SRect32{0, 0, 500, 600});
        StDrawPortSetter setter(&port);
        mRoot.Draw(&update);
        return gUpdateDrawn;
    }

    LView mRoot{UpdateInfo(0, 0, 600, 500), SViewInfo{{600, 500}, {0, 0}}};
    LView* mView = nullptr;
};

TEST_F(ViewUpdateRectTest, OnlyPanesMeetingTheUpdateRectDrawInTheirOrder)
{
    const SRect32 updates[] = {
        {100, 100, 101, 101}, // one pixel, on a pane
        {59, 70, 61, 72},     // on a gap between panes but on the tall pane
        {40, 50, 340, 450},   // the whole view
        {0, 0, 500, 600},     // more than the view
        {300, 400, 380, 460}, // partly below and right of the view
        {0, 0, 30, 30},       // outside the view
        {200, 60, 240, 62},   // on the wide pane
    };
    for (int round = 0; round < 3; ++round) {
        for (const SRect32& update : updates) {
            const std::vector<const LPane*> expected = Meeting(update);
            EXPECT_EQ(Drawn(update), expected) << "update " << update.top << "," << update.left << " round " << round;
        }
    }
}

TEST_F(ViewUpdateRectTest, MovedResizedAndReorderedPanesDrawWhereTheyAreNow)
{
    const SRect32 update{100, 100, 110, 110};
    (void)Drawn(update);
    (void)Drawn(update);
    LPane* moved = mView->GetSubPaneAt(1); // bottom right of the grid
    LPane* grown = mView->GetSubPaneAt(2);
    const auto drawsAfterChange = [&](auto change) {
        change();
        for (int i = 0; i < 3; ++i) {
            const std::vector<const LPane*> drawn = Drawn(update);
            EXPECT_EQ(drawn, Meeting(update)) << "draw " << i;
        }
    };
    drawsAfterChange([&] { moved->PlaceInSuperImageAt(70, 80, false); });
    drawsAfterChange([&] { grown->ResizeFrameTo(300, 300, false); });
    // Dragging a few panes of the grid's top left corner step by step across the update,
    // then many at once.
    std::vector<LPane*> dragged;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            dragged.push_back(mView->GetSubPaneAt(900 - (30 * row + column)));
        }
    }
    for (int step = 0; step < 6; ++step) {
        drawsAfterChange([&] {
            for (LPane* pane : dragged) {
                pane->MoveBy(9, 7, false);
            }
        });
    }
    drawsAfterChange([&] {
        for (int i = 0; i < 300; ++i) {
            mView->GetSubPaneAt(10 + i * 2)->MoveBy(-9, -7, false);
        }
    });
    drawsAfterChange([&] { grown->ResizeFrameTo(0, 0, false); });
    drawsAfterChange([&] { grown->ResizeFrameTo(40, 40, false); });
    drawsAfterChange([&] { mView->MoveSubPane(1, mView->CountSubPanes()); });
    drawsAfterChange([&] { mView->ScrollImageTo(0, 0, false); });
    drawsAfterChange([&] { (void)mView->RemoveSubPane(moved); });
}

TEST_F(ViewUpdateRectTest, AHitTestFindsTheTopmostVisiblePaneAmongMany)
{
    // The topmost visible subpane whose frame holds the point, looked for one by one.
    const auto topmost = [&](std::int32_t h, std::int32_t v) -> const LPane* {
        const std::vector<LPane*>& panes = mView->GetSubPanes();
        for (auto it = panes.rbegin(); it != panes.rend(); ++it) {
            if ((*it)->IsVisible() && URect32::ContainsPoint((*it)->CalcPortFrameRect(), h, v)) {
                return *it;
            }
        }
        return nullptr;
    };
    LPane* cover = mView->GetSubPaneAt(mView->CountSubPanes());
    cover->Hide();
    LPane* tall = mView->GetSubPaneAt(mView->CountSubPanes() - 2);
    LPane* moved = mView->GetSubPaneAt(5);
    // On panes, between them, on the tall pane, and (after the move) on the moved one alone.
    const SPoint32 points[] = {{45, 25}, {53, 38}, {80, 150}, {101, 120}, {140, 100}, {300, 300}, {340, 660}};
    for (int round = 0; round < 4; ++round) {
        if (round == 2) {
            tall->Hide();
            moved->PlaceInSuperImageAt(300, 640, false);
        }
        for (const SPoint32& p : points) {
            EXPECT_EQ(mView->FindSubPaneHitBy(p.h, p.v), topmost(p.h, p.v)) << p.h << "," << p.v << " round " << round;
            EXPECT_EQ(mView->FindShallowSubPaneContaining(p.h, p.v), topmost(p.h, p.v)) << p.h << "," << p.v;
        }
    }
    EXPECT_EQ(mView->FindSubPaneHitBy(340, 660), moved);
    cover->Show();
    EXPECT_EQ(mView->FindSubPaneHitBy(80, 150), cover);
}
} // namespace
