#include "app/DispatchFixture.h"

#include "app/QuorvelCommands.h"

#include "Source/Layers/CLayer.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "platform/framework/ResourceFile.h"

#include <functional>

namespace
{
struct SStatus
{
    bool enabled = false;
    bool usesMark = false;
    std::uint16_t mark = kMenuNoMark;
    std::string name;
};

// The states the rules tell apart.
enum class EState
{
    NoWorksheet,
    Empty,
    OneSelected,
    TwoSelected,
    ThreeUnselected,
    OneSelectedDrawing,
    OneSelectedLocked,
    Modified
};

class DispatchStatusTest : public CDispatchFixture
{
protected:
    void TearDown() override
    {
        CDDItem::sActiveItem = nullptr;
        CDispatchFixture::TearDown();
    }

    void Enter(EState state)
    {
        switch (state) {
        case EState::NoWorksheet:
            EData.edWorksheet.reset();
            return;
        case EState::Empty:
            return;
        case EState::Modified:
            EData.edModified = true;
            return;
        default:
            break;
        }
        const auto panes = AddCircles(3);
        if (state != EState::ThreeUnselected) {
            panes[0]->Select(1);
        }
        if (state == EState::TwoSelected) {
            panes[1]->Select(1);
        }
        if (state == EState::OneSelectedDrawing) {
            CDDItem::sActiveItem = panes[2];
        }
        if (state == EState::OneSelectedLocked) {
            Layers().GetActiveLayer()->SetLocked(true);
        }
    }

    // The answer to a query whose caller set enabled, a mark and a text beforehand.
    SStatus Status(CommandT command)
    {
        SStatus status{true, false, kMenuNoMark, "as built"};
        App().FindCommandStatus(command, status.enabled, status.usesMark, status.mark, status.name);
        return status;
    }
};

struct SEnableCase
{
    CommandT command;
    EState state;
    bool enabled;
};

TEST_F(DispatchStatusTest, TheRulesFollowTheStateOfTheWorksheet)
{
    const SEnableCase cases[] = {
        // Recent files, arranging and the windows need no worksheet; zooming the window does.
        {cmd_FirstRecentFile, EState::NoWorksheet, true},
        {cmd_LastRecentFile, EState::NoWorksheet, true},
        {cmd_ArrangeWindows, EState::NoWorksheet, true},
        {cmd_ZoomWindow, EState::NoWorksheet, false},
        {cmd_ZoomWindow, EState::Empty, true},
        {cmd_New, EState::NoWorksheet, true},
        {cmd_SelectAll, EState::NoWorksheet, false},
        {cmd_Close, EState::NoWorksheet, false},
        // A shape being drawn blocks the file and selection commands.
        {cmd_New, EState::OneSelectedDrawing, false},
        {cmd_SelectAll, EState::OneSelectedDrawing, false},
        {cmd_Copy, EState::OneSelected, true},
        {cmd_Copy, EState::OneSelectedDrawing, false},
        {cmd_Copy, EState::OneSelectedLocked, false},
        {cmd_Copy, EState::ThreeUnselected, false},
        {cmd_SelectActiveLayer, EState::OneSelectedLocked, false},
        {cmd_SelectActiveLayer, EState::OneSelected, true},
        // Saving needs changes; reverting a file as well.
        {cmd_Save, EState::Empty, false},
        {cmd_Save, EState::Modified, true},
        {cmd_Revert, EState::Modified, false},
        // The "same ..." selections need exactly one selected element.
        {cmd_SelectSameManufacturer, EState::ThreeUnselected, false},
        {cmd_SelectSameManufacturer, EState::OneSelected, true},
        {cmd_SelectSameManufacturer, EState::TwoSelected, false},
        {cmd_InvertSelection, EState::ThreeUnselected, false},
        {cmd_InvertSelection, EState::TwoSelected, true},
        {cmd_Group, EState::OneSelected, false},
        {cmd_Group, EState::TwoSelected, true},
        {cmd_Ungroup, EState::TwoSelected, false},
        {cmd_UngroupAll, EState::TwoSelected, false},
        {cmd_FirstFixedRotation + 3, EState::OneSelected, true},
        {cmd_FirstFixedRotation + 3, EState::OneSelectedDrawing, false},
        {cmd_ExportPartList, EState::Empty, false},
        {cmd_ExportPartList, EState::ThreeUnselected, true},
        {cmd_RotateAroundJoint, EState::TwoSelected, false},
        {AppQuorvel::cmd_AssignSelectionToLayer, EState::OneSelectedDrawing, false},
        // The stock and the update check need nothing; the part list needs elements.
        {cmd_Stock, EState::NoWorksheet, true},
        {cmd_CheckForUpdate, EState::NoWorksheet, true},
        {cmd_WorksheetInfo, EState::NoWorksheet, false},
        {cmd_WorksheetInfo, EState::Empty, true},
        {cmd_PartList, EState::Empty, false},
        {cmd_PartList, EState::ThreeUnselected, true},
        // Printing needs a worksheet and no shape being drawn, page setup nothing; the 3D
        // view needs a worksheet.
        {cmd_Print, EState::NoWorksheet, false},
        {cmd_Print, EState::Empty, true},
        {cmd_Print, EState::OneSelectedDrawing, false},
        {cmd_PageSetup, EState::NoWorksheet, true},
        {cmd_View3D, EState::NoWorksheet, false},
        {cmd_View3D, EState::Empty, true},
        // The image export needs a worksheet and no shape being drawn.
        {cmd_ExportImage, EState::NoWorksheet, false},
        {cmd_ExportImage, EState::Empty, true},
        {cmd_ExportImage, EState::OneSelectedDrawing, false},
        // The interchange files need a layout, even an empty one, and no shape being drawn.
        {cmd_ExportInterchange1, EState::NoWorksheet, false},
        {cmd_ExportInterchange1, EState::Empty, true},
        {cmd_ExportInterchange1, EState::OneSelectedDrawing, false},
        {cmd_ExportInterchange2, EState::NoWorksheet, false},
        {cmd_ExportInterchange2, EState::Empty, true},
        {cmd_ExportInterchange2, EState::OneSelectedDrawing, false},
    };
    for (const SEnableCase& c : cases) {
        SCOPED_TRACE("command " + std::to_string(c.command) + ", state " + std::to_string(int(c.state)));
        TearDown();
        SetUp();
        Enter(c.state);
        EXPECT_EQ(Status(c.command).enabled, c.enabled);
    }
}

TEST_F(DispatchStatusTest, SelectionInformationNamesOneOrSeveralElements)
{
    const struct
    {
        EState state;
        bool enabled;
        int nameItem;
    } cases[] = {{EState::ThreeUnselected, false, 0}, {EState::OneSelected, true, 42}, {EState::TwoSelected, true, 43}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        Enter(c.state);
        const SStatus status = Status(cmd_SelectionInfo);
        EXPECT_EQ(status.enabled, c.enabled);
        EXPECT_EQ(status.name, c.nameItem == 0 ? "as built" : Text300(c.nameItem));
    }
}

TEST_F(DispatchStatusTest, OnlyTheGridSpacingOfTheWorksheetIsMarked)
{
    const auto marked = [this] {
        std::vector<int> commands;
        for (CommandT command = cmd_FirstGridSpacing; command <= cmd_LastGridSpacing; ++command) {
            const SStatus status = Status(command);
            EXPECT_TRUE(status.usesMark);
            if (status.mark == kMenuCheckMark) {
                commands.push_back(command);
            }
        }
        return commands;
    };
    Worksheet().Settings().gridSpacing = 24;
    EXPECT_EQ(marked(), std::vector<int>{cmd_FirstGridSpacing + 5});
    // No command sets 2.
    Worksheet().Settings().gridSpacing = 2;
    EXPECT_TRUE(marked().empty());
}

TEST_F(DispatchStatusTest, ANewLayerIsOfferedUpToNinetyNineLayers)
{
    while (Layers().GetNumberOfLayers() < 98) {
        Layers().AddLayer(("L" + std::to_string(Layers().GetNumberOfLayers())).c_str());
    }
    EXPECT_TRUE(Status(AppQuorvel::cmd_AddLayer).enabled);
    Layers().AddLayer("L98");
    EXPECT_FALSE(Status(AppQuorvel::cmd_AddLayer).enabled);
}

TEST_F(DispatchStatusTest, ElementNamesChangeTheTextAndNeverShowAMark)
{
    for (bool shown : {false, true}) {
        int& flags = Worksheet().Settings().displayFlags;
        flags = shown ? CWorksheet::kShowElementNames : 0;
        const SStatus status = Status(cmd_ShowNames);
        EXPECT_TRUE(status.enabled);
        EXPECT_EQ(status.mark, kMenuNoMark);
        EXPECT_EQ(status.name, Text300(shown ? 56 : 57));
    }
    Worksheet().Settings().displayFlags = CWorksheet::kOutlineNames;
    EXPECT_EQ(Status(cmd_OutlineNames).mark, kMenuCheckMark);
    EXPECT_EQ(Status(cmd_TrackNamesOnly).mark, kMenuNoMark);
}

TEST_F(DispatchStatusTest, TheMarksFollowSchemeInfixAndNameSize)
{
    Worksheet().Settings().colorScheme = 2;
    Worksheet().Settings().nameInfixChar = '_';
    Worksheet().Settings().textZoomIndex = 4;
    EXPECT_EQ(Status(cmd_ColorScheme2).mark, kMenuCheckMark);
    EXPECT_EQ(Status(cmd_ColorScheme0).mark, kMenuNoMark);
    EXPECT_EQ(Status(cmd_FirstInfix + 2).mark, kMenuCheckMark);
    EXPECT_EQ(Status(cmd_FirstInfix + 1).mark, kMenuNoMark);
    EXPECT_EQ(Status(cmd_LastNameSize).mark, kMenuCheckMark);
}

TEST_F(DispatchStatusTest, WindowItemsNameTheirNextEffect)
{
    Window(CQVWindows::kToolbar)->Show();
    Window(CQVWindows::kInformationWindow)->Hide();
    EXPECT_EQ(Status(cmd_ToggleToolbar).name, Text300(46));
    EXPECT_EQ(Status(cmd_ToggleInfoWindow).name, Text300(51));
    for (std::int32_t id : CPaletteStandIns::kIDs) {
        if (id != CQVWindows::kToolbar) {
            Window(id)->Hide();
        }
    }
    EXPECT_EQ(Status(cmd_ToggleAllPalettes).name, Text300(55));
    Window(CQVWindows::kLayerPalette)->Show();
    EXPECT_EQ(Status(cmd_ToggleAllPalettes).name, Text300(54));
}

TEST_F(DispatchStatusTest, TheToolbarButtonsHearEveryQuery)
{
    struct CEnabler : LAttachment
    {
        CEnabler() : LAttachment(msg_CommandStatusOfToolbar) {}
        void ExecuteSelf(MessageT, void* ioParam) override
        {
            const auto* status = static_cast<SCommandStatus*>(ioParam);
            heard.emplace_back(status->command, *status->enabled);
        }
        std::vector<std::pair<CommandT, bool>> heard;
    } enabler;
    App().AddAttachment(&enabler);
    Window(CQVWindows::kToolbar)->Show();
    Status(cmd_ZoomIn);
    Window(CQVWindows::kToolbar)->Hide();
    Status(cmd_ZoomOut);
    App().RemoveAttachment(&enabler);
    EXPECT_EQ(enabler.heard, (std::vector<std::pair<CommandT, bool>>{{cmd_ZoomIn, true}}));
}

// An application whose start-up has not run.
class DispatchBeforeStartUpTest : public CanvasWorksheetFixture
{
};

TEST_F(DispatchBeforeStartUpTest, StatusAndCommandsWaitForTheStartUp)
{
    LCommander::SwitchTarget(nullptr);
    LCommander::SetDefaultCommander(nullptr);
    {
        AppQuorvel application;
        AddCircles(2)[0]->Select(1);
        bool enabled = true;
        bool usesMark = false;
        std::uint16_t mark = kMenuNoMark;
        std::string name = "as built";
        application.FindCommandStatus(cmd_SelectionInfo, enabled, usesMark, mark, name);
        application.FindCommandStatus(cmd_FirstRecentFile, enabled, usesMark, mark, name);
        application.FindCommandStatus(cmd_Preferences, enabled, usesMark, mark, name);
        EXPECT_TRUE(enabled);
        EXPECT_EQ(name, "as built");
        // A command that came too early is dropped.
        EXPECT_TRUE(application.ObeyCommand(cmd_UnselectAll, nullptr));
        EXPECT_TRUE(Worksheet().GetElements()[0]->IsSelected());
    }
    LCommander::SwitchTarget(nullptr);
    LCommander::SetDefaultCommander(nullptr);
}
} // namespace
