/*
 * Tests two views that hold other panes, each inside a window the fixture has already shown. The
 * first test wires a tabs control to a multi-panel view as its listener, then checks that panels
 * are built on first display and that a tab's value picks the visible one. The second moves a pane
 * out of the window into a placeholder and back, checking owner, order and frame. Panes are handed
 * over as unique pointers, so each test keeps a raw pointer for its later checks.
 */
#include "support/WindowFixture.h"

#include "platform/framework/LMultiPanelView.h"
#include "platform/framework/LPlaceHolder.h"
#include "platform/framework/LTabsControl.h"

#include <memory>
#include <vector>

namespace
{
class CPanelViewsTest : public CShownWindowFixture
{
};

TEST_F(CPanelViewsTest, AMultiPanelViewShowsThePanelItsTabsChoose)
{
    constexpr MessageT kTabs = 70;
    std::vector<std::int32_t> made;
    LMultiPanelView::SetPanelMaker([&made](std::int32_t layoutID, LView&) {
        made.push_back(layoutID);
        return std::make_unique<LView>(Pane(layoutID, 0, 0, 200, 100), SViewInfo{{200, 100}});
    });
    SMultiPanelViewInfo info;
    info.panelLayoutIDs = {501, 502, 503};
    info.initialPanel = 2;
    info.switchMessage = kTabs;
    auto panels = std::make_unique<LMultiPanelView>(Pane(5, 0, 30, 200, 100), SViewInfo{{200, 100}}, info);
    LMultiPanelView* raw = panels.get();
    mWindow->AdoptSubPane(std::move(panels));
    auto tabs = std::make_unique<LTabsControl>(Pane(6, 0, 0, 200, 24), STabsControlInfo{kTabs, {"a", "b", "c"}, 2});
    tabs->AddListener(raw);
    LTabsControl* rawTabs = tabs.get();
    mWindow->AdoptSubPane(std::move(tabs));

    EXPECT_EQ(made, (std::vector<std::int32_t>{502})); // panels are made when first shown
    rawTabs->SetValue(3);
    EXPECT_EQ(raw->GetCurrentIndex(), 3);
    EXPECT_TRUE(raw->GetPanel(3)->IsVisible());
    EXPECT_FALSE(raw->GetPanel(2)->IsVisible());
    EXPECT_EQ(made, (std::vector<std::int32_t>{502, 503}));
    // There are three panels, so index 9 changes nothing and panel 3 stays current.
    raw->SwitchToPanel(9);
    EXPECT_EQ(raw->GetCurrentIndex(), 3);
    // The maker is shared by the class and holds a reference to the local vector, so it is cleared
    // before that vector goes.
    LMultiPanelView::SetPanelMaker({});
}

TEST_F(CPanelViewsTest, AnOccupantGoesBackWhereItCameFrom)
{
    auto holder = std::make_unique<LPlaceHolder>(Pane(5, 300, 0, 100, 100), SViewInfo{{100, 100}},
                                                 SPlaceHolderInfo{EOccupantAlignment::Center});
    LPlaceHolder* rawHolder = holder.get();
    mWindow->AdoptSubPane(std::move(holder));
    mWindow->AdoptSubPane(std::make_unique<LPane>(Pane(6, 0, 0, 10, 10)));
    auto pane = std::make_unique<LPane>(Pane(7, 20, 30, 40, 20));
    LPane* occupant = pane.get();
    mWindow->AdoptSubPane(std::move(pane));
    // Puts the pane between the other two, so that a return to index 2 differs from being added at
    // the end.
    mWindow->MoveSubPane(3, 2);

    rawHolder->InstallOccupant(occupant);
    EXPECT_EQ(occupant->GetSuperView(), rawHolder);
    // Centred in the 100 by 100 holder at left 300: left is 300 + (100 - 40) / 2 = 330 and top is
    // (100 - 20) / 2 = 40.
    EXPECT_EQ(occupant->CalcPortFrameRect(), (SRect32{40, 330, 60, 370}));
    // Installing the same pane again must not replace the remembered place in the window with the
    // holder itself.
    rawHolder->InstallOccupant(occupant, EOccupantAlignment::Fill);
    EXPECT_EQ(occupant->GetFrameSize(), (SDimension32{100, 100}));

    EXPECT_EQ(rawHolder->RemoveOccupant(), occupant);
    EXPECT_EQ(occupant->GetSuperView(), mWindow.get());
    EXPECT_EQ(mWindow->GetSubPaneIndex(occupant), 2);
    EXPECT_TRUE(mWindow->OwnsSubPane(occupant));
    // Fill had stretched the pane to 100 by 100, so both its old size and its old position have to
    // come back.
    EXPECT_EQ(occupant->CalcPortFrameRect(), (SRect32{30, 20, 50, 60}));
}
} // namespace
