// The command table's own consistency: one row per command, rules and handlers that fit the
// row's kind, every toolbar slot placed once, and keys that lead to one place each.
#include "app/AppQuorvel.h"
#include "app/QuorvelCommands.h"
#include "app/Toolbar/CToolbarBuilder.h"
#include "app/Toolbar/CToolbarSegment.h"
#include "app/UCommandTable.h"
#include "ui/canvas/Tools/CToolMode.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>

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

TEST(CommandTableTest, EveryToolbarSlotIsPlacedOnce)
{
    std::map<std::int32_t, int> placed;
    for (const SCommandRow& row : UCommandTable::Rows()) {
        for (const SToolbarButton& button : {row.button, row.secondButton}) {
            if (button.slot >= 0) {
                ++placed[button.slot];
                EXPECT_NE(button.icon, nullptr) << button.slot;
            }
        }
    }
    for (const SToolRow& tool : UCommandTable::Tools()) {
        ++placed[tool.button.slot];
    }
    for (const SControlRow& control : UCommandTable::Controls()) {
        ++placed[control.button.slot];
    }
    for (std::int32_t slot = 0; slot < kTBButtonCount; ++slot) {
        EXPECT_EQ(placed[slot], 1) << "toolbar slot " << slot;
        EXPECT_EQ(kTBButtonDef[std::size_t(slot)].index, slot);
    }
    EXPECT_EQ(placed.size(), std::size_t(kTBButtonCount));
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
        EXPECT_EQ(CToolbarBuilder::kFirstButtonID + tool.button.slot, CToolMode::kFirstToolButtonID + int(mode));
        EXPECT_TRUE(keys.insert(tool.key).second) << tool.key;
        EXPECT_EQ(UCommandTable::FindToolKey(tool.key), &tool);
        EXPECT_EQ(UCommandTable::FindToolKey(char(std::tolower(tool.key))), &tool);
        EXPECT_EQ(UCommandTable::FindToolButton(CToolMode::kFirstToolButtonID + int(mode)), &tool);
    }
    // The buttons beside the tools' report messages of their own.
    EXPECT_EQ(UCommandTable::FindToolButton(msg_RotateButton), nullptr);
    EXPECT_EQ(UCommandTable::FindToolButton(pane_FirstToolbarButton + tbslot_FirstTool - 1), nullptr);
    EXPECT_EQ(UCommandTable::FindToolButton(pane_FirstToolbarButton + tbslot_LastTool + 1), nullptr);
    EXPECT_GE(tbslot_FirstTool, 0);
    EXPECT_EQ(tools.front().button.slot, tbslot_FirstTool);
    EXPECT_EQ(tools.back().button.slot, tbslot_LastTool);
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
