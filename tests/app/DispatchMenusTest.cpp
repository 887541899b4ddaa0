#include "app/DispatchFixture.h"

#include "app/QuorvelCommands.h"

#include "platform/framework/LMenuBar.h"
#include "platform/system/MacRoman.h"

#include <set>

namespace
{
class DispatchMenusTest : public CDispatchFixture
{
protected:
    void SetUp() override
    {
        CDispatchFixture::SetUp();
        mMenuBar = LMenuBar::MakeMenuBar(128);
        ASSERT_NE(mMenuBar, nullptr);
    }
    void TearDown() override
    {
        mMenuBar.reset();
        CDispatchFixture::TearDown();
    }

    std::set<CommandT> CommandsOfTheBar() const
    {
        std::set<CommandT> commands;
        std::vector<LMenu*> menus = mMenuBar->GetBarMenus();
        for (LMenu* menu : mMenuBar->GetSubMenus()) {
            menus.push_back(menu);
        }
        for (const LMenu* menu : menus) {
            for (const SMenuCommandItem& item : menu->GetItems()) {
                if (!item.separator) {
                    commands.insert(item.command);
                }
            }
        }
        return commands;
    }

    std::unique_ptr<LMenuBar> mMenuBar;
};

TEST_F(DispatchMenusTest, TheMenuBarCarriesEveryCommand)
{
    std::vector<CommandT> expected{
        1,    2,    3,    4,    5,    6,    7,    8,    9,    10,   11,   12,   13,   14,   15,   16,   27,   2020,
        2021, 2022, 2023, 2031, 2099, 2101, 2102, 2103, 2104, 2105, 2106, 2107, 2108, 2109, 2112, 2113, 2200, 2201,
        2202, 2203, 2204, 2206, 2207, 2208, 2209, 2210, 2300, 2301, 2313, 2314, 2315, 2316, 2317, 2318, 2319, 2320,
        2321, 2322, 2324, 2325, 2326, 2327, 2328, 2329, 2401, 2402, 2403, 2404, 2405, 2406, 2407, 2408, 2500, 2501,
        2502, 2503, 2504, 2505, 2513, 2520, 2533, 2535, 2542, 2600, 2601, 2602, 2603, 2604, 2605, 2606, 2607, 2700,
        2701, 2702, 2703, 2704, 2705, 2800, 2801, 2802, 2803, 2805, 2806, 2807, 2808, 2809};
    for (CommandT command = 2303; command <= 2312; ++command) {
        expected.push_back(command);
    }
    for (CommandT command = 2515; command <= 2558; ++command) {
        if (command != 2532 && (command < 2533 || command > 2543)) {
            expected.push_back(command);
        }
    }
    const std::set<CommandT> commands = CommandsOfTheBar();
    for (CommandT command : expected) {
        EXPECT_EQ(commands.count(command), 1u) << "command " << command;
    }
    EXPECT_TRUE(mMenuBar->IsInBar(270)) << "our own Help menu";
    ASSERT_NE(mMenuBar->FetchMenu(201), nullptr);
    EXPECT_EQ(mMenuBar->FetchMenu(201)->CountItems(), 0) << "filled with the recent files";
    ASSERT_NE(mMenuBar->FetchMenu(231), nullptr);
    EXPECT_EQ(mMenuBar->FetchMenu(231)->CommandFromIndex(4), 2306);
}

TEST_F(DispatchMenusTest, TheCommandListsAndThePaletteActionMenuExist)
{
    for (ResIDT id : {1100, 1101, 1102, 1103}) {
        const auto list = LMenu::MakeMenu(id);
        ASSERT_NE(list, nullptr) << id;
        EXPECT_EQ(list->CommandFromIndex(list->CountItems()), cmd_ArrangeWindows);
    }
    const auto actions = LMenu::MakeMenu(2010);
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->CountItems(), 19);
    for (std::int16_t separator : {2, 5, 11, 14, 18}) {
        EXPECT_TRUE(actions->GetItem(separator)->separator) << separator;
    }
    EXPECT_EQ(MacRoman::ToUtf8(actions->GetItem(19)->text), "Launch Kitbench");
}

TEST_F(DispatchMenusTest, AKeyOfADisabledItemRunsNothing)
{
    const auto panes = AddCircles(2);
    panes[0]->Select(1);
    // Group (Command-G) needs two selected elements.
    EXPECT_FALSE(mMenuBar->HandleMenuKey(MakeKeyEvent(0, 'g', cmdKey, 0)));
    EXPECT_EQ(Worksheet().GetNumberOfGroups(), 0);
    panes[1]->Select(1);
    EXPECT_TRUE(mMenuBar->HandleMenuKey(MakeKeyEvent(0, 'g', cmdKey, 0)));
    EXPECT_EQ(Worksheet().GetNumberOfGroups(), 1);
}

TEST_F(DispatchMenusTest, TheItemsShowTheStatusOfTheirCommands)
{
    LMenu* names = mMenuBar->FetchMenu(135);
    ASSERT_NE(names, nullptr);
    Worksheet().Settings().displayFlags = CWorksheet::kShowElementNames | CWorksheet::kOutlineNames;
    mMenuBar->UpdateMenuStatus(*names);
    EXPECT_EQ(MacRoman::ToUtf8(names->GetItem(names->IndexFromCommand(cmd_ShowNames))->text), Text300(56));
    EXPECT_EQ(names->GetItem(names->IndexFromCommand(cmd_OutlineNames))->mark, kMenuCheckMark);
    Worksheet().Settings().displayFlags = 0;
    mMenuBar->UpdateMenuStatus(*names);
    EXPECT_EQ(MacRoman::ToUtf8(names->GetItem(names->IndexFromCommand(cmd_ShowNames))->text), Text300(57));
    EXPECT_EQ(names->GetItem(names->IndexFromCommand(cmd_OutlineNames))->mark, kMenuNoMark);
}
} // namespace
