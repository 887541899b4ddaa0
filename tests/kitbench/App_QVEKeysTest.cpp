// The keys no pane of Kitbench took, and the help menu's actions.
#include "kitbench/KitbenchLibraries.h"
#include "kitbench/KitbenchProgramFixture.h"

#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "editor/windows/CItemList.h"
#include "editor/windows/CItemView.h"
#include "editor/windows/CKBEMainWindow.h"
#include "editor/windows/KitbenchWindowIds.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/LEditText.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedUrlOpener.h"
#include "support/TestHome.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace
{
// The application with the commands its keys send recorded (and then carried out).
class CRecordingApp : public App_QVE
{
public:
    bool ObeyCommand(CommandT command, void* ioParam) override
    {
        obeyed.push_back(command);
        return App_QVE::ObeyCommand(command, ioParam);
    }

    std::vector<CommandT> obeyed;
};

EventRecord Key(char character, std::uint16_t modifiers = 0, std::uint8_t keyCode = 0)
{
    EventRecord event;
    event.what = keyDown;
    event.message = std::uint32_t(std::uint8_t(character)) | (std::uint32_t(keyCode) << 8);
    event.modifiers = modifiers;
    return event;
}

class App_QVEKeysTest : public CKitbenchProgramFixture
{
protected:
    CRecordingApp& StartRecording(bool withLibrary)
    {
        auto app = std::make_unique<CRecordingApp>();
        CRecordingApp& recording = *app;
        mApp = std::move(app);
        const fs::path file = mFolder / "Library.rset";
        KitbenchLibraries::WriteEveryKind(file);
        StartProgram(withLibrary ? &file : nullptr);
        recording.obeyed.clear();
        CServiceRecorder::Instance().Clear();
        return recording;
    }

    // The field given the keyboard, its text selected, and the text typed into it as the
    // window system hands keys to the program.
    void TypeInto(PaneIDT field, const std::string& text)
    {
        auto* edit = dynamic_cast<LEditText*>(mApp->MainWindow()->FindPaneByID(field));
        ASSERT_NE(edit, nullptr) << field;
        LCommander::SwitchTarget(edit);
        edit->SelectAll();
        for (char character : text) {
            mApp->DispatchKeyDown(Key(character));
        }
    }

    // The pane id of the field that holds the keyboard; 0 for another commander.
    static PaneIDT TargetField()
    {
        const auto* pane = dynamic_cast<const LPane*>(LCommander::GetTarget());
        return pane != nullptr ? pane->GetPaneID() : 0;
    }

    std::string FieldText(PaneIDT field) const { return VKUPP::GetPaneDesc(mApp->MainWindow(), field); }

    CTempFolder mFolder;
};

TEST_F(App_QVEKeysTest, TheArrowKeysWithCommandOrAltStepThroughElementsAndComponents)
{
    struct SCase
    {
        char character;
        std::uint16_t modifiers;
        std::vector<CommandT> sent;
    };
    const SCase cases[] = {
        {char_UpArrow, cmdKey, {cmd_PreviousElement}},
        {char_DownArrow, cmdKey, {cmd_NextElement}},
        {char_UpArrow, cmdKey | shiftKey, {cmd_PreviousComponent}},
        {char_DownArrow, cmdKey | shiftKey, {cmd_NextComponent}},
        // Desktops keep Control (here Command) with the arrows: Alt does the same.
        {char_UpArrow, optionKey, {cmd_PreviousElement}},
        {char_DownArrow, optionKey | shiftKey, {cmd_NextComponent}},
        {char_UpArrow, 0, {}},
        {char_DownArrow, shiftKey, {}},
        {'<', 0, {cmd_SortLongNamesFirst}},
        {'>', 0, {cmd_SortShortNamesFirst}},
    };
    CRecordingApp& app = StartRecording(true);
    for (const SCase& c : cases) {
        app.obeyed.clear();
        app.HandleKeyPress(Key(c.character, c.modifiers));
        EXPECT_EQ(app.obeyed, c.sent) << int(c.character) << " with " << c.modifiers;
    }
}

TEST_F(App_QVEKeysTest, WithoutALibraryTheLibraryKeysDoNothing)
{
    CRecordingApp& app = StartRecording(false);
    for (char character : {char(char_UpArrow), char(char_DownArrow), '<', '>'}) {
        app.HandleKeyPress(Key(character, cmdKey));
        app.HandleKeyPress(Key(character, 0));
    }
    EXPECT_TRUE(app.obeyed.empty());
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(App_QVEKeysTest, TheHelpKeyOpensTheManualAndWithOptionShowsTheEditingState)
{
    CRecordingApp& app = StartRecording(true);
    CGlobalEdData::gdListZoom = 8;
    CGlobalEdData::gdItVwZoom = 1.5;
    app.HandleKeyPress(Key(char_Help, optionKey));
    EXPECT_EQ(Alerts(), std::vector<std::string>{"Kitbench\nDumping 'CGlobalEdData' contents|- gdItVwZoom: 1.5\n- "
                                                 "gdListZoom: 8 (0.125)\n- gdOptUseLMF: 0\n"});
    // The function key the old keyboards had is swallowed.
    EXPECT_TRUE(app.HandleKeyPress(Key('\x10', 0, 111)));

    CServiceRecorder::Instance().Clear();
    app.HandleKeyPress(Key(char_Help));
    const auto urls = CServiceRecorder::Instance().EntriesOf("url");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_NE(urls[0].text.find("Documents/Manual.pdf"), std::string::npos) << urls[0].text;
}

TEST_F(App_QVEKeysTest, WithoutTheManualTheHelpMenuSaysSoAndTheAddressesOpen)
{
    StartRecording(false);
    CTempFolder bundle;
    {
        CScopedEnv bundleDir("QV_BUNDLE_DIR", bundle.Path().c_str());
        EXPECT_TRUE(Choose(cmd_OpenManual));
    }
    EXPECT_EQ(Alerts(), std::vector<std::string>{"Manual Not Found|The manual \"Documents/Manual.pdf\" was not found "
                                                 "in the program's folder."});
    EXPECT_TRUE(Choose(cmd_OpenWebSite));
    EXPECT_TRUE(Choose(cmd_SupportMail));
    const auto urls = CServiceRecorder::Instance().EntriesOf("url");
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[0].text, Program::Identity().webPage);
    EXPECT_EQ(urls[1].text, "mailto:" + Program::Identity().supportAddress);
}
// The manual is there, but no program can show it: the user is told, as for the addresses; at
// once when there is no launcher, and once the launcher has ended when it found no program.
TEST_F(App_QVEKeysTest, WithoutAProgramToShowTheManualTheHelpMenuSaysSo)
{
    using EOutcome = CScriptedUrlOpener::EOutcome;
    StartRecording(false);
    for (const EOutcome outcome : {EOutcome::NoLauncher, EOutcome::NotShown}) {
        SCOPED_TRACE(outcome == EOutcome::NoLauncher ? "no launcher" : "the launcher found no program");
        CServiceRecorder::Instance().Clear();
        CScriptedUrlOpener opener(outcome);
        EXPECT_TRUE(Choose(cmd_OpenManual));
        EXPECT_TRUE(Choose(cmd_OpenWebSite));
        EXPECT_TRUE(Choose(cmd_SupportMail));
        EXPECT_EQ(Alerts().size(), outcome == EOutcome::NoLauncher ? 3u : 0u);
        opener.EndLaunchers();
        EXPECT_EQ(Alerts(), (std::vector<std::string>{
                                "Manual|The manual could not be opened: no program to show PDF files was found.",
                                "Web Page|The address could not be opened with the program that handles it.",
                                "Address|The address could not be opened with the program that handles it."}));
    }
    // A launcher that shows them says nothing.
    CServiceRecorder::Instance().Clear();
    CScriptedUrlOpener opener(EOutcome::Shown);
    EXPECT_TRUE(Choose(cmd_OpenManual));
    EXPECT_TRUE(Choose(cmd_OpenWebSite));
    opener.EndLaunchers();
    EXPECT_TRUE(Alerts().empty());
    EXPECT_EQ(CServiceRecorder::Instance().EntriesOf("url").size(), 2u);
}

// A name or length typed and not yet taken (no Return, the field still has the keyboard) is
// taken before any command runs: Save by its key or from its menu saves it, and a key that
// goes to the next element renames the element it was typed for.
TEST_F(App_QVEKeysTest, ACommandTakesWhatAFieldHoldsBeforeItRuns)
{
    CRecordingApp& app = StartRecording(true);
    const fs::path file = mFolder / "Library.rset";
    ASSERT_NE(CGlobalEdData::gdActiveCIG, nullptr);
    ASSERT_EQ(CGlobalEdData::gdActiveCIG->GetName(), "Straight");
    enum class EHow
    {
        SaveKey,
        SaveMenu,
        NextElementKey
    };
    struct SCase
    {
        const char* name;
        PaneIDT field;
        const char* typed;
        EHow how;
    };
    const SCase cases[] = {
        {"a name, then Save by its key", pane_ElementName, "S230", EHow::SaveKey},
        {"a length, then Save from the menu", pane_StraightLength, "168.9", EHow::SaveMenu},
        {"a name, then the next element by its key", pane_ElementName, "S231", EHow::NextElementKey},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(CGlobalEdData::gdModified);
        TypeInto(c.field, c.typed);
        switch (c.how) {
        case EHow::SaveKey:
            app.DispatchKeyDown(Key('s', cmdKey));
            break;
        case EHow::SaveMenu:
            EXPECT_TRUE(Choose(cmd_Save));
            break;
        case EHow::NextElementKey:
            app.DispatchKeyDown(Key(char_DownArrow, cmdKey));
            break;
        }
        if (c.how == EHow::NextElementKey) {
            ASSERT_NE(CGlobalEdData::gdRailSet->FindGeometry("S231"), nullptr) << "the name went with the element";
            EXPECT_EQ(CGlobalEdData::gdActiveCIG->GetName(), "Turnout");
            EXPECT_TRUE(CGlobalEdData::gdModified);
            continue;
        }
        EXPECT_FALSE(CGlobalEdData::gdModified);
        EXPECT_FALSE(app.MainWindow()->HasModifiedMark());
        CRailSet saved(file);
        ASSERT_EQ(saved.Load(), CRailSet::kLoadOK);
        const CCompositeItemGeometry* straight = saved.FindGeometry("S230");
        ASSERT_NE(straight, nullptr) << "the name typed was saved";
        const auto* component = dynamic_cast<const CStraightBIG*>(straight->GetBIGAtIndex(0));
        ASSERT_NE(component, nullptr);
        EXPECT_DOUBLE_EQ(component->GetLength(), c.field == pane_StraightLength ? 168.9 : 100.0);
    }
    EXPECT_TRUE(Alerts().empty());
}

// Tab and Shift-Tab go through the element's and the component's fields as they are read, top
// to bottom and left to right, and round; elsewhere Tab still gives the element view the
// keyboard. A price typed "3", Tab, "20" is 3.20.
TEST_F(App_QVEKeysTest, TabGoesThroughTheFieldsInTheOrderTheyAreRead)
{
    CRecordingApp& app = StartRecording(true);
    ASSERT_NE(CGlobalEdData::gdActiveBIG, nullptr) << "a straight: its length field shows";
    const std::vector<PaneIDT> order = {
        pane_ElementName,         pane_ElementPriceUnits, pane_PriceHundredths, pane_ElementDescription,
        pane_ElementManufacturer, pane_PositionX,         pane_PositionY,       pane_Angle,
        pane_StraightLength};
    for (const bool backward : {false, true}) {
        SCOPED_TRACE(backward ? "Shift-Tab" : "Tab");
        LCommander::SwitchTarget(dynamic_cast<LCommander*>(app.MainWindow()->FindPaneByID(pane_ElementName)));
        std::vector<PaneIDT> visited{TargetField()};
        for (std::size_t i = 0; i < order.size(); ++i) {
            app.DispatchKeyDown(Key(char_Tab, backward ? shiftKey : 0));
            visited.push_back(TargetField());
        }
        std::vector<PaneIDT> expected = order;
        if (backward) {
            std::reverse(expected.begin() + 1, expected.end());
        }
        expected.push_back(pane_ElementName);
        EXPECT_EQ(visited, expected);
    }

    TypeInto(pane_ElementPriceUnits, "3");
    app.DispatchKeyDown(Key(char_Tab));
    for (char digit : std::string("20")) {
        app.DispatchKeyDown(Key(digit));
    }
    EXPECT_EQ(CGlobalEdData::gdActiveCIG->GetPrice(), 320);
    EXPECT_EQ(FieldText(pane_PriceHundredths), "20");

    LCommander::SwitchTarget(app.Panes()->GetItemList());
    app.DispatchKeyDown(Key(char_Tab));
    EXPECT_EQ(LCommander::GetTarget(), app.Panes()->GetItemView());
}
} // namespace
