#include "app/DispatchFixture.h"

#include "app/QuorvelCommands.h"

#include "Source/Layers/CLayer.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/UElementSelection.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"
#include "ui/canvas/Menus/CQVCMAttachment.h"
#include "ui/canvas/Menus/ContextCommands.h"
#include "ui/toolkit/dialogs/CColorPicker.h"

namespace
{
class DispatchCommandsTest : public CDispatchFixture
{
protected:
    void SetUp() override
    {
        CDispatchFixture::SetUp();
        ColorPickerService::Install(&mPicker);
    }
    void TearDown() override
    {
        ColorPickerService::Install(nullptr);
        CDispatchFixture::TearDown();
    }

    bool CanUndo()
    {
        bool enabled = false;
        bool usesMark = false;
        std::uint16_t mark = 0;
        std::string name;
        App().ProcessCommandStatus(cmd_Undo, enabled, usesMark, mark, name);
        return enabled;
    }

    CHeadlessColorPicker mPicker;
};

TEST_F(DispatchCommandsTest, ADisabledCommandIsDroppedAsHandled)
{
    const auto panes = AddCircles(3);
    // Nothing selected: the element fetch behind 2104 would fail, so it must never run.
    EXPECT_TRUE(App().ProcessCommand(cmd_SelectSameManufacturer));
    EXPECT_EQ(SelectionOf(panes), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(StatusText(), "");
    // One selected element cannot be grouped; a locked layer takes no new selection.
    panes[0]->Select(1);
    EXPECT_TRUE(App().ProcessCommand(cmd_Group));
    EXPECT_EQ(Worksheet().GetNumberOfGroups(), 0);
    Layers().GetActiveLayer()->SetLocked(true);
    EXPECT_TRUE(App().ProcessCommand(cmd_SelectActiveLayer));
    EXPECT_EQ(SelectionOf(panes), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(CanUndo());
}

TEST_F(DispatchCommandsTest, SelectionCommandsReportWhatTheySelected)
{
    const auto panes = AddCircles(3);
    panes[1]->Select(1);
    EXPECT_TRUE(App().ProcessCommand(cmd_InvertSelection));
    EXPECT_EQ(SelectionOf(panes), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(StatusText(), "Selection inverted: 1 element deselected, 2 selected");

    EXPECT_TRUE(App().ProcessCommand(cmd_UnselectAll));
    EXPECT_EQ(SelectionOf(panes), (std::vector<bool>{false, false, false}));

    panes[2]->Select(1);
    EXPECT_TRUE(App().ProcessCommand(cmd_SelectSameColor));
    EXPECT_EQ(SelectionOf(panes), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(StatusText(), "3 elements of the same colour selected");

    EXPECT_TRUE(App().ProcessCommand(cmd_SelectActiveLayer));
    EXPECT_EQ(StatusText(),
              "3 elements of the layer " + std::string(Layers().GetActiveLayer()->GetName()) + " selected");
}

// A count of one is said in the singular, in either language; any other count in the plural.
TEST_F(DispatchCommandsTest, TheSelectionCommandsSayOneElementInTheSingular)
{
    const auto panes = AddCircles(2);
    struct SLanguage
    {
        const char* file;
        const char* inverted;
        const char* texts;
    };
    const SLanguage languages[] = {
        {"en.qv", "Selection inverted: 1 element deselected, 1 selected", "0 texts selected"},
        {"de.qv", "Auswahl umgekehrt: 1 Element abgewählt, 1 ausgewählt", "0 Texte ausgewählt"},
    };
    for (const SLanguage& language : languages) {
        SCOPED_TRACE(language.file);
        ASSERT_TRUE(VKUStr::LoadLanguageResources(Program::BundleDir() / "Language Support" / language.file));
        UElementSelection::UnselectAll(Worksheet().GetElements(), true);
        panes[0]->Select(1);
        EXPECT_TRUE(App().ProcessCommand(cmd_InvertSelection));
        EXPECT_EQ(SelectionOf(panes), (std::vector<bool>{false, true}));
        EXPECT_EQ(MacRoman::ToUtf8(StatusText()), language.inverted);
        EXPECT_TRUE(App().ProcessCommand(cmd_SelectTexts));
        EXPECT_EQ(MacRoman::ToUtf8(StatusText()), language.texts);
    }
}

TEST_F(DispatchCommandsTest, SettingsArePostedAsOneUndoableStep)
{
    struct SCase
    {
        CommandT command;
        std::function<int()> value;
        int before;
        int after;
    };
    const SCase cases[] = {
        {cmd_FirstGridSpacing + 5, [] { return Worksheet().Settings().gridSpacing; }, 10, 24},
        {cmd_ColorScheme3, [] { return Worksheet().Settings().colorScheme; }, 1, 3},
        {cmd_FirstNameSize, [] { return Worksheet().Settings().textZoomIndex; }, 2, 0},
        {cmd_FirstInfix + 3, [] { return int(Worksheet().Settings().nameInfixChar); }, '-', '/'},
        {cmd_ShowGrid, [] { return int(Worksheet().Settings().showGrid); }, 1, 0},
        {cmd_ShowJointHeights, [] { return Worksheet().Settings().displayFlags & CWorksheet::kShowJointHeights; }, 0,
         CWorksheet::kShowJointHeights},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_EQ(c.value(), c.before);
        EXPECT_TRUE(App().ProcessCommand(c.command));
        EXPECT_EQ(c.value(), c.after);
        App().ProcessCommand(cmd_Undo);
        EXPECT_EQ(c.value(), c.before);
    }
}

TEST_F(DispatchCommandsTest, ACancelledColourPickerLeavesNothingToUndo)
{
    Worksheet().Settings().nameColor = RGBColor{1, 2, 3};
    App().ProcessCommand(cmd_NameColor);
    EXPECT_EQ(mPicker.GetCalls(), 1);
    EXPECT_FALSE(CanUndo());
    EXPECT_EQ(Worksheet().Settings().nameColor, (RGBColor{1, 2, 3}));

    mPicker.SetNextAnswer(RGBColor{0xFFFF, 0, 0});
    App().ProcessCommand(cmd_NameColor);
    EXPECT_EQ(Worksheet().Settings().nameColor, (RGBColor{0xFFFF, 0, 0}));
    App().ProcessCommand(cmd_Undo);
    EXPECT_EQ(Worksheet().Settings().nameColor, (RGBColor{1, 2, 3}));
}

TEST_F(DispatchCommandsTest, SelectAllGroupAndUngroup)
{
    const auto panes = AddCircles(3);
    EXPECT_TRUE(App().ProcessCommand(cmd_SelectAll));
    EXPECT_EQ(SelectionOf(panes), (std::vector<bool>{true, true, true}));
    App().ProcessCommand(cmd_Group);
    EXPECT_EQ(Worksheet().GetNumberOfGroups(), 1);
    EXPECT_FALSE(Enabled(cmd_Group)) << "one group is selected";
    App().ProcessCommand(cmd_Ungroup);
    EXPECT_EQ(Worksheet().GetNumberOfGroups(), 0);
}

TEST_F(DispatchCommandsTest, ContextCommandsWithoutAnElementDoNothing)
{
    CQVCMAttachment::ResetClickState();
    AddCircles(1)[0]->Select(1);
    for (CommandT command : {cmd_CMEditElement, cmd_CMElementInfo, cmd_CMDeleteElement, cmd_CMMoveDialog}) {
        EXPECT_TRUE(App().ProcessCommand(command)) << command;
    }
    EXPECT_EQ(Worksheet().GetElements().size(), 1u);
    EXPECT_TRUE(Worksheet().GetElements()[0]->IsSelected());
}

TEST_F(DispatchCommandsTest, UnknownNumbersGoToTheClassLibrary)
{
    EXPECT_FALSE(App().ProcessCommand(2999));
    EXPECT_FALSE(App().ProcessCommand(9990));
    EXPECT_FALSE(Enabled(2999));
}

TEST_F(DispatchCommandsTest, ANumberIsRoutedByItsRowNotByItsRange)
{
    // Between the contextual commands, and a toolbar button's pane: no row, the class
    // library's.
    for (CommandT number : {3099, 3000, 3499}) {
        EXPECT_FALSE(App().ProcessCommand(number)) << number;
        EXPECT_FALSE(Enabled(number)) << number;
    }
}
} // namespace
