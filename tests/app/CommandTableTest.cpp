// The command table's own consistency: one row per command, rules and handlers that fit the
// row's kind, every toolbar button placed once, and keys that lead to one place each.
#include "app/AppQuorvel.h"
#include "app/QuorvelCommands.h"
#include "app/Toolbar/CToolbarBuilder.h"
#include "app/Toolbar/CToolbarSegment.h"
#include "app/UCommandTable.h"
#include "ui/canvas/Tools/CToolMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
TEST(CommandTableTest, EachCommandHasOneRowFittingItsKind)
{
    const auto rows = UCommandTable::Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SCommandRow& row = rows[i];
        SCOPED_TRACE(row.command);
        EXPECT_LE(row.command, row.Last());
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            EXPECT_FALSE(row.Holds(rows[j].command) || rows[j].Holds(row.command))
                << "rows overlap: " << row.command << " and " << rows[j].command;
        }
        EXPECT_EQ(UCommandTable::Find(row.command), &row);
        EXPECT_EQ(UCommandTable::Find(row.Last()), &row);
        switch (row.kind) {
        case ECommandKind::Menu:
            EXPECT_NE(row.status, nullptr) << "a menu command needs a status rule";
            break;
        case ECommandKind::Pending:
        case ECommandKind::ClassLibrary:
            // Pending: enabling it is writing both; the class library's: it has both.
            EXPECT_EQ(row.status, nullptr);
            EXPECT_EQ(row.handler, nullptr);
            break;
        case ECommandKind::Context:
            EXPECT_EQ(row.status, nullptr) << "a contextual menu is built for what was clicked";
            EXPECT_NE(row.handler, nullptr);
            break;
        }
        if (row.keys.characters != nullptr) {
            EXPECT_NE(row.handler, nullptr) << "a key runs the handler";
        }
    }
    EXPECT_EQ(UCommandTable::Find(cmd_Nothing), nullptr);
    EXPECT_EQ(UCommandTable::Find(cmd_Redo), nullptr) << "the class library's own";
}

// Printing and the exports were the last commands waiting for their work: every row is built.
TEST(CommandTableTest, NoCommandIsLeftPending)
{
    for (const SCommandRow& row : UCommandTable::Rows()) {
        EXPECT_NE(row.kind, ECommandKind::Pending) << row.command;
    }
}

// The buttons of the command table as a table of their own: where each stands, its pane and
// its label, each once.
void ExpectEachButtonOnce(const std::vector<STBButton>& buttons)
{
    std::set<std::pair<std::int32_t, std::int32_t>> places;
    std::set<PaneIDT> panes;
    std::set<std::pair<std::int16_t, std::int16_t>> labels;
    for (const STBButton& button : buttons) {
        SCOPED_TRACE(button.pane);
        EXPECT_NE(button.iconFile, nullptr);
        EXPECT_TRUE(panes.insert(button.pane).second) << "two buttons on one pane";
        EXPECT_TRUE(labels.insert({button.label.list, button.label.item}).second) << "two buttons with one label";
        EXPECT_EQ(button.label.list, str_ToolbarLabels);
        if (button.segment != tbseg_None) {
            EXPECT_GE(button.segment, 0);
            EXPECT_LT(button.segment, tbseg_Count);
            EXPECT_TRUE(places.insert({button.segment, button.order}).second)
                << "two buttons at order " << button.order << " of segment " << button.segment;
        }
        // A tool's pane lies in the tools' range, which a further tool extends; no other
        // button's does.
        const bool inToolRange = button.pane >= CToolMode::kFirstToolButtonID && button.pane < pane_FirstCommandButton;
        EXPECT_EQ(inToolRange, button.tool);
    }
}

TEST(CommandTableTest, EveryToolbarButtonHasOnePlaceOnePaneAndOneLabel)
{
    const std::vector<STBButton>& buttons = CToolbarBuilder::Buttons();
    ExpectEachButtonOnce(buttons);
    // Each row's buttons, and nothing else, are built; the segments show them in order.
    std::size_t placed = 0;
    for (const SCommandRow& row : UCommandTable::Rows()) {
        for (const SToolbarButton& button : {row.button, row.secondButton}) {
            if (button.Exists()) {
                ++placed;
                const STBButton* built = CToolbarBuilder::FindButton(CommandButtonPane(button.label));
                ASSERT_NE(built, nullptr) << row.command;
                EXPECT_EQ(built->command, row.command);
            }
        }
    }
    placed += UCommandTable::Tools().size() + UCommandTable::Controls().size();
    EXPECT_EQ(buttons.size(), placed);
    for (std::int32_t segment = 0; segment < tbseg_Count; ++segment) {
        const auto shown = CToolbarBuilder::GetSegmentButtons(segment);
        EXPECT_FALSE(shown.empty()) << segment;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i]->segment, segment);
            if (i > 0) {
                EXPECT_LT(shown[i - 1]->order, shown[i]->order);
            }
        }
    }
}

// A thirteenth tool, and a further command button, added to the table: every button there
// was keeps its pane, its label, its icon and its place, and the new ones meet none of them.
TEST(CommandTableTest, AFurtherToolOrCommandButtonMovesNoOtherButton)
{
    const auto rows = UCommandTable::Rows();
    const auto tools = UCommandTable::Tools();
    std::vector<SCommandRow> moreRows(rows.begin(), rows.end());
    std::vector<SToolRow> moreTools(tools.begin(), tools.end());
    const auto further = tToolMode(CToolMode::kLastUserTool + 1);
    // Labels past every item the list holds.
    std::int16_t freeItem = 0;
    for (const STBButton& button : CToolbarBuilder::Buttons()) {
        freeItem = std::max<std::int16_t>(freeItem, button.label.item);
    }
    moreTools.push_back({further, {tbseg_Tools, std::int8_t(further), "LineTool.icns", ToolbarLabel(++freeItem)}, 'Q'});
    SCommandRow command{.command = cmd_UngroupAll};
    command.button = {tbseg_Elements, 100, "Group.icns", ToolbarLabel(++freeItem)};
    moreRows.push_back(command);

    const std::vector<STBButton> before = CToolbarBuilder::Buttons();
    const std::vector<STBButton> after = CToolbarBuilder::MakeButtons(moreRows, moreTools, UCommandTable::Controls());
    ExpectEachButtonOnce(after);
    ASSERT_EQ(after.size(), before.size() + 2);
    for (const STBButton& old : before) {
        SCOPED_TRACE(old.pane);
        const auto found =
            std::find_if(after.begin(), after.end(), [&](const STBButton& b) { return b.pane == old.pane; });
        ASSERT_NE(found, after.end());
        EXPECT_EQ(found->segment, old.segment);
        EXPECT_EQ(found->order, old.order);
        EXPECT_EQ(found->label.item, old.label.item);
        EXPECT_STREQ(found->iconFile, old.iconFile);
        EXPECT_EQ(found->command, old.command);
        EXPECT_EQ(found->tool, old.tool);
    }
    // The further tool's button is the one its mode presses.
    const auto tool =
        std::find_if(after.begin(), after.end(), [](const STBButton& b) { return b.tool && b.order == int(further); });
    ASSERT_NE(tool, after.end());
    EXPECT_EQ(tool->pane, CToolMode::kFirstToolButtonID + int(further));
}

TEST(CommandTableTest, ToolsAreInModeOrderWithTheirButtonsAndOneKeyEach)
{
    const auto tools = UCommandTable::Tools();
    ASSERT_EQ(tools.size(), std::size_t(CToolMode::kLastUserTool) + 1);
    std::set<char> keys;
    for (std::size_t mode = 0; mode < tools.size(); ++mode) {
        const SToolRow& tool = tools[mode];
        EXPECT_EQ(tool.mode, tToolMode(mode));
        // The tool's button is the one the tool mode presses.
        EXPECT_EQ(tool.button.segment, tbseg_Tools);
        EXPECT_EQ(tool.button.order, int(mode));
        ASSERT_NE(CToolbarBuilder::FindButton(CToolMode::kFirstToolButtonID + int(mode)), nullptr);
        EXPECT_EQ(CToolbarBuilder::FindButton(CToolMode::kFirstToolButtonID + int(mode))->label.item,
                  tool.button.label.item);
        EXPECT_TRUE(keys.insert(tool.key).second) << tool.key;
        EXPECT_EQ(UCommandTable::FindToolKey(tool.key), &tool);
        EXPECT_EQ(UCommandTable::FindToolKey(char(std::tolower(tool.key))), &tool);
        EXPECT_EQ(UCommandTable::FindToolButton(CToolMode::kFirstToolButtonID + int(mode)), &tool);
    }
    // The buttons beside the tools' report messages of their own.
    EXPECT_EQ(UCommandTable::FindToolButton(msg_RotateButton), nullptr);
    EXPECT_EQ(UCommandTable::FindToolButton(CToolMode::kFirstToolButtonID - 1), nullptr);
    EXPECT_EQ(UCommandTable::FindToolButton(CToolMode::kFirstToolButtonID + CToolMode::kLastUserTool + 1), nullptr);
}

TEST(CommandTableTest, AKeyLeadsToOneCommandAndNeverToATool)
{
    std::set<char> seen;
    for (const SCommandRow& row : UCommandTable::Rows()) {
        if (row.keys.characters == nullptr) {
            continue;
        }
        for (const char key : std::string(row.keys.characters)) {
            EXPECT_TRUE(seen.insert(key).second) << "key " << int(key) << " twice";
            EXPECT_EQ(UCommandTable::FindKey(key), &row);
            // A command key is looked up first: a tool on the same letter could never be chosen.
            EXPECT_EQ(UCommandTable::FindToolKey(key), nullptr) << key;
        }
    }
    EXPECT_EQ(UCommandTable::FindKey('\0'), nullptr);
    EXPECT_EQ(UCommandTable::FindKey('#'), nullptr);
}
} // namespace
